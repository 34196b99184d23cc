/*
 * Turns plot data and the progress of work into French sentences, and passes them to labels, plot
 * descriptions and accessibility events. The Texte functions only build strings; AfficheValeur and
 * DecritGraphe apply a text when it differs from the current one, so a repeated refresh stays
 * silent. TLigneEtat sends its texts through AfficheValeur and mirrors progress in the hint of the
 * surface it was given.
 */
#include "modes/commun/Annonces.h"

#include "platform/HintWatcher.h"
#include "util/Talutil.h"

#include <QAccessible>
#include <QApplication>
#include <QStringList>
#include <cmath>

// A const at namespace scope is local to its file by default; the extern declaration in the header
// is what lets other files link to it.
const QString TexteBlanc = QStringLiteral("Blanc en cours");
const QString TexteBlancTermine = QStringLiteral("Blanc terminé");

namespace {

constexpr int MargeLigne = 4; // pixels around the status line's text

// "t = 30 s", "A = 0,345", "n = 3" (a symbol without a unit).
QString Lecture(const Tmonde& axe, double valeur) {
    QString texte = axe.nom + QStringLiteral(" = ") + RealToText3(valeur);
    if (!axe.unite.isEmpty())
        texte += QLatin1Char(' ') + axe.unite;
    return texte;
}

} // namespace

void AfficheValeur(QLabel* panneau, const QString& texte) {
    if (panneau->text() == texte)
        return;
    // A label read by its text announces a new text itself; one given a name of its own does not.
    panneau->setText(texte);
    if (!panneau->accessibleName().isEmpty()) {
        QAccessibleEvent nom(panneau, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nom);
    }
}

// Slots whose valeurX is 0 and absorbances that are NaN are passed over; the strict comparison
// keeps the first of equal maxima. The abscissa read out is the slot number itself, and a curve
// with no usable slot is reported as having no point.
QString TexteMaxima(const Tgraphe& graphe) {
    QStringList courbes;
    for (indiceCourbe c = 1; c <= std::min(graphe.NbreCourbe, NbreCourbesMaxi); ++c) {
        qint32 pic = -1;
        for (qint32 l = 0; l < TailleVecteur; ++l) {
            const double a = graphe.valeurY[c][l];
            if (graphe.valeurX[l] != 0 && !std::isnan(a) && (pic < 0 || a > graphe.valeurY[c][pic]))
                pic = l;
        }
        const QString nom =
            graphe.Titre[c].isEmpty() ? QStringLiteral("Spectre %1").arg(c) : graphe.Titre[c];
        courbes << (pic < 0 ? nom + QStringLiteral(" : aucun point")
                            : nom + QStringLiteral(" : maximum ") +
                                  Lecture(graphe.mondeY, graphe.valeurY[c][pic]) +
                                  QStringLiteral(" à ") + Lecture(graphe.mondeX, pic));
    }
    return courbes.isEmpty() ? QStringLiteral("Aucun spectre")
                             : courbes.join(QStringLiteral(" ; "));
}

QString TexteDeplacement(int lambda) {
    return QStringLiteral("Réglage de la longueur d'onde : %1 nm").arg(lambda);
}

QString TexteLongueurOndeReglee(int lambda) {
    return QStringLiteral("Longueur d'onde réglée : %1 nm").arg(lambda);
}

QString TextePoints(int n) {
    // French takes the plural from 2 up: 0 and 1 both give "point".
    return QStringLiteral("%1 point%2").arg(n).arg(n > 1 ? "s" : "");
}

QString TexteDernierPoint(const Tgraphe& graphe) {
    const IndiceVecteur n = graphe.nbrePoints;
    // Must come before the n - 1 indexing below, which has no valid slot for an empty series.
    if (n == 0)
        return QStringLiteral("Aucun point");
    return TextePoints(n) + QStringLiteral(" ; dernier : ") +
           Lecture(graphe.mondeX, graphe.valeurX[n - 1]) + QStringLiteral(", ") +
           Lecture(graphe.mondeY, graphe.valeurY[1][n - 1]);
}

void DecritGraphe(QWidget* graphe, const QString& texte) {
    // Setting the description announces it.
    if (graphe->accessibleDescription() != texte)
        graphe->setAccessibleDescription(texte);
}

TLigneEtat::TLigneEtat(QWidget* parent, QWidget* surface) : QLabel(parent), surface_(surface) {
    setObjectName(QStringLiteral("LigneEtat"));
    setAccessibleDescription(QStringLiteral("État"));
    setContentsMargins(MargeLigne, 0, MargeLigne, 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A fixed height, one line of text plus the margin, keeps the layout from shifting when the
    // text comes and goes.
    setFixedHeight(fontMetrics().height() + MargeLigne);
}

void TLigneEtat::Progression(const QString& texte) {
    AfficheValeur(this, texte);
    HintWatcher::setHint(surface_, texte);
}

void TLigneEtat::Fin(const QString& texte) {
    // Clearing first removes the progress hint from the plot, and makes the outcome a change of
    // text even when the previous one had the same words.
    Efface();
    AfficheValeur(this, texte);
    QAccessibleEvent alerte(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alerte);
    if (!window()->isActiveWindow())
        QApplication::alert(window());
}

void TLigneEtat::Efface() {
    // An empty progress goes to both the label and the hint, so the two are cleared together.
    Progression(QString());
}
