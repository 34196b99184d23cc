#pragma once

#include "config/Vexocfg.h"
#include "plot/Graphker.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>

// A graph drawing on an image of a window's size, as a measurement window's paint box gives it,
// with an instrument of the default catalogue behind it.
class GrapheSurImage : public ::testing::Test {
protected:
    void SetUp() override {
        Spectro = &instrument;
        Dimensionne(1324, 541);
    }
    void TearDown() override { Spectro = nullptr; }

    void Dimensionne(int largeur, int hauteur) {
        image = QImage(largeur, hauteur, QImage::Format_RGB32);
        image.fill(Qt::white);
        canvas = std::make_unique<TCanvas>(&image);
        graphe.canvas = canvas.get();
        graphe.LimiteFenetre = {0, 0, largeur, hauteur};
    }

    // Redraws as a host's paint handler does.
    void Dessine() {
        graphe.LimiteFenetre = {0, 0, image.width(), image.height()};
        graphe.Draw();
    }

    QPoint Pixel(double x, double y) const {
        qint32 xi = 0;
        qint32 yi = 0;
        graphe.WindowXY(x, y, xi, yi);
        return {xi, yi};
    }

    int CompteColonne(int x, int haut, int bas, QRgb couleur) const {
        int n = 0;
        for (int y = haut; y < bas; ++y)
            n += (image.pixel(x, y) & 0xffffff) == (couleur & 0xffffff);
        return n;
    }

    int CompteZone(const QRect& zone, QRgb couleur) const {
        int n = 0;
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x)
                n += (image.pixel(x, y) & 0xffffff) == (couleur & 0xffffff);
        return n;
    }

    int NonBlancs(const QRect& zone) const {
        return zone.width() * zone.height() - CompteZone(zone, qRgb(255, 255, 255));
    }

    // Whether `texte` is drawn with its top-left corner at (x, y) in the axis colour: the same text
    // drawn alone with the graph's font gives the same pixels (from row `depuis` of the text on).
    bool TexteEn(int x, int y, const QString& texte, QRgb couleur = qRgb(128, 128, 128),
                 int depuis = 0) const {
        const int largeur = canvas->TextWidth(texte);
        const int hauteur = canvas->TextHeight(texte);
        QImage seul(largeur, hauteur, QImage::Format_RGB32);
        seul.fill(Qt::white);
        TCanvas ecrit(&seul);
        ecrit.SetFont(canvas->Font());
        ecrit.SetFontColor(QColor(couleur));
        ecrit.SetBrush(Qt::white);
        ecrit.TextOut(0, 0, texte);
        return image.copy(x, y + depuis, largeur, hauteur - depuis) ==
               seul.copy(0, depuis, largeur, hauteur - depuis);
    }

    static constexpr QRgb Gris = qRgb(128, 128, 128);
    static constexpr QRgb Bleu = qRgb(0, 0, 255);
    static constexpr QRgb Rouge = qRgb(255, 0, 0);
    static constexpr QRgb Blanc = qRgb(255, 255, 255);

    TSpectro instrument;
    QImage image;
    std::unique_ptr<TCanvas> canvas;
    Tgraphe graphe;
};
