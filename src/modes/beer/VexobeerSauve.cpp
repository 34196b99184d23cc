#include "config/Vexocfg.h"
#include "export/Sauvegarde.h"
#include "export/TexteDonnees.h"
#include "export/Vexodde.h"
#include "export/VexoddeTextes.h"
#include "link/Vexomain.h"
#include "modes/beer/Vexobeer.h"
#include "modes/beer/VexobeerCalcul.h"
#include "modes/commun/PlaceFenetre.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QTimer>

namespace {

const QString SectionBeer = QStringLiteral("Beer");
const QString CleMode = QStringLiteral("Mode");
const QString CleMaxi = QStringLiteral("Maxi");
const QString CleNomX = QStringLiteral("NomX");
const QString CleSignifX = QStringLiteral("SignifX");
const QString CleUniteX = QStringLiteral("UniteX");
constexpr double MaxiDefaut = 1;
const QString NomXDefaut = QStringLiteral("c");
const QString SignifXDefaut = QStringLiteral("concentration");
const QString UniteXDefaut = QStringLiteral("mol/L");

} // namespace

// Any stored mode other than the keyboard one is the space-bar mode, the design default.
void TBeerForm::LitReglages() {
    IniFile reglages;
    reglages.load(SettingsFile);
    ModeAcq = reglages.readInteger(SectionBeer, CleMode, maIncrement) == maClavier ? maClavier
                                                                                   : maIncrement;
    Tmonde& x = Graphe->mondeX;
    x.maxi = LitMaxiReglage(reglages.readString(SectionBeer, CleMaxi, QString()), MaxiDefaut);
    x.nom = reglages.readString(SectionBeer, CleNomX, NomXDefaut);
    x.signif = reglages.readString(SectionBeer, CleSignifX, SignifXDefaut);
    x.unite = reglages.readString(SectionBeer, CleUniteX, UniteXDefaut);
    x.mini = 0;
}

// The description of the typed quantity is kept only from the keyboard mode, where it is the
// user's.
void TBeerForm::EcritReglages() const {
    if (SettingsFile.isEmpty())
        return;
    IniFile reglages;
    // A settings file that exists but cannot be read is left alone rather than replaced.
    if (!reglages.load(SettingsFile) && QFileInfo::exists(SettingsFile))
        return;
    reglages.writeInteger(SectionBeer, CleMode, ModeAcq);
    if (ModeAcq == maClavier) {
        const Tmonde& x = Graphe->mondeX;
        reglages.writeString(SectionBeer, CleMaxi, TexteMaxi(x.maxi));
        reglages.writeString(SectionBeer, CleNomX, x.nom);
        reglages.writeString(SectionBeer, CleSignifX, x.signif);
        reglages.writeString(SectionBeer, CleUniteX, x.unite);
    }
    reglages.save(SettingsFile);
}

void TBeerForm::SaveBtnClick() {
    Sauvegarde->SaveBtnClick();
}

void TBeerForm::KurvanaMClick(QAction* item) {
    Sauvegarde->KurvanaMClick(item);
}

bool TBeerForm::EnvoieDonneesBeer(bool DDE) {
    const int calculs = BeerCalcCB->isChecked() ? NbreCalc : 0;
    return FormDDE &&
           FormDDE->EnvoieBloc(
               BlocBeer(*Graphe, ContexteCourant(), ConcCalc.data(), AbsCalc.data(), calculs), DDE);
}

void TBeerForm::DonneesModifiees() {
    DejaSauve = false;
    Sauvegarde->Modifie();
}

void TBeerForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TBeerForm::FormClose() {
    // A move still under way is given up with its bound; a zero or a reading in flight is given
    // up at once, and nothing of it lands in the hidden window.
    if (Hlambda != 0 || DeplacementEnCours())
        FinReglageLambda();
    FormMain->Echanges->Abandonne(lecture_);
    FormMain->Echanges->Abandonne(blanc_);
    lecture_ = blanc_ = 0;
    if (Sauvegarde->DemandeSiASauver())
        SaveBtnClick();
    Timer->stop();
    Sauvegarde->EcritDestination();
    EcritReglages();
    EcritPlace(this);
    FormMain->SetMode(mNone);
}
