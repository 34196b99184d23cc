#include "Vexopc.h"
#include "link/Vexomain.h"
#include "modes/VexocinetScript.h"
#include "platform/Application.h"

#include <QProcessEnvironment>
#include <cstdio>
#include <cstring>

namespace {

constexpr int CodeSansAffichage = 2;
// Runs a short kinetics acquisition without a screen and writes its file and picture into the
// folder that follows the switch.
constexpr const char* OptionAcquisitionCinetique = "--acquisition-cinetique";

// The folder given after the switch; null when the program starts normally.
const char* DossierAcquisition(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], OptionAcquisitionCinetique) == 0)
            return argv[i + 1];
    return nullptr;
}

int AcquisitionSansEcran(int argc, char** argv, const char* dossier) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    DemarreApplication();
    CreeFenetres();
    const int code = AcquisitionScriptee(QString::fromLocal8Bit(dossier));
    DetruitFenetres();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    if (const char* dossier = DossierAcquisition(argc, argv))
        return AcquisitionSansEcran(argc, argv, dossier);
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
