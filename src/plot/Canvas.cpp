#include "plot/Canvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <utility>

namespace {

// Dot and dash patterns of thin lines, in pixels on and off.
constexpr int PointAllume = 1;
constexpr int PointEteint = 2;
constexpr int TiretAllume = 4;
constexpr int TiretEteint = 2;

} // namespace

TCanvas::TCanvas(QPaintDevice* device) : device(device) {}

TCanvas::~TCanvas() = default;

TCanvas::Session::Session(TCanvas& canvas) : canvas(canvas) {
    canvas.Begin();
}

TCanvas::Session::~Session() {
    canvas.End();
}

bool TCanvas::Session::Actif() const {
    return canvas.painter && canvas.painter->isActive();
}

void TCanvas::SetDevice(QPaintDevice* newDevice) {
    device = newDevice;
}

void TCanvas::Begin() {
    if (depth++ > 0 || device == nullptr)
        return;
    painter = std::make_unique<QPainter>();
    if (!painter->begin(device)) {
        painter.reset();
        return;
    }
    // On an image thin lines are laid pixel by pixel; a printer draws them as lines.
    parPixels = device->devType() == QInternal::Image;
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setFont(font);
    ApplyPen();
    ApplyBrush();
}

void TCanvas::End() {
    if (--depth > 0)
        return;
    const bool dessine = painter != nullptr;
    VidePixels();
    painter.reset();
    const QRect zone = std::exchange(modifie, QRect());
    if (dessine && OnModifie && !zone.isEmpty())
        OnModifie(zone);
}

QPainter* TCanvas::Painter() {
    return painter ? painter.get() : nullptr;
}

QPen TCanvas::MakePen() const {
    // Thin lines are one device pixel wide on any device (on an image they lay their own dots);
    // a wide line is a flat-capped band from its start to its end.
    QPen pen(penColor);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (penWidth <= 1) {
        pen.setWidth(1);
        pen.setCosmetic(true);
        if (!parPixels)
            pen.setStyle(penStyle);
    } else {
        pen.setStyle(penStyle);
        pen.setWidth(penWidth);
    }
    return pen;
}

void TCanvas::ApplyPen() {
    if (QPainter* p = Painter()) {
        p->setPen(MakePen());
        p->setCompositionMode(penMode);
    }
}

void TCanvas::ApplyBrush() {
    if (QPainter* p = Painter())
        p->setBrush(QBrush(brushColor, brushStyle));
}

void TCanvas::SetPenColor(const QColor& color) {
    VidePixels();
    penColor = color;
    ApplyPen();
}

void TCanvas::SetPenWidth(int width) {
    VidePixels();
    penWidth = width < 1 ? 1 : width;
    ApplyPen();
}

void TCanvas::SetPenStyle(Qt::PenStyle style) {
    VidePixels();
    penStyle = style;
    ApplyPen();
}

void TCanvas::SetPenMode(QPainter::CompositionMode mode) {
    VidePixels();
    penMode = mode;
    ApplyPen();
}

void TCanvas::SetBrush(const QColor& color, Qt::BrushStyle style) {
    brushColor = color;
    brushStyle = style;
    ApplyBrush();
}

void TCanvas::SetFont(const QFont& newFont) {
    font = newFont;
    if (QPainter* p = Painter())
        p->setFont(font);
}

void TCanvas::SetFontColor(const QColor& color) {
    fontColor = color;
}

void TCanvas::MoveTo(qint32 x, qint32 y) {
    penPos = QPoint(x, y);
}

void TCanvas::LineTo(qint32 x, qint32 y) {
    const QPoint fin(x, y);
    Session session(*this);
    if (QPainter* p = Painter(); p && fin != penPos) {
        // A wide line's band reaches half its width on either side of it.
        modifie |=
            QRect(penPos, fin).normalized().adjusted(-penWidth, -penWidth, penWidth, penWidth);
        if (penWidth <= 1 && parPixels) {
            TraceFin(penPos, fin);
        } else {
            VidePixels();
            p->drawLine(penPos, fin);
        }
    }
    penPos = fin;
}

// Thin lines are laid pixel by pixel: the start is painted and the end left out in every
// direction, so joined segments paint each pixel once and a figure drawn twice in xor or not-xor
// restores the picture. Dots and dashes start afresh with each line. The pixels of successive
// lines wait in one batch until the pen changes or something else is drawn.
void TCanvas::TraceFin(QPoint debut, QPoint fin) {
    const int dx = std::abs(fin.x() - debut.x());
    const int dy = -std::abs(fin.y() - debut.y());
    const int sx = debut.x() < fin.x() ? 1 : -1;
    const int sy = debut.y() < fin.y() ? 1 : -1;
    const int allume = penStyle == Qt::DotLine ? PointAllume : TiretAllume;
    const int periode = allume + (penStyle == Qt::DotLine ? PointEteint : TiretEteint);
    const bool continu = penStyle == Qt::SolidLine;
    int erreur = dx + dy;
    QPoint point = debut;
    for (int rang = 0; point != fin; ++rang) {
        if (continu || rang % periode < allume)
            pixels.push_back(point);
        const int double_erreur = 2 * erreur;
        if (double_erreur >= dy) {
            erreur += dy;
            point.rx() += sx;
        }
        if (double_erreur <= dx) {
            erreur += dx;
            point.ry() += sy;
        }
    }
}

void TCanvas::VidePixels() {
    if (painter && !pixels.empty())
        painter->drawPoints(pixels.data(), static_cast<int>(pixels.size()));
    pixels.clear();
}

void TCanvas::FillRect(const TRect& rect) {
    Session session(*this);
    QPainter* p = Painter();
    if (p == nullptr || rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return;
    VidePixels();
    const QRect zone(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
    modifie |= zone;
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->fillRect(zone, QBrush(brushColor, brushStyle));
    p->restore();
}

void TCanvas::TextOut(qint32 x, qint32 y, const QString& text) {
    Session session(*this);
    QPainter* p = Painter();
    if (p == nullptr || text.isEmpty())
        return;
    VidePixels();
    const QFontMetrics metrics(font, device);
    const QRect cellule(x, y, metrics.horizontalAdvance(text), metrics.height());
    // Glyphs may reach past their advance (italics, overhangs).
    modifie |= cellule.adjusted(-metrics.height(), 0, metrics.height(), 0);
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (brushStyle == Qt::SolidPattern)
        p->fillRect(cellule, brushColor);
    p->setPen(fontColor);
    p->drawText(QPoint(x, y + metrics.ascent()), text);
    p->restore();
}

qint32 TCanvas::TextWidth(const QString& text) const {
    return QFontMetrics(font, device).horizontalAdvance(text);
}

qint32 TCanvas::TextHeight(const QString&) const {
    return QFontMetrics(font, device).height();
}

TRect TCanvas::TextRect(qint32 x, qint32 y, const QString& text) const {
    const QFontMetrics metrics(font, device);
    const QRect cellule(x, y, metrics.horizontalAdvance(text), metrics.height());
    const QRect encre = metrics.boundingRect(text).translated(x, y + metrics.ascent());
    const QRect tout = text.isEmpty() ? cellule : cellule.united(encre);
    return {tout.left(), tout.top(), tout.right() + 1, tout.bottom() + 1};
}

TRect TCanvas::ClipRect() const {
    if (device == nullptr)
        return {};
    return {0, 0, device->width(), device->height()};
}
