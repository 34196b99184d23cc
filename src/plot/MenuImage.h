#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QPaintDevice;
class QPoint;
class TPaintBox;
class Tgraphe;

// The picture menu of a measurement window's plot, opened by a right click or by the keyboard's
// menu key once the plot has the focus (the Tab key reaches it): "Copier l'image" puts the
// picture on the clipboard, "Enregistrer l'image…" writes it as PNG, SVG or PDF by the extension
// of the name chosen (PNG for any other). The picture is the window's own paint handler drawing
// onto the chosen device at the plot's size, so it shows exactly what the plot shows. A child of
// the paint box; the graph must outlive it. Its dialogs are the graph's interactions.
class TMenuImage : public QObject {
    Q_OBJECT
public:
    TMenuImage(TPaintBox* boite, Tgraphe& graphe);

    QMenu* ImageMenu = nullptr;
    QAction* CopierImageItem = nullptr;
    QAction* EnregistrerImageItem = nullptr;

    // The picture at the plot's size, as a raster image, an SVG file and a one-page PDF file.
    QImage Image();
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
    void DessineSur(QPaintDevice& surface);

    TPaintBox* boite_;
    Tgraphe& graphe_;
};

// Gives the plot of a window of kind `genre` ("cinetique", …) its picture menu; the kind also names
// the files proposed for its pictures and for its page as a PDF.
TMenuImage* DonneMenuImage(TPaintBox* boite, Tgraphe& graphe, const QString& genre);
