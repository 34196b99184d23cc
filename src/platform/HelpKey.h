#pragma once

#include <QObject>

class QWidget;

// The help key of the platform, F1, wherever the focus is in the application (a window, a dialog,
// an open menu): reported with the window it was pressed in, and consumed.
class HelpKey : public QObject {
    Q_OBJECT

public:
    // Watches the keys of every widget of the application.
    explicit HelpKey(QObject* parent = nullptr);
    ~HelpKey() override;

signals:
    void pressed(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
