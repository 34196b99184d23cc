#include "ImagesGuide.h"
#include "Vexopc.h"
#include "link/Vexomain.h"
#include "modes/auto/VexoautoScript.h"
#include "modes/beer/VexobeerScript.h"
#include "modes/cinetique/VexocinetScript.h"
#include "modes/manuel/VexomanuScript.h"
#include "platform/Application.h"
#include "platform/ComPort.h"
#include "platform/CommandLineHelp.h"
#include "util/Interactions.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Same value as CodeMauvaiseOption: a calling script tells the two cases apart by the message on
// stderr, not by the exit code.
constexpr int CodeSansAffichage = 2;
constexpr int CodeMauvaiseOption = 2;
const QString NomProgramme = QStringLiteral("vexopc");
const QString Utilisation =
    QStringLiteral("vexopc [--help | --version | --trace | --acquisition-... dossier]");

// The acquisitions run without a screen: each switch is followed by the folder its files and
// picture go to; its text is the one of --help and of the manual page.
struct AcquisitionSansEcranDecrite {
    // Compared whole and case-sensitively; an abbreviated switch is not recognised.
    const char* option;
    // The value returned becomes the exit code of the program.
    int (*acquisition)(const QString& dossier, const QString& instrument);
    // UTF-8 text; when null, TexteAide puts a general sentence in its place.
    const char* aide = nullptr;
};
const AcquisitionSansEcranDecrite Acquisitions[] = {
    {"--acquisition-cinetique", &AcquisitionScriptee,
     "Cinétique de démonstration (17 points à 2 s d'intervalle, de 0 à 32 s, pour un plan de 15 "
     "intervalles, et un repère) : écrit cinetique.kw3 et l'image cinetique.png de la fenêtre."},
    {"--acquisition-beer", &AcquisitionBeerScriptee,
     "Étalonnage de démonstration selon la loi de Beer-Lambert (trois étalons tapés au clavier et "
     "une inconnue) : écrit beer.kw3 et l'image beer.png de la fenêtre."},
    {"--acquisition-spectre", &AcquisitionSpectreScriptee,
     "Spectre rapide de démonstration (un blanc et deux spectres nommés, d'une solution colorée "
     "puis de la même diluée) : "
     "écrit spectre.kw3 et l'image spectre.png de la fenêtre."},
    {"--acquisition-manuel", &AcquisitionManuelleScriptee,
     "Spectre paramétrable de démonstration (un blanc et un spectre d'une solution colorée de 480 "
     "à 560 nm au pas de 10 nm) : écrit spectre-manuel.kw3 et l'image spectre-manuel.png de la "
     "fenêtre."},
    {"--images-guide", &ImagesGuide,
     "Écrit dans le dossier les images du guide de l'utilisateur que les acquisitions ne font "
     "pas : les deux pages de la fenêtre principale, le menu « Sauver » ouvert, chaque boîte "
     "de dialogue, et les panneaux « Analyse » et « Maxima » ouverts après une cinétique et un "
     "spectre rapide de démonstration, dont les fichiers vont dans le sous-dossier "
     "acquisitions."},
};

// Each element is one paragraph. Adjacent literals are joined by the compiler, so a comma lost
// between two elements would silently merge their paragraphs.
const char* const AideGenerale[] = {
    "Acquisition avec les spectrophotomètres UV/visible Rivorid reliés par une voie série RS-232 "
    ": spectre rapide, spectre paramétrable, cinétique, loi de Beer-Lambert. Les données vont au "
    "programme d'analyse Kurvana, au presse-papiers ou dans un fichier (KW3 ou tableau ASCII).",
    "Sans option, le programme ouvre sa fenêtre principale ; il lui faut un affichage graphique "
    "(une session de bureau, ou un serveur X virtuel : xvfb-run -a vexopc). Le bouton \"Aide\" "
    "et la touche F1 ouvrent le guide de l'utilisateur.",
    "Chaque option --acquisition-... fait une mesure de démonstration sans affichage, contre un "
    "instrument virtuel vexo-instrument qu'elle démarre elle-même, puis écrit le fichier de "
    "données et une image de la fenêtre dans le dossier donné, affiche leurs chemins et s'arrête "
    "(code 0, ou 1 en cas d'échec).",
};

const QString OptionTrace = QStringLiteral("--trace");

// Builds the option list with --trace first, then one entry per row of Acquisitions. The switch
// names are plain ASCII, while the descriptions have accents and must be decoded as UTF-8.
QString TexteAide() {
    QList<HelpOption> options{
        {OptionTrace, QString(),
         QStringLiteral("Enregistre la trace (chaque octet échangé avec le spectro) et le journal "
                        "(chaque opération) de la voie série ; ils sont écrits à la fermeture du "
                        "programme dans le dossier des données, ~/Documents/Kurvana/, au nom "
                        "du modèle (par exemple Vexo.trc et Vexo.log).")}};
    for (const AcquisitionSansEcranDecrite& a : Acquisitions)
        options.append({QString::fromLatin1(a.option), QStringLiteral("dossier"),
                        a.aide ? QString::fromUtf8(a.aide)
                               : QStringLiteral("Acquisition de démonstration sans affichage.")});
    return CommandLineHelp(Utilisation, AideGenerale, options);
}

// What the command line asks for: the help wherever it stands, else each argument in turn.
struct Demande {
    // Fenetre is the default, so an empty command line, or --trace alone, opens the main window.
    enum Quoi { Fenetre, Aide, Version, Acquisition, Erreur } quoi = Fenetre;
    // Points into the static table Acquisitions; set only when quoi is Acquisition, the one case
    // where main dereferences it.
    const AcquisitionSansEcranDecrite* acquisition = nullptr;
    // Points into argv, which lasts as long as main; nothing to free.
    const char* dossier = nullptr;
    QString probleme;   // French, for Erreur
    bool trace = false; // the serial trace and log switched on
};

// Returns null when no row matches, which sends LitArguments on to its error branch.
const AcquisitionSansEcranDecrite* AcquisitionNommee(const char* option) {
    for (const AcquisitionSansEcranDecrite& a : Acquisitions)
        if (std::strcmp(option, a.option) == 0)
            return &a;
    return nullptr;
}

Demande LitArguments(int argc, char** argv) {
    Demande demande;
    // A first pass of its own, so help wins over an error or a missing folder: "--acquisition-beer
    // --help" prints the help instead of taking "--help" as the folder.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            demande.quoi = Demande::Aide;
            return demande;
        }
    // Stops at the first error, so that a later argument cannot replace the problem reported.
    for (int i = 1; i < argc && demande.quoi != Demande::Erreur; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--version")) {
            // Replaces an acquisition read earlier; one read later does not replace it.
            demande.quoi = Demande::Version;
        } else if (argument == OptionTrace) {
            demande.trace = true;
        } else if (const AcquisitionSansEcranDecrite* a = AcquisitionNommee(argv[i])) {
            // The switch is the last argument, so no folder can follow it.
            if (i + 1 == argc) {
                demande = {Demande::Erreur, nullptr, nullptr,
                           QStringLiteral("il manque le dossier après %1").arg(argument)};
            } else if (demande.quoi != Demande::Version) {
                // Takes the next argument as the folder whatever it looks like, and steps over it.
                // The whole request is replaced: of two acquisitions the last one counts, and a
                // --trace read before goes back to false, though main reads that flag only when
                // opening the main window.
                demande = {Demande::Acquisition, a, argv[++i], {}};
            } else {
                // The version stays the request, but the folder must still be skipped, or the next
                // turn would report it as an unexpected argument.
                ++i;
            }
        } else {
            // The leading dash only chooses the wording: "-x" is an unknown option, "x" an
            // unexpected argument.
            demande = {Demande::Erreur, nullptr, nullptr,
                       (argument.startsWith(QLatin1Char('-'))
                            ? QStringLiteral("option inconnue « %1 »")
                            : QStringLiteral("argument inattendu « %1 »"))
                           .arg(argument)};
        }
    }
    return demande;
}

// What the offscreen platform says it cannot do for a window that only a window manager does
// (stack it, hand it the size hints, the keyboard or the mouse): nothing a run without a screen
// needs, so no news to its user.
const char* const AvisSansEcran[] = {"This plugin does not support raise()",
                                     "This plugin does not support lower()",
                                     "This plugin does not support propagateSizeHints()",
                                     "This plugin does not support grabbing the keyboard",
                                     "This plugin does not support grabbing the mouse"};
QtMessageHandler GestionnaireQt = nullptr;

void TaitAvisSansEcran(QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
    for (const char* avis : AvisSansEcran)
        if (texte == QLatin1String(avis))
            return;
    GestionnaireQt(type, contexte, texte);
}

// A run from a shell without a desktop session has no runtime folder: it gets one of its own for
// as long as it runs, private as the session's would be, rather than a warning and a shared one.
std::unique_ptr<QTemporaryDir> DossierExecution() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return nullptr;
    auto dossier = std::make_unique<QTemporaryDir>(QDir::temp().filePath("vexopc-XXXXXX"));
    if (dossier->isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dossier->path()));
    return dossier;
}

int AcquisitionSansEcran(int argc, char** argv, const AcquisitionSansEcranDecrite& acquisition,
                         const char* dossier) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QTemporaryDir> execution = DossierExecution();
    GestionnaireQt = qInstallMessageHandler(&TaitAvisSansEcran);
    Application app(argc, argv);
    DemarreApplication();
    CreeFenetres();
    const int code = acquisition.acquisition(QString::fromLocal8Bit(dossier), QString());
    DetruitFenetres();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    const Demande demande = LitArguments(argc, argv);
    switch (demande.quoi) {
    case Demande::Aide:
        // The temporary byte array lives until the end of the full statement, so the pointer stays
        // valid during the call.
        std::fputs(TexteAide().toLocal8Bit().constData(), stdout);
        return 0;
    case Demande::Version:
        std::fputs(VersionText(NomProgramme).toLocal8Bit().constData(), stdout);
        return 0;
    case Demande::Erreur:
        std::fputs(
            UsageErrorText(NomProgramme, demande.probleme, Utilisation).toLocal8Bit().constData(),
            stderr);
        return CodeMauvaiseOption;
    case Demande::Acquisition:
        return AcquisitionSansEcran(argc, argv, *demande.acquisition, demande.dossier);
    // The only case that goes on past the switch; the others return.
    case Demande::Fenetre:
        break;
    }
    // Tested before the application is built, because Qt aborts the process when it cannot reach a
    // display; this way the user gets a message and an exit code.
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
    // Set before the window is shown, so before a click on a button can open the port.
    FormMain->VoieSerie->Tracing = FormMain->VoieSerie->Logging = demande.trace;
    FormMain->show();
    RestaureJournaux(*InteractionsReelles());
    // Blocks until the event loop ends; its result is kept so that the closing steps can run
    // before returning it.
    const int code = Application::exec();
    FinJournaux();
    DetruitFenetres();
    return code;
}
