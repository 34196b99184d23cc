#pragma once

#include "plot/Graphker.h"

#include <QLabel>
#include <QString>

class QWidget;

// What a screen reader reads of a measurement window and what it is told as it changes. A panel
// or label that shows a value keeps the value as its spoken name and its meaning as its
// description; a plot describes its data in words. Everything runs on the window thread.

// Shows `texte` in a value panel and announces the change (a label does not announce its text).
void AfficheValeur(QLabel* panneau, const QString& texte);

// The textual alternative of a spectrum plot: each curve's highest absorbance and its wavelength
// among the wavelengths of the table ("Spectre 1 : maximum A = 1,2 à 520 nm"), a curve named by
// the user under its name; "Aucun spectre" without a curve.
QString TexteMaxima(const Tgraphe& graphe);

// The textual alternative of a point series (curve 1 of slots 0..nbrePoints-1): the number of
// points and the last one with its axes' symbols and units ("15 points ; dernier : t = 30 s,
// A = 0,345"); "Aucun point" without one.
QString TexteDernierPoint(const Tgraphe& graphe);

// Describes a plot with `texte`; a change is announced.
void DecritGraphe(QWidget* graphe, const QString& texte);
