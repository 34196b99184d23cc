#pragma once

#include "export/TexteDonnees.h"

#include <QString>
#include <QStringList>

// The text blocks put on the clipboard for the analysis program, as lists of lines (TAB between
// columns). Greek letters of names and symbols go through the analysis program's font codes.

// Appends the page constant when one is defined: an empty line, symbol, unit, value as typed.
void AjouteConstante(QStringList& donnees, const TInfoPage& page);

// Spectra: one row per slot holding a wavelength, with the absorbance of each curve, the curve
// titles as meanings, then the page constant.
QStringList BlocSpectre(const Tgraphe& graphe, const TContexte& contexte);

// Kinetics: one row per point (seconds, absorbance), the page constant, then the markers.
QStringList BlocCinetique(const Tgraphe& graphe, const TContexte& contexte);

// Beer-Lambert: one row per point (X value, absorbance), then one per determination (determined
// value, absorbance) among the `nbreCalc` of conc/abs, then the page constant.
QStringList BlocBeer(const Tgraphe& graphe, const TContexte& contexte, const double* conc,
                     const double* abs, int nbreCalc);
