#include "plot/PaintBox.h"

#include "platform/Application.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <exception>
#include <utility>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent), canvas(&image) {
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas.OnModifie = [this](const QRect& modifie) { update(modifie); };
}

TRect TPaintBox::ClientRect() const {
    if (!tailleDessin.isEmpty())
        return {0, 0, tailleDessin.width(), tailleDessin.height()};
    return {0, 0, width(), height()};
}

TPaintBox::Dessin::Dessin(TPaintBox& boite, QSize taille)
    : boite(boite), avant(std::exchange(boite.tailleDessin, taille)) {}

TPaintBox::Dessin::~Dessin() {
    boite.tailleDessin = avant;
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
void TPaintBox::paintEvent(QPaintEvent* event) {
    AjusteImage();
    try {
        if (aRedessiner)
            Redessine();
        erreurSignalee = false;
    } catch (const std::exception& e) {
        SignaleErreur(QString::fromUtf8(e.what()));
    }
    QPainter ecran(this);
    // A live point shows by its own few pixels, not by the whole picture.
    ecran.drawImage(event->rect(), image, event->rect());
    // The keyboard focus (the plot's menu key needs it) shows as the style's focus frame, over the
    // picture and never in it.
    if (hasFocus()) {
        QStyleOptionFocusRect cadre;
        cadre.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &cadre, &ecran, this);
    }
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
