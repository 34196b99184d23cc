#include "plot/PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent), canvas(&image) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas.OnModifie = [this] { update(); };
}

TRect TPaintBox::ClientRect() const {
    return {0, 0, width(), height()};
}

void TPaintBox::Invalidate() {
    aRedessiner = true;
    update();
}

void TPaintBox::Repaint() {
    AjusteImage();
    Redessine();
    update();
}

void TPaintBox::AjusteImage() {
    if (image.size() == size())
        return;
    // RGB32 is the format on which the xor and not-xor raster modes are exact.
    image = QImage(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    aRedessiner = true;
}

void TPaintBox::Redessine() {
    aRedessiner = false;
    if (OnPaint && !image.isNull())
        OnPaint();
}

void TPaintBox::paintEvent(QPaintEvent*) {
    AjusteImage();
    if (aRedessiner)
        Redessine();
    QPainter(this).drawImage(0, 0, image);
}

// The next paint finds the image at the old size and has the host draw it again.
void TPaintBox::resizeEvent(QResizeEvent*) {
    update();
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove)
        OnMouseMove(event->modifiers(), event->position().toPoint().x(),
                    event->position().toPoint().y());
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), event->position().toPoint().x(),
                    event->position().toPoint().y());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp)
        OnMouseUp(event->button(), event->modifiers(), event->position().toPoint().x(),
                  event->position().toPoint().y());
}
