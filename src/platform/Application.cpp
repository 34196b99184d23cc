/*
 * Stops exceptions from event handlers before they reach Qt's event loop, which cannot carry them,
 * and passes their text to the current error box.
 */
#include "platform/Application.h"

#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

Application* Application::Instance() {
    // The cast gives null both when no application object exists and when it is of another class;
    // ReportException then uses the real box.
    return dynamic_cast<Application*>(QCoreApplication::instance());
}

void Application::DonneInteractions(PInteractions interactions) {
    Interactions = std::move(interactions);
}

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
    // The same error box as the program's own error messages: centred, the busy cursor kept.
    if (const Application* application = Instance())
        application->Interactions->Erreur(message);
    else
        InteractionsReelles()->Erreur(message);
}
