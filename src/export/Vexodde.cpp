#include "export/Vexodde.h"

#include "export/Macro.h"
#include "export/TexteDonnees.h"
#include "export/Vexocst.h"
#include "export/VexoddeTextes.h"
#include "link/Vexomain.h"
#include "platform/RunningMark.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <stdexcept>

TFormDDE* FormDDE = nullptr;

namespace {

using namespace std::chrono_literals;

// Used for the settings, for the running mark and as the second service name tried, so changing it
// affects all three.
const QString NomKurvana = QStringLiteral("Kurvana");
const QString ServiceKurvana = QStringLiteral("KURVANA");
const QString Sujet = QStringLiteral("ServeurDDE");
const QString CleChemin = QStringLiteral("Path");
const QString CheminParDefaut = QStringLiteral("kurvana");
constexpr auto DelaiLancement = 2s;
constexpr auto PauseLiaison = 1s;

const QString ErreurLancement = QStringLiteral("Impossible de lancer Kurvana");
const QString DonneesCopiees =
    QStringLiteral("\nLes données sont déjà dans le presse-papiers : collez-les dans Kurvana "
                   "ou dans un tableur.");
const QString ErreurTransfert = QStringLiteral("Transfert non exécuté");
const QString ErreurLignes = QStringLiteral("Un message à la fois SVP");
const QString ErreurFonction = QStringLiteral("Fonction inconnue : ");
const QString ErreurSyntaxe = QStringLiteral("Syntaxe Macro DDE : Fonction(Paramètre)");

QString TexteOrdre(Tenvoi ordre) {
    switch (ordre) {
    case eAdd:
        return QStringLiteral("CLIP|ADD");
    case eLoad:
        return QStringLiteral("CLIP|LOAD");
    case ePlus:
        return QStringLiteral("CLIP|PLUS");
    case eFocus:
        // FOCUS is returned after the switch, so the function also has a result for a value
        // outside the enumeration.
        break;
    }
    return QStringLiteral("FOCUS");
}

TFormMain& FenetrePrincipale() {
    // Throwing lets ExecuteMacro turn a missing main window into a refused macro instead of using
    // a null pointer.
    if (!FormMain)
        throw std::runtime_error("no main window");
    return *FormMain;
}

} // namespace

TFormDDE::TFormDDE(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Acquisition"));
    FormCreate();
}

void TFormDDE::FormCreate() {
    const QSettings reglages(QSettings::NativeFormat, QSettings::UserScope, NomKurvana, NomKurvana);
    // The path is read once, at creation; a later change in the settings has no effect on this
    // instance.
    ServiceApplication = reglages.value(CleChemin, CheminParDefaut).toString();
    ServeurDDE = new DdeServerConv(NomServiceDde(), Sujet, this);
    ServeurDDE->OnExecuteMacro = [this](const QStringList& lignes) { return ExecuteMacro(lignes); };
}

QString TFormDDE::NomServiceDde() {
    // Only the part before the first dot is kept: "acq.v2.exe" gives "acq".
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().section('.', 0, 0);
}

bool TFormDDE::EnvoieDonneesSpectre(const Tgraphe& Agraphe, bool DDE) {
    return EnvoieBloc(BlocSpectre(Agraphe, ContexteCourant()), DDE);
}

bool TFormDDE::EnvoieDonneesCinetique(const Tgraphe& graphe, bool DDE) {
    return EnvoieBloc(BlocCinetique(graphe, ContexteCourant()), DDE);
}

bool TFormDDE::EnvoieBloc(const QStringList& donnees, bool DDE) {
    const QString texte = TexteLignes(donnees);
    QClipboard* pressePapiers = QGuiApplication::clipboard();
    pressePapiers->setText(texte);
    const bool nouvellePage =
        ConstanteDlg && ConstanteDlg->NewPageCBItemIndex() == TConstanteDlg::ItemNouvellePage;
    // A transfer that did not reach the analysis program leaves the choice as it was, so that the
    // next attempt still starts the new file.
    if (DDE && !Execute(nouvellePage ? eAdd : eLoad, pressePapiers->text() == texte))
        return false;
    if (ConstanteDlg)
        ConstanteDlg->SetNewPageCBItemIndex(TConstanteDlg::ItemNouvellePage);
    return true;
}

void TFormDDE::AjouteConst(QStringList& donnees) const {
    if (ConstanteDlg)
        AjouteConstante(donnees, ConstanteDlg->InfoPage());
}

bool TFormDDE::Execute(Tenvoi Ordre, bool donneesCopiees) {
    if (!KurvanaEnMarche() && LanceKurvana())
        PauseWithEvents(DelaiLancement);
    if (!OuvreConversation()) {
        MontreMessage(donneesCopiees ? ErreurLancement + DonneesCopiees : ErreurLancement);
        return false;
    }
    const bool accepte = ClientDDE.ExecuteMacro(TexteOrdre(Ordre));
    ClientDDE.CloseLink();
    if (!accepte)
        MontreMessage(ErreurTransfert);
    return accepte;
}

bool TFormDDE::KurvanaEnMarche() const {
    return RunningMark::isPresent(NomKurvana);
}

bool TFormDDE::LanceKurvana() const {
    return !ServiceApplication.isEmpty() && QProcess::startDetached(ServiceApplication, {});
}

// Tries the upper-case service name first, then the mixed-case one after a pause of one second,
// which also gives a program still starting more time. The caller closes the link after success.
bool TFormDDE::OuvreConversation() {
    ClientDDE.SetLink(ServiceKurvana, Sujet);
    if (ClientDDE.OpenLink())
        return true;
    ClientDDE.SetLink(NomKurvana, Sujet);
    PauseWithEvents(PauseLiaison);
    return ClientDDE.OpenLink();
}

bool TFormDDE::ExecuteMacro(const QStringList& Msg) {
    if (Msg.size() != 1)
        return RefuseMacro(ErreurLignes);
    const QString& ligne = Msg.constFirst();
    const TMacro macro = AnalyseMacro(ligne);
    try {
        // The configuration macros are acknowledged without doing anything, so their sender gets a
        // positive answer.
        if (EstFonction(macro, u"CONFIG|LOAD") || EstFonction(macro, u"CONFIG|SAVE"))
            return true;
        if (EstFonction(macro, u"GETDATA")) {
            FenetrePrincipale().AppelKurvana = true;
            DonneFocus();
            return true;
        }
        if (EstFonction(macro, u"FOCUS")) {
            DonneFocus();
            return true;
        }
    } catch (const std::exception&) {
        // Any standard exception raised while carrying out a macro, including a missing or hidden
        // window in DonneFocus, gives the syntax message. An unknown function throws nothing and
        // falls through to the last return.
        return RefuseMacro(ErreurSyntaxe);
    }
    return RefuseMacro(ErreurFonction + ExtraitMacro(ligne));
}

bool TFormDDE::RefuseMacro(const QString& message) {
    // One box of the macro server at a time: a client that sends faulty macros in a loop gets its
    // answers without a pile of boxes.
    if (!boiteMacro_)
        boiteMacro_ = MontreMessage(message);
    return false;
}

void TFormDDE::DonneFocus() const {
    TFormMain& principale = FenetrePrincipale();
    // With no acquisition running the main window comes forward; otherwise it is the window of the
    // running mode. A missing or hidden one throws, so the macro is refused.
    QWidget* fenetre = principale.AcquisitionEnCours == mNone
                           ? &principale
                           : principale.FenetreDuMode(principale.AcquisitionEnCours);
    if (!fenetre || !fenetre->isVisible())
        throw std::runtime_error("the window cannot take the focus");
    fenetre->raise();
    fenetre->activateWindow();
}

void TFormDDE::DonneInteractions(PInteractions interactions) {
    Interactions = std::move(interactions);
}

QWidget* TFormDDE::MontreMessage(const QString& message) const {
    return Interactions->BoiteNonBloquante(QApplication::applicationDisplayName(), message);
}
