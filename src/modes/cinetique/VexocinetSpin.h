#pragma once

#include <QWidget>

class QToolButton;

// A spin button: an up arrow over a down arrow, with no value of its own; the window decides what
// a click changes.
class TSpinButton : public QWidget {
    Q_OBJECT
public:
    explicit TSpinButton(QWidget* parent = nullptr);

    QToolButton* UpButton() const { return haut; }
    QToolButton* DownButton() const { return bas; }
    // The arrows as a screen reader says them: "Augmenter <valeur>", "Diminuer <valeur>".
    void Nomme(const QString& valeur);

signals:
    void UpClick();
    void DownClick();

private:
    QToolButton* haut;
    QToolButton* bas;
};
