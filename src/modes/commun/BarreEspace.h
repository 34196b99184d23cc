#pragma once

#include <QChar>
#include <QList>
#include <QObject>
#include <functional>

class QWidget;

// The space bar of a measurement window, one rule for the four of them. The window's key handler
// sees every key typed into the window itself, where the keyboard focus lands as the window opens
// and when the application comes back, and into its zero-width boxes, which swallow every key.
// With `apercu` (the window sees keys before its controls) it also sees the keys typed into its
// other controls, except buttons, on which the space bar acts as on any button. A key the handler
// turns into a null character goes no further. Tab and Backtab keep moving the focus.
class TBarreEspace : public QObject {
public:
    using TGestionnaire = std::function<void(QChar& Key)>;

    // Installed on `fenetre` (its parent) and on its controls as they are at the call.
    TBarreEspace(QWidget* fenetre, TGestionnaire FormKeyPress, QList<QWidget*> boites,
                 bool apercu = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Voit(const QWidget* cible) const;

    QWidget* fenetre_;
    TGestionnaire FormKeyPress_;
    QList<QWidget*> boites_;
    bool apercu_;
};
