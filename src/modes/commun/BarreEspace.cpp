/*
 * An event filter on the window and its controls hands typed characters to the window's key
 * handler. eventFilter sorts out the keys, Voit decides whether the receiving widget counts, and
 * the handler's change to the character decides whether the key goes on.
 */
#include "modes/commun/BarreEspace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

TBarreEspace::TBarreEspace(QWidget* fenetre, TGestionnaire FormKeyPress, QList<QWidget*> boites,
                           bool apercu)
    : QObject(fenetre), fenetre_(fenetre), FormKeyPress_(std::move(FormKeyPress)),
      boites_(std::move(boites)), apercu_(apercu) {
    fenetre->installEventFilter(this);
    // The search is recursive but made once: a control created later is not watched.
    for (QWidget* controle : fenetre->findChildren<QWidget*>())
        controle->installEventFilter(this);
}

// A key the focused control did not use travels up to the window: the window itself acts only
// on the keys it was given, with the focus on it.
bool TBarreEspace::Voit(const QWidget* cible) const {
    if (cible == fenetre_) {
        const QWidget* focus = QApplication::focusWidget();
        return !focus || focus == fenetre_ || !fenetre_->isAncestorOf(focus);
    }
    if (boites_.contains(cible))
        return true;
    // Dialogs and other windows are excluded by the window() test, buttons and menus by their
    // type, so they keep their own keys.
    return apercu_ && cible->window() == fenetre_ && !qobject_cast<const QAbstractButton*>(cible) &&
           !qobject_cast<const QMenu*>(cible);
}

bool TBarreEspace::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* touche = static_cast<const QKeyEvent*>(event);
    const auto* cible = static_cast<const QWidget*>(watched);
    if (touche->key() == Qt::Key_Tab || touche->key() == Qt::Key_Backtab ||
        touche->text().isEmpty() || !Voit(cible))
        return false;
    // Passed by reference so that the handler can null it; arrows and bare modifiers, having no
    // text, were turned away above.
    QChar Key = touche->text().at(0);
    FormKeyPress_(Key);
    return Key.isNull() || boites_.contains(cible);
}
