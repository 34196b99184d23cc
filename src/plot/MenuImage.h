#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

class QAction;
class QMenu;
class QPaintDevice;
class QPoint;
class TPaintBox;
class Tgraphe;

// The picture menu of a measurement window's plot, opened by a right click or by the keyboard's
// menu key once the plot has the focus (the Tab key reaches it): "Copier l'image" puts the
// picture the plot shows on the clipboard; "Enregistrer l'image…" writes a picture for a report
// as PNG, SVG or PDF by the extension of the name chosen (PNG for any other): the names of the
// curves in their colours on it, without the reticule, and for PNG at the width chosen under
// "Largeur de l'image PNG" (1600 pixels unless the user chose another), in the plot's
// proportions. Each picture is the window's own paint handler drawing onto the chosen device,
// laid out at that device's size. A child of the paint box; the graph must outlive it. Its
// dialogs are the graph's interactions.
class TMenuImage : public QObject {
    Q_OBJECT
public:
    TMenuImage(TPaintBox* boite, Tgraphe& graphe);

    QMenu* ImageMenu = nullptr;
    QAction* CopierImageItem = nullptr;
    QAction* EnregistrerImageItem = nullptr;
    QMenu* LargeurMenu = nullptr;
    // "1600 pixels", "2400 pixels", "3200 pixels", "Celle du graphe à l'écran": one checked.
    QList<QAction*> LargeurItems;

    // The width of the PNG picture saved, in pixels.
    int LargeurPng() const;
    // What the plot shows, at its size.
    QImage Image();
    // The picture for a report: as a raster image at LargeurPng, as an SVG file and a one-page PDF
    // file at the plot's size.
    QImage ImageRapport();
    QByteArray Svg();
    QByteArray Pdf();
    // The picture in the format `nom` asks for; a failed write is reported. True once written.
    bool Enregistre(const QString& nom);

    void CopierImageClick();
    void EnregistrerImageClick();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void MontreMenu(const QPoint& position);
    void CreeLargeurs();
    void DessineSur(QPaintDevice& surface, bool rapport);

    TPaintBox* boite_;
    Tgraphe& graphe_;
};

// Gives the plot of a window of kind `genre` ("cinetique", …) its picture menu; the kind also names
// the files proposed for its pictures and for its page as a PDF.
TMenuImage* DonneMenuImage(TPaintBox* boite, Tgraphe& graphe, const QString& genre);
