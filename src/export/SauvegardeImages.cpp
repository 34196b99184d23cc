#include "export/SauvegardeImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {

constexpr int Cote = 32; // drawn on a 32 x 32 grid, scaled down by the tool bar
const QColor Encre(40, 40, 40);

QIcon Dessine(const std::function<void(QPainter&)>& dessin) {
    QPixmap image(Cote, Cote);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Encre, 2));
    dessin(p);
    return QIcon(image);
}

} // namespace

// Axes with a band-shaped curve: the analysis program.
QIcon ImageKurvana() {
    return Dessine([](QPainter& p) {
        p.drawLine(4, 27, 29, 27);
        p.drawLine(4, 27, 4, 3);
        QPainterPath courbe(QPointF(5, 25));
        courbe.cubicTo(QPointF(12, 24), QPointF(13, 5), QPointF(17, 5));
        courbe.cubicTo(QPointF(21, 5), QPointF(22, 24), QPointF(29, 25));
        p.setPen(QPen(QColor(30, 80, 200), 2.5));
        p.drawPath(courbe);
    });
}

// A clipboard with a clip and lines of text.
QIcon ImagePressePapiers() {
    return Dessine([](QPainter& p) {
        p.setBrush(QColor(190, 140, 80));
        p.drawRoundedRect(6, 5, 20, 25, 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(9, 9, 14, 18);
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(12, 2, 8, 6);
        for (int y = 13; y <= 23; y += 5)
            p.drawLine(11, y, 21, y);
    });
}

// A page with a folded corner.
QIcon ImageFichier() {
    return Dessine([](QPainter& p) {
        const QPointF page[] = {{7, 3}, {20, 3}, {26, 9}, {26, 29}, {7, 29}};
        p.setBrush(Qt::white);
        p.drawPolygon(page, 5);
        p.drawPolyline(QPolygonF({QPointF(20, 3), QPointF(20, 9), QPointF(26, 9)}));
        p.setPen(QPen(QColor(30, 80, 200), 2));
        for (int y = 14; y <= 24; y += 5)
            p.drawLine(11, y, 22, y);
    });
}
