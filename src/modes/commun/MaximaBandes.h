#pragma once

#include "plot/Graphker.h"

#include <span>
#include <vector>

// The band maxima of the spectra a window holds: the local maxima of each curve that stand out by
// at least a threshold. Plain functions over the plot's vectors, shared by both spectrum windows.

// The prominence a maximum needs by default, in absorbance: well above the instrument's noise
// (a few thousandths), below a weak band's shoulder.
constexpr double SeuilMaximaDefaut = 0.02;

struct TMaximum {
    double lambda = 0;     // nm
    double absorbance = 0; // at the maximum
    indiceCourbe courbe = 1;
};

// The local maxima of the measured points (lambda[i], a[i]), in increasing wavelength, whose
// prominence reaches `seuil`: the height above the higher of the two lowest points met on each
// side before a point higher than the maximum (or the end of the curve). The ends of a curve are
// not maxima; on a flat top, its middle point is (the later one of two). Points whose absorbance is
// not a number are skipped.
std::vector<TMaximum> MaximaLocaux(std::span<const double> lambda, std::span<const double> a,
                                   double seuil, indiceCourbe courbe);

// The maxima of curves 1..NbreCourbe of a spectrum plot (slots with valeurX 0 are empty), curve
// after curve.
std::vector<TMaximum> MaximaBandes(const Tgraphe& graphe, double seuil);

// The maximum nearest to `lambda` among `maxima`, or none when the list is empty.
const TMaximum* MaximumLePlusProche(const std::vector<TMaximum>& maxima, double lambda);
