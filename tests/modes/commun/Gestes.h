#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

// What the user's hands do, delivered as the events a real keyboard and mouse would send.

// The space bar, to whatever control has the keyboard focus; false when none has it.
inline bool Espace() {
    QWidget* cible = QApplication::focusWidget();
    if (!cible)
        return false;
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(cible, &appui);
    return true;
}

// The application comes back to the foreground, as the desktop says it: the main window gives the
// window in use the keyboard focus.
inline void ApplicationRevient() {
    QMetaObject::invokeMethod(qApp, "applicationStateChanged", Qt::DirectConnection,
                              Q_ARG(Qt::ApplicationState, Qt::ApplicationActive));
}

// The space bar pressed while `fenetre` is the window in use, delivered as the keyboard does: to
// the control holding the window's focus, or to the window itself.
inline void EspaceDans(QWidget* fenetre) {
    QTest::keyClick(fenetre->windowHandle(), Qt::Key_Space);
}

// A left click in the middle of a control: press, then release.
inline void Clic(QWidget* controle) {
    const QPointF centre = QRectF(controle->rect()).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent clic(type, centre, controle->mapToGlobal(centre), Qt::LeftButton,
                         type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(controle, &clic);
    }
}
