#include "plot/Canvas.h"

#include <QFontMetrics>
#include <QPaintDevice>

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
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setFont(font);
    ApplyPen();
    ApplyBrush();
}

void TCanvas::End() {
    if (--depth > 0)
        return;
    const bool dessine = painter != nullptr;
    painter.reset();
    if (dessine && OnModifie)
        OnModifie();
}

QPainter* TCanvas::Painter() {
    return painter ? painter.get() : nullptr;
}

QPen TCanvas::MakePen() const {
    // A 1-pixel pen is cosmetic, so its dots stay one pixel apart on any device; a flat cap leaves
    // the end pixel of a line unpainted, so joined segments paint each pixel once.
    QPen pen(penColor);
    pen.setStyle(penStyle);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (penWidth <= 1) {
        pen.setWidth(1);
        pen.setCosmetic(true);
    } else {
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
    penColor = color;
    ApplyPen();
}

void TCanvas::SetPenWidth(int width) {
    penWidth = width < 1 ? 1 : width;
    ApplyPen();
}

void TCanvas::SetPenStyle(Qt::PenStyle style) {
    penStyle = style;
    ApplyPen();
}

void TCanvas::SetPenMode(QPainter::CompositionMode mode) {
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
    if (QPainter* p = Painter(); p && fin != penPos)
        p->drawLine(penPos, fin);
    penPos = fin;
}

void TCanvas::FillRect(const TRect& rect) {
    Session session(*this);
    QPainter* p = Painter();
    if (p == nullptr || rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return;
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->fillRect(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top),
                QBrush(brushColor, brushStyle));
    p->restore();
}

void TCanvas::TextOut(qint32 x, qint32 y, const QString& text) {
    Session session(*this);
    QPainter* p = Painter();
    if (p == nullptr || text.isEmpty())
        return;
    const QFontMetrics metrics(font, device);
    const QRect cellule(x, y, metrics.horizontalAdvance(text), metrics.height());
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

TRect TCanvas::ClipRect() const {
    if (device == nullptr)
        return {};
    return {0, 0, device->width(), device->height()};
}
