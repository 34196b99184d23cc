#include "Vexopc.h"
#include "link/Vexomain.h"
#include "platform/Application.h"

#include <QProcessEnvironment>
#include <cstdio>

namespace {

constexpr int CodeSansAffichage = 2;

} // namespace

int main(int argc, char** argv) {
    if (!AffichageDisponible(QProcessEnvironment::systemEnvironment())) {
        std::fputs(MessageSansAffichage().toLocal8Bit().constData(), stderr);
        return CodeSansAffichage;
    }
    Application app(argc, argv);
    DemarreApplication();
    CreeFenetres();
    // Closing the main window ends the program, whatever other window is open.
    QObject::connect(FormMain, &TFormMain::Fermee, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    FormMain->show();
    const int code = Application::exec();
    DetruitFenetres();
    return code;
}
