#pragma once

#include "modes/cinetique/VexocinetAnalyse.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class Tgraphe;

// The colour of the fitted curve among the crosses: no curve of a plot has it.
inline const QColor CouleurAjustement{230, 110, 0};

// The "Analyse" panel of the kinetics window, beside the plot: the run's points between two time
// markers fitted for orders 0, 1 and 2, the best order marked, the chosen order's curve drawn under
// the crosses, and the results copied on demand. It reads the graph it is given and never
// changes it; the window owns both. Its lists change with the wheel only once they have the focus.
class TPanneauAnalyse : public QWidget {
    Q_OBJECT
public:
    TPanneauAnalyse(const Tgraphe* graphe, QWidget* parent);

    // The markers and points of the run read again, then the fit: when the panel opens and
    // whenever the run it shows changes.
    void Actualise();
    // Draws the chosen order's fitted curve on the graph's canvas, over the plot just drawn, thin:
    // the window draws the crosses over it.
    void TraceAjustement(Tgraphe& graphe) const;
    // "Copier les résultats": TableauCopie on the clipboard.
    void CopierBtnClick();
    // The panel's width and the height that shows every result and button without scrolling.
    QSize sizeHint() const override;

    TAnalyseCinetique Analyse;
    double Debut = 0; // the fitted interval, seconds
    double Fin = 0;

    QComboBox* DebutCB = nullptr;
    QComboBox* FinCB = nullptr;
    QLineEdit* AInfiniEdit = nullptr;
    QTableWidget* ResultatsGrid = nullptr;
    QLabel* MeilleurLabel = nullptr;
    QLabel* EcartesLabel = nullptr;
    QComboBox* OrdreCB = nullptr;
    QPushButton* CopierBtn = nullptr;

signals:
    // The curve to draw has changed: the window repaints its plot.
    void AjustementChange();

private:
    void CreeControles();
    void RemplitBornes();
    void Ajuste();
    void AfficheResultats();
    void AfficheLigne(int ligne, const TAjustementCinetique& ajustement);

    const Tgraphe* graphe_;
    QWidget* contenu_ = nullptr; // what the panel scrolls when the window is too low for it
};

// The results as "Copier les résultats" copies them for a spreadsheet (see Copie.h): a header
// row, then one row per order (name, "(meilleur)" for the best, k, its standard error, R², the
// half-life in seconds, the points used, s(A)); a fit that could not be made gives its word in
// place of its numbers.
QList<QStringList> TableauCopie(const TAnalyseCinetique& analyse);
