#include "modes/VexocinetScript.h"

#include "export/Sauvegarde.h"
#include "link/Vexomain.h"
#include "modes/Script.h"
#include "modes/Vexocinet.h"
#include "platform/ComPort.h"
#include "plot/Graphker.h"
#include "util/Interactions.h"

#include <QDir>
#include <QLineEdit>

namespace {

constexpr qint32 MsParSecondeScript = 100; // a second of the plan lasts 0.1 s
constexpr int EtapeMaxMs = 30000;
constexpr quint16 PointsAvantRepere = 5;
const QString NbreScript = QStringLiteral("15");
const QString TexteRepere = QStringLiteral("repère");
const QString NomKW3 = QStringLiteral("cinetique.kw3");
const QString NomImage = QStringLiteral("cinetique.png");

// The instrument's times a hundred times faster, a sample that fades in a few seconds.
const QStringList OptionsInstrument{"--time-scale", "0.01",     "--baud", "0",
                                    "--sample",     "kinetics", "--tau",  "1.5"};

// The window's real interactions with a faster clock, the marker text and the file name given.
PInteractions InteractionsCinetique(const QString& kw3) {
    PInteractions script = InteractionsScript(kw3);
    script->MsParSeconde = MsParSecondeScript;
    script->DemandeTexte = [](QWidget*, const QString&, const QString&) { return TexteRepere; };
    return script;
}

// The user's steps: plan, wavelength, zero, start, one marker, the end of the run.
bool Run(TCinetiqueForm* fenetre) {
    fenetre->NbreEdit->setText(NbreScript);
    while (fenetre->Plan.DeltatMesure > DeltatMini)
        fenetre->DureeSBDownClick();
    fenetre->LambdaBtnClick();
    if (!Attend([&] { return fenetre->EtatAcq == eaReglageZero; }, EtapeMaxMs))
        return false;
    fenetre->ZeroBtnClick();
    fenetre->StartBtnClick();
    if (!Attend(
            [&] {
                return fenetre->Graphe->nbrePoints >= PointsAvantRepere ||
                       fenetre->EtatAcq != eaEnCours;
            },
            EtapeMaxMs))
        return false;
    if (fenetre->EtatAcq == eaEnCours)
        fenetre->RepereBtnClick();
    return Attend([&] { return fenetre->EtatAcq == eaTerminee; }, EtapeMaxMs);
}

} // namespace

int AcquisitionScriptee(const QString& dossier, const QString& instrument) {
    if (!CinetiqueForm)
        return Echec(QStringLiteral("les fenêtres ne sont pas créées"));
    const QString kw3 = QDir(dossier).absoluteFilePath(NomKW3);
    const QString image = QDir(dossier).absoluteFilePath(NomImage);

    InstrumentScript virtuel(OptionsInstrument);
    if (const QString echec = PrepareScript(virtuel, dossier, instrument); !echec.isEmpty())
        return Echec(echec);
    CinetiqueForm->DonneInteractions(InteractionsCinetique(kw3));
    FormMain->CinetiqueBtnClick();
    if (!Run(CinetiqueForm))
        return Echec(QStringLiteral("la cinétique ne s'est pas terminée"));

    return TermineScript(
        CinetiqueForm,
        [] {
            CinetiqueForm->Sauvegarde->SauveFichier();
            return CinetiqueForm->NomFichierData;
        },
        kw3, image);
}
