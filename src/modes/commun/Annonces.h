#pragma once

#include "plot/Graphker.h"

#include <QLabel>
#include <QString>

class QWidget;

// What a screen reader reads of a measurement window and what it is told as it changes. A panel
// or label that shows a value keeps the value as its spoken name and its meaning as its
// description; a plot describes its data in words. Everything runs on the window thread.

// Shows `texte` in a value panel; assistive technology is told of the change once.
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

// "Blanc en cours": the status line while the instrument zeroes on the solvent.
extern const QString TexteBlanc;
// "Réglage de la longueur d'onde : 520 nm": the status line while the instrument moves there.
QString TexteDeplacement(int lambda);
// "Blanc terminé": how the status line ends a blank.
extern const QString TexteBlancTermine;
// "Longueur d'onde réglée : 520 nm": the status line once the instrument has arrived.
QString TexteLongueurOndeReglee(int lambda);
// "1 point", "15 points".
QString TextePoints(int n);

// The window's status line, under its plot: what the blank, scan or run under way is doing, then
// how it ended. A screen reader reads it by its text and is told of each change. The progress is
// also the hint of the plot (`surface`) while the work lasts, so that the window's caption shows
// it while the pointer rests there, and neither outlives the work. The end of the work asks for
// the desktop's attention when the window is not the active one.
class TLigneEtat : public QLabel {
    Q_OBJECT
public:
    TLigneEtat(QWidget* parent, QWidget* surface);

    // Work under way: the text stays until the next call.
    void Progression(const QString& texte);
    // The work ended: its outcome stays until the next call.
    void Fin(const QString& texte);
    // Nothing under way to tell.
    void Efface();

private:
    QWidget* surface_;
};
