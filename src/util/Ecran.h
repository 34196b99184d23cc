#pragma once

class QWidget;

// Moves a window (or a box) to the middle of the screen's work area, at its present size.
void CentreSurEcran(QWidget* fenetre);
