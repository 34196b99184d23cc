#include "platform/Application.h"

#include "util/Interactions.h"

#include <exception>

namespace {

// The same error box as the program's own error messages: centred, the busy cursor kept.
void ShowErrorBox(const QString& message) {
    InteractionsReelles()->Erreur(message);
}

Application::Reporter reporter = &ShowErrorBox;

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportException(QString::fromUtf8(e.what()));
    } catch (...) {
        ReportException(QStringLiteral("Erreur inattendue"));
    }
    return false;
}

void Application::ReportException(const QString& message) {
    reporter(message);
}

void Application::SetReporter(Reporter r) {
    reporter = r ? r : &ShowErrorBox;
}
