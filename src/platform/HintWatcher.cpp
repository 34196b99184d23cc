#include "platform/HintWatcher.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

const char* const HintProperty = "hint";
const QChar HintSeparator = QLatin1Char('|');

} // namespace

HintWatcher::HintWatcher(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

HintWatcher::~HintWatcher() {
    qApp->removeEventFilter(this);
}

void HintWatcher::setHint(QWidget* widget, const QString& hint) {
    const QString avant = longHint(widget->property(HintProperty).toString());
    widget->setProperty(HintProperty, hint);
    widget->setToolTip(shortHint(hint));
    // A screen reader says what the caption would show, unless the widget describes itself.
    if (widget->accessibleDescription() == avant)
        widget->setAccessibleDescription(longHint(hint));
}

QString HintWatcher::hintOf(const QWidget* widget) {
    // A control without a hint shows the one of the control it sits on.
    for (; widget; widget = widget->parentWidget()) {
        const QString hint = widget->property(HintProperty).toString();
        if (!hint.isEmpty())
            return hint;
        if (widget->isWindow())
            break;
    }
    return QString();
}

QString HintWatcher::shortHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(HintSeparator);
    return bar < 0 ? hint : hint.left(bar);
}

QString HintWatcher::longHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(HintSeparator);
    return bar < 0 ? hint : hint.mid(bar + 1);
}

bool HintWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return false;
    QWidget* widget = static_cast<QWidget*>(watched);
    // Leaving a control puts the mouse over the control it sits on; entering another control
    // follows at once when the mouse went there.
    if (event->type() == QEvent::Enter)
        underMouse(widget);
    else if (event->type() == QEvent::Leave && widget == widget_)
        underMouse(widget->isWindow() ? nullptr : widget->parentWidget());
    // A hint changed under the mouse (a progress text) is reported at once.
    else if (event->type() == QEvent::DynamicPropertyChange && widget_ &&
             static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == HintProperty &&
             (widget == widget_ || widget->isAncestorOf(widget_)))
        underMouse(widget_);
    return false;
}

void HintWatcher::underMouse(QWidget* widget) {
    widget_ = widget;
    const QString hint = longHint(hintOf(widget));
    if (hint == current_)
        return;
    current_ = hint;
    emit hintChanged(current_);
}
