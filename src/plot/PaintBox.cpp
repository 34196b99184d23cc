#include "plot/PaintBox.h"

#include "platform/Application.h"

#include <QMouseEvent>
#include <QPainter>
#include <exception>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent), canvas(&image) {
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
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

// A host's paint handler that fails (a range left empty) is reported once, after the paint pass,
// rather than from inside it; the box shows what the image holds and goes on.
void TPaintBox::paintEvent(QPaintEvent*) {
    AjusteImage();
    try {
        if (aRedessiner)
            Redessine();
        erreurSignalee = false;
    } catch (const std::exception& e) {
        SignaleErreur(QString::fromUtf8(e.what()));
    }
    QPainter(this).drawImage(0, 0, image);
}

void TPaintBox::SignaleErreur(const QString& message) {
    if (erreurSignalee)
        return;
    erreurSignalee = true;
    QMetaObject::invokeMethod(
        this, [message] { Application::ReportException(message); }, Qt::QueuedConnection);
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
