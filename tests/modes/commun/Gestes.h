#pragma once

#include "support/Accessibilite.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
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

// A key, or the keys of a text one after the other, pressed in the window in use, as EspaceDans.
inline void ToucheDans(QWidget* fenetre, Qt::Key touche, Qt::KeyboardModifiers modifs = {}) {
    QTest::keyClick(fenetre->windowHandle(), touche, modifs);
}
inline void TapeDans(QWidget* fenetre, const QString& texte) {
    for (const QChar c : texte)
        QTest::keyClick(fenetre->windowHandle(), c.toLatin1());
}

// Tab (Shift+Tab with `arriere`) pressed until the control with the keyboard focus is the one a
// screen reader calls `nom`; false when it is not reached.
inline bool VaA(QWidget* fenetre, const QString& nom, bool arriere = false) {
    for (int essai = 0; essai < 40; ++essai) {
        QWidget* focus = fenetre->focusWidget();
        if (focus && NomAccessible(focus) == nom)
            return true;
        ToucheDans(fenetre, Qt::Key_Tab, arriere ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return false;
}

// The control of `fenetre` a screen reader calls `nom` (not the label beside it); null when there
// is none.
inline QWidget* ControleNomme(QWidget* fenetre, const QString& nom) {
    for (QWidget* w : fenetre->findChildren<QWidget*>())
        if (w->isVisibleTo(fenetre) && !qobject_cast<QLabel*>(w) && NomAccessible(w) == nom)
            return w;
    return nullptr;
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
