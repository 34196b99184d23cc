/*
 * Filters the application's events and turns a plain F1 press on a widget into a signal carrying
 * its top-level window.
 */
#include "platform/HelpKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

HelpKey::HelpKey(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

HelpKey::~HelpKey() {
    qApp->removeEventFilter(this);
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    // Key events also reach non-widget objects such as QWindow; those pass through untouched.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    emit pressed(static_cast<QWidget*>(watched)->window());
    return true;
}
