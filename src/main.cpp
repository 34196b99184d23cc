#include "Vexopc.h"
#include "link/Vexomain.h"
#include "modes/VexoautoScript.h"
#include "modes/VexobeerScript.h"
#include "modes/VexocinetScript.h"
#include "platform/Application.h"
#include "util/Interactions.h"

#include <QProcessEnvironment>
#include <cstdio>
#include <cstring>

namespace {

constexpr int CodeSansAffichage = 2;

// The acquisitions run without a screen: each switch is followed by the folder its files and
// picture go to.
struct AcquisitionSansEcranDecrite {
    const char* option;
    int (*acquisition)(const QString& dossier, const QString& instrument);
};
const AcquisitionSansEcranDecrite Acquisitions[] = {
    {"--acquisition-cinetique", &AcquisitionScriptee},
    {"--acquisition-beer", &AcquisitionBeerScriptee},
    {"--acquisition-spectre", &AcquisitionSpectreScriptee},
};

// The acquisition asked for and its folder; none when the program starts normally.
const AcquisitionSansEcranDecrite* AcquisitionDemandee(int argc, char** argv,
                                                       const char*& dossier) {
    for (int i = 1; i + 1 < argc; ++i)
        for (const AcquisitionSansEcranDecrite& a : Acquisitions)
            if (std::strcmp(argv[i], a.option) == 0) {
                dossier = argv[i + 1];
                return &a;
            }
    return nullptr;
}

int AcquisitionSansEcran(int argc, char** argv, const AcquisitionSansEcranDecrite& acquisition,
                         const char* dossier) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    DemarreApplication();
    CreeFenetres();
    const int code = acquisition.acquisition(QString::fromLocal8Bit(dossier), QString());
    DetruitFenetres();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    const char* dossier = nullptr;
    if (const AcquisitionSansEcranDecrite* acquisition = AcquisitionDemandee(argc, argv, dossier))
        return AcquisitionSansEcran(argc, argv, *acquisition, dossier);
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
    RestaureJournaux(*InteractionsReelles());
    const int code = Application::exec();
    FinJournaux();
    DetruitFenetres();
    return code;
}
