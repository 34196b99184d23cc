#include "modes/cinetique/VexocinetScript.h"

#include "export/Sauvegarde.h"
#include "link/Vexomain.h"
#include "modes/cinetique/Vexocinet.h"
#include "modes/commun/Script.h"
#include "plot/Graphker.h"
#include "util/Interactions.h"

#include <QLineEdit>

namespace {

constexpr qint32 MsParSecondeScript = 60; // a second of the plan lasts 0.06 s
constexpr int SessionMaxMs = 60000;
constexpr quint16 PointsAvantRepere = 5;
const QString NbreScript = QStringLiteral("15");
const QString TexteRepere = QStringLiteral("repère");
const QString NomKW3 = QStringLiteral("cinetique.kw3");
const QString NomImage = QStringLiteral("cinetique.png");

// The instrument's times a hundred times faster, a sample that fades in a few seconds; its
// reaction advances by 0.2 s per measurement, not by the clock, so that two runs give the same
// readings (the guide's picture, byte for byte).
const QStringList OptionsInstrument{"--time-scale",    "0.01",     "--baud", "0",
                                    "--sample",        "kinetics", "--tau",  "1.5",
                                    "--kinetics-step", "0.2"};

// The script's interactions with a faster clock, and the marker's text given.
void AccelereEtNommeRepere(TInteractions& script) {
    script.MsParSeconde = MsParSecondeScript;
    script.DemandeTexte = [](QWidget*, const QString&, const QString&) { return TexteRepere; };
}

// The user's steps: plan, wavelength, zero, start, one marker once a few points are in, the end
// of the run.
QList<TEtape> Run(TCinetiqueForm* fenetre) {
    const auto enCours = [fenetre] { return fenetre->EtatAcq == eaEnCours; };
    return {Action([fenetre] {
                fenetre->NbreEdit->setText(NbreScript);
                while (fenetre->Plan.DeltatMesure > DeltatMini)
                    fenetre->DureeSBDownClick();
                fenetre->LambdaBtnClick();
            }),
            {.fait = [fenetre] { return fenetre->EtatAcq == eaReglageZero; }},
            Action([fenetre] { fenetre->ZeroBtnClick(); }),
            {.fait = [fenetre] { return fenetre->EtatAcq == eaAttente; }},
            Action([fenetre] { fenetre->StartBtnClick(); },
                   [fenetre, enCours] {
                       return fenetre->Graphe->nbrePoints >= PointsAvantRepere || !enCours();
                   }),
            Action(
                [fenetre, enCours] {
                    if (enCours())
                        fenetre->RepereBtnClick();
                },
                [enCours] { return !enCours(); }),
            {.fait = [fenetre] { return fenetre->EtatAcq == eaTerminee; }}};
}

} // namespace

int AcquisitionScriptee(const QString& dossier, const QString& instrument) {
    return LanceScript({.fenetre = CinetiqueForm,
                        .optionsInstrument = OptionsInstrument,
                        .nomKW3 = NomKW3,
                        .nomImage = NomImage,
                        .ouvre =
                            [](const PInteractions& interactions) {
                                AccelereEtNommeRepere(*interactions);
                                CinetiqueForm->DonneInteractions(interactions);
                                FormMain->CinetiqueBtnClick();
                            },
                        .session = Run(CinetiqueForm),
                        .limiteMs = SessionMaxMs,
                        .echecSession = QStringLiteral("la cinétique ne s'est pas terminée"),
                        .sauve =
                            [](const QString&) {
                                CinetiqueForm->Sauvegarde->SauveFichier();
                                return CinetiqueForm->NomFichierData;
                            }},
                       dossier, instrument);
}
