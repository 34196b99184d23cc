#pragma once

class QTableView;

// Names the corner button of `grille` ("Tout sélectionner"): with the headers hidden it is never
// shown, but a screen reader walking the window's controls still meets it.
void NommeCoin(QTableView* grille);
