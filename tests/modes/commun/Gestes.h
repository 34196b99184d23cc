#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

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
