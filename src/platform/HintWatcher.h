#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Application-wide hints. A control's hint is "short|long": the short part is its tool tip, the
// long part is reported by the watcher while the mouse is over the control (or over a child of it
// without a hint of its own). Text without "|" is both parts.
class HintWatcher : public QObject {
    Q_OBJECT

public:
    // Watches the mouse over every widget of the application.
    explicit HintWatcher(QObject* parent = nullptr);
    ~HintWatcher() override;

    // Stores the hint in the dynamic property "hint", sets the tool tip to its short part and the
    // accessible description to its long part, unless something else gave the description.
    static void setHint(QWidget* widget, const QString& hint);
    // The parts of the hint of `widget` or of its nearest ancestor that has one; "" when none.
    static QString hintOf(const QWidget* widget);
    static QString shortHint(const QString& hint);
    static QString longHint(const QString& hint);

    // The long hint reported last.
    QString currentHint() const { return current_; }

signals:
    // The mouse moved to a control whose long hint differs from the last one ("" when none), or
    // the hint under the mouse changed.
    void hintChanged(const QString& longHint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void underMouse(QWidget* widget);

    QString current_;
    QPointer<QWidget> widget_;
};
