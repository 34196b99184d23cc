#include "modes/manuel/VexomanuScript.h"

#include "export/Sauvegarde.h"
#include "link/Vexomain.h"
#include "modes/commun/Script.h"
#include "modes/manuel/Vexomanu.h"
#include "util/Interactions.h"

#include <QFile>
#include <QFileInfo>
#include <QSpinBox>

namespace {

constexpr int SessionMaxMs = 60000;
constexpr int Debut = 480;
constexpr int Fin = 560;
constexpr int Pas = 10;
// Both ends are measured: (560 - 480) / 10 + 1 = 9 points. The instrument options use this count,
// so it must follow any change of range or step.
constexpr int PointsBlanc = (Fin - Debut) / Pas + 1;
const QString NomKW3 = QStringLiteral("spectre-manuel.kw3");
const QString NomImage = QStringLiteral("spectre-manuel.png");

// The instrument's times a hundred times faster; the solvent for the blank's points, then the
// coloured sample.
const QStringList OptionsInstrument{
    "--time-scale", "0.01", "--baud", "0", "--solvent-readings", QString::number(PointsBlanc)};

// The user's steps: the range, the blank, the sample scan; each scan is over once the window
// waits for the user again.
QList<TEtape> Balayages(TSpectreManuel* fenetre) {
    const auto termine = [fenetre] { return fenetre->Etat == esAttente; };
    return {Action(
                [fenetre] {
                    fenetre->FinSE->setValue(Fin);
                    fenetre->DebutSE->setValue(Debut);
                    fenetre->pasSE->setValue(Pas);
                    fenetre->BlancBtnClick();
                },
                termine),
            {.fait = [fenetre] { return fenetre->BlancFait; }},
            Action([fenetre] { fenetre->SpectreBtnClick(); }, termine),
            {.fait = [fenetre] { return fenetre->graphe->NbreCourbe == 1; }}};
}

} // namespace

int AcquisitionManuelleScriptee(const QString& dossier, const QString& instrument) {
    return LanceScript({.fenetre = SpectreManuel,
                        .optionsInstrument = OptionsInstrument,
                        .nomKW3 = NomKW3,
                        .nomImage = NomImage,
                        .ouvre =
                            [](const PInteractions& interactions) {
                                SpectreManuel->DonneInteractions(interactions);
                                FormMain->SpectreMinMaxBtnClick();
                            },
                        .session = Balayages(SpectreManuel),
                        .limiteMs = SessionMaxMs,
                        .echecSession = QStringLiteral("le spectre ne s'est pas terminé"),
                        .sauve =
                            [](const QString& kw3) {
                                QFile::remove(kw3);
                                SpectreManuel->Sauvegarde->SauveFichier();
                                return SpectreManuel->Sauve && QFileInfo::exists(kw3) ? kw3
                                                                                      : QString();
                            }},
                       dossier, instrument);
}
