#include "plot/MenuImage.h"

#include "plot/EnregistrementImage.h"
#include "plot/Graphker.h"
#include "plot/PaintBox.h"
#include "plot/RetourEcran.h"
#include "util/Ecriture.h"

#include <QAction>
#include <QActionGroup>
#include <QBuffer>
#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace {

const QString TitreEnregistrement = QStringLiteral("Enregistrer l'image");
const QString Filtres =
    QStringLiteral("Image PNG (*.png);;Image SVG (*.svg);;Document PDF (*.pdf)");
const QString ExtensionPng = QStringLiteral("png");
const QString ExtensionSvg = QStringLiteral("svg");
const QString ExtensionPdf = QStringLiteral("pdf");
// The PDF picture is laid out in points, one per pixel of the plot.
constexpr int PointsParPouce = 72;
// The widths offered for a PNG picture; the first is the one chosen at first. 0 is the plot's.
constexpr int LargeursPng[] = {1600, 2400, 3200, 0};

} // namespace

TMenuImage::TMenuImage(TPaintBox* boite, Tgraphe& graphe)
    : QObject(boite), boite_(boite), graphe_(graphe) {
    ImageMenu = new QMenu(boite);
    CopierImageItem = ImageMenu->addAction(QStringLiteral("Copier l'image"));
    EnregistrerImageItem = ImageMenu->addAction(QStringLiteral("Enregistrer l'image…"));
    CreeLargeurs();
    boite->setContextMenuPolicy(Qt::CustomContextMenu);
    // Tab reaches the plot for the menu key; a click leaves the focus where the window keeps it.
    boite->setFocusPolicy(Qt::TabFocus);
    boite->installEventFilter(this);
    connect(boite, &QWidget::customContextMenuRequested, this, &TMenuImage::MontreMenu);
    connect(CopierImageItem, &QAction::triggered, this, &TMenuImage::CopierImageClick);
    connect(EnregistrerImageItem, &QAction::triggered, this, &TMenuImage::EnregistrerImageClick);
}

// A window whose focus goes to its key box takes the focus back there when the Tab order reaches
// the window itself: the plot stands just before that box, so Tab goes on from the plot as from
// the box. The window is complete once shown.
bool TMenuImage::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == boite_ && evenement->type() == QEvent::Show)
        if (QWidget* touches = boite_->window()->focusProxy())
            QWidget::setTabOrder(boite_, touches);
    return QObject::eventFilter(objet, evenement);
}

void TMenuImage::MontreMenu(const QPoint& position) {
    ImageMenu->popup(boite_->mapToGlobal(position));
}

void TMenuImage::CreeLargeurs() {
    LargeurMenu = ImageMenu->addMenu(QStringLiteral("Largeur de l'image PNG"));
    auto* groupe = new QActionGroup(LargeurMenu);
    for (const int largeur : LargeursPng) {
        QAction* item =
            LargeurMenu->addAction(largeur > 0 ? QStringLiteral("%1 pixels").arg(largeur)
                                               : QStringLiteral("Celle du graphe à l'écran"));
        item->setCheckable(true);
        item->setData(largeur);
        groupe->addAction(item);
        LargeurItems << item;
    }
    LargeurItems.first()->setChecked(true);
}

int TMenuImage::LargeurPng() const {
    for (const QAction* item : LargeurItems)
        if (item->isChecked() && item->data().toInt() > 0)
            return item->data().toInt();
    return boite_->width();
}

// A picture for a report is laid out at its own size, carries the names of the curves and leaves
// out what only the screen shows.
void TMenuImage::DessineSur(QPaintDevice& surface, bool rapport) {
    TCanvas image(&surface);
    image.SetFont(boite_->Canvas()->Font());
    image.SetSurimpressions(!rapport);
    // One painter for the whole picture: a vector file is complete when its painter ends.
    TCanvas::Session session(image);
    const TRetourEcran retour(graphe_);
    const TPaintBox::Dessin taille(*boite_, QSize(surface.width(), surface.height()));
    graphe_.canvas = &image;
    if (boite_->OnPaint)
        boite_->OnPaint();
    if (rapport)
        graphe_.TraceLegende();
}

QImage TMenuImage::Image() {
    // The format and background of the paint box's own picture.
    QImage image(boite_->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    DessineSur(image, false);
    return image;
}

QImage TMenuImage::ImageRapport() {
    const int largeur = LargeurPng();
    const int hauteur = boite_->width() > 0
                            ? int(std::lround(double(largeur) * boite_->height() / boite_->width()))
                            : boite_->height();
    QImage image(largeur, std::max(hauteur, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    DessineSur(image, true);
    return image;
}

QByteArray TMenuImage::Svg() {
    QBuffer octets;
    octets.open(QIODevice::WriteOnly);
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&octets);
        svg.setSize(boite_->size());
        svg.setViewBox(QRect(QPoint(0, 0), boite_->size()));
        svg.setResolution(boite_->logicalDpiX()); // the screen's size on paper
        svg.setTitle(QGuiApplication::applicationDisplayName());
        DessineSur(svg, true);
    }
    return octets.data();
}

QByteArray TMenuImage::Pdf() {
    QBuffer octets;
    octets.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&octets);
        pdf.setCreator(QGuiApplication::applicationDisplayName());
        pdf.setResolution(PointsParPouce);
        pdf.setPageLayout(QPageLayout(
            QPageSize(boite_->size(), QPageSize::Point, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF()));
        DessineSur(pdf, true);
    }
    return octets.data();
}

bool TMenuImage::Enregistre(const QString& nom) {
    const QString extension = QFileInfo(nom).suffix().toLower();
    QByteArray octets;
    if (extension == ExtensionSvg) {
        octets = Svg();
    } else if (extension == ExtensionPdf) {
        octets = Pdf();
    } else {
        octets = OctetsPng(ImageRapport());
    }
    return EnregistreOctets(*graphe_.Interactions, nom, octets, boite_);
}

void TMenuImage::CopierImageClick() {
    QGuiApplication::clipboard()->setImage(Image());
    AnnonceSurLigneEtat(boite_, TextePressePapiers);
}

void TMenuImage::EnregistrerImageClick() {
    const QString nom = DemandeNomImage(*graphe_.Interactions, TitreEnregistrement, Filtres,
                                        {ExtensionPng, ExtensionSvg, ExtensionPdf}, graphe_.Genre);
    if (!nom.isEmpty())
        Enregistre(nom);
}

TMenuImage* DonneMenuImage(TPaintBox* boite, Tgraphe& graphe, const QString& genre) {
    graphe.Genre = genre;
    return new TMenuImage(boite, graphe);
}
