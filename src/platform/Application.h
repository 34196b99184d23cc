#pragma once

#include "util/Interactions.h"

#include <QApplication>

// The program's application object. An exception that escapes an event handler is shown in a modal
// error box with its message, and the program goes on (the framework's default error report).
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The running application object; null when the program's own is not the one running.
    static Application* Instance();

    // The error box of those reports: the real one unless the application is given another.
    PInteractions Interactions = InteractionsReelles();
    void DonneInteractions(PInteractions interactions);

    // Shows the message of an exception that reached the event loop, in the error box of the
    // running application object (the real one when there is none of the program's own).
    static void ReportException(const QString& message);
};
