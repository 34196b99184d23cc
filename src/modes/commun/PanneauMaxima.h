#pragma once

#include "modes/commun/MaximaBandes.h"

#include <QWidget>
#include <functional>
#include <vector>

class QDoubleSpinBox;
class QPushButton;
class QTableWidget;

// The band maxima panel of both spectrum windows, beside their plot: the local maxima of every
// curve standing out by at least the threshold (wavelength, absorbance, curve name), and Ctrl+M,
// which moves the reticule to the maximum nearest to it, then on to the next one at each press;
// "Copier" puts the table on the clipboard for a spreadsheet (see Copie.h: a header row, then
// wavelength, absorbance and curve name per maximum). The table shows its columns whole and a
// dozen rows before it scrolls. It reads the graph it is given and never changes it; the window
// owns both.
class TPanneauMaxima : public QWidget {
    Q_OBJECT
public:
    TPanneauMaxima(const Tgraphe* graphe, QWidget* fenetre);

    // The maxima of the graph read again and listed: at each repaint of the plot while shown.
    void Actualise();
    // Ctrl+M: the reticule to the maximum nearest to it, or to the next one when it is on one.
    void VaAuMaximum();
    void CopierBtnClick();

    // The window's own reticule move, given the pixel the pointer would be at.
    std::function<void(qint32 X, qint32 Y)> PlaceReticule;

    std::vector<TMaximum> Maxima;
    QDoubleSpinBox* SeuilSE = nullptr;
    QTableWidget* MaximaGrid = nullptr;
    QPushButton* CopierBtn = nullptr;

private:
    void CreeControles();
    void AjusteGrille();
    QString NomCourbe(indiceCourbe c) const;
    double LambdaReticule() const;

    const Tgraphe* graphe_;
    int dernier_ = -1;     // the maximum the key last moved the reticule to
    qint32 dernierX_ = -1; // and the reticule's abscissa it left, in pixels
};
