#pragma once

#include "plot/Canvas.h"

#include <QImage>
#include <QWidget>
#include <functional>

// The paint box of a measurement window: a widget showing an image that the host draws into
// through Canvas(). OnPaint is called whenever the picture must be drawn again (first show,
// resize, Invalidate, Repaint); drawing done on the canvas at any other time (a live point, the
// reticule) shows at once. Mouse events are handed to the host's handlers in widget pixels. An
// exception from OnPaint during a paint event reaches the application's error report once.
class TPaintBox : public QWidget {
    Q_OBJECT

public:
    explicit TPaintBox(QWidget* parent = nullptr);

    TCanvas* Canvas() { return &canvas; }
    const QImage& Image() const { return image; }
    // (0, 0, width, height) of the widget; of the picture being drawn while one is (Dessin).
    TRect ClientRect() const;

    // While it lives, the host's paint handler lays the plot out on a picture of `taille` instead
    // of the widget (a picture saved for a report); the widget's own image is untouched.
    class Dessin {
    public:
        Dessin(TPaintBox& boite, QSize taille);
        ~Dessin();
        Dessin(const Dessin&) = delete;
        Dessin& operator=(const Dessin&) = delete;

    private:
        TPaintBox& boite;
        QSize avant;
    };

    // The host's picture is out of date: OnPaint runs at the next paint event.
    void Invalidate();
    // OnPaint runs now, and the widget shows the result.
    void Repaint();

    std::function<void()> OnPaint;
    std::function<void(Qt::KeyboardModifiers Shift, int X, int Y)> OnMouseMove;
    std::function<void(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
        OnMouseDown;
    std::function<void(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>
        OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void AjusteImage();
    void Redessine();
    void SignaleErreur(const QString& message);

    QImage image;
    TCanvas canvas;
    QSize tailleDessin; // the picture being drawn; empty for the widget
    bool aRedessiner = true;
    bool erreurSignalee = false;
};
