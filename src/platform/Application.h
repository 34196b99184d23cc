#pragma once

#include <QApplication>

// The program's application object. An exception that escapes an event handler is shown in a modal
// error box with its message, and the program goes on (the framework's default error report).
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the message of an exception that reached the event loop; tests replace it to observe
    // the report without a modal box.
    static void ReportException(const QString& message);
    using Reporter = void (*)(const QString&);
    static void SetReporter(Reporter reporter);
};
