#pragma once

// The four measurement windows as a class's laptop shows them: a 1280 x 800 screen (the offscreen
// platform given that screen by its configuration file), each window new for each test and filled
// through its journal with the data a practical leaves (a finished run with markers, a
// calibration with unknowns, two spectra), without an instrument.
#include "../modes/commun/FenetresFixture.h"
#include "export/JournalDonnees.h"
#include "modes/auto/Vexoauto.h"
#include "modes/beer/ModeBeer.h"
#include "modes/beer/Vexobeer.h"
#include "modes/cinetique/Vexocinet.h"
#include "modes/manuel/Vexomanu.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

// Set before the application starts, so that the test program's screen is the laptop's.
bool EcranDuPortable();

class EcranClasse : public FenetresTest {
protected:
    static constexpr QSize TailleEcran{1280, 800};
    // A plot is read at a glance from this size on.
    static constexpr QSize TracePlusPetit{600, 300};

    static void SetUpTestSuite();
    void TearDown() override;

    TCinetiqueForm* OuvreCinetique();
    TBeerForm* OuvreBeer();
    TSpectreForm* OuvreSpectreAuto();
    TSpectreManuel* OuvreSpectreManuel();

    // A finished run of 65 points every 2 s, fading, with two markers.
    void RunFini();
    // The keyboard mode, unknowns determined: five standards and two unknowns.
    void Etalonnage();
    // Two spectra over the instrument's scan range.
    void DeuxSpectresAuto();
    // A blank over 400..700 nm every 5 nm and two curves on it.
    void DeuxSpectresManuels();
    // The four windows, each opened new and given its practical's data as above.
    void LesQuatreRemplies();

    // Lets the layouts settle, as the event loop does after an opening or a click.
    static void Pose();
    // The window's frame in screen coordinates.
    static QRect Cadre(const QWidget* fenetre) { return fenetre->frameGeometry(); }
    static QRect Disponible();

    TCinetiqueForm* cinetique = nullptr;
    TBeerForm* beer = nullptr;
    TSpectreForm* spectreAuto = nullptr;
    TSpectreManuel* spectreManuel = nullptr;
};

// The widget's rectangle in its window's coordinates.
QRect DansFenetre(const QWidget* w);
// Whether every pixel of `w` shows: inside each of its parents, and no scroll area above it
// scrolls (a scroll bar that shows counts as hiding).
bool VuEnEntier(const QWidget* w);
