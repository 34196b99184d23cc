#include "modes/auto/VexoautoScript.h"

#include "export/Sauvegarde.h"
#include "link/Vexomain.h"
#include "modes/auto/Vexoauto.h"
#include "modes/commun/Script.h"
#include "modes/commun/Spectres.h"
#include "util/Interactions.h"

#include <QFileInfo>

namespace {

constexpr int SessionMaxMs = 60000;
constexpr int Spectres = 2;
const QString NomKW3 = QStringLiteral("spectre.kw3");
const QString NomImage = QStringLiteral("spectre.png");
const QString NomSpectre = QStringLiteral("échantillon %1");

// The instrument's times a hundred times faster and its sweeps four times faster than at speed
// code 5: a blank or a scan takes about a third of a second. The second sample is the first one
// diluted, so that the picture shows two curves.
const QStringList OptionsInstrument{"--time-scale",   "0.01", "--sweep-ms", "120",
                                    "--baud",         "0",    "--sample",   "colorant",
                                    "--scan-factors", "1,0.6"};

// The k-th spectrum is in: it gets its name.
TEtape Nomme(TSpectreForm* fenetre, int k) {
    return {.fait = [fenetre, k] {
        if (fenetre->Graphe->NbreCourbe != k)
            return false;
        fenetre->SpectreGrid->SpectreGridSetEditText(k, NomSpectre.arg(k));
        return true;
    }};
}

// The user's steps: the blank, then the spectra, each named once it is in.
QList<TEtape> Session(TSpectreForm* fenetre) {
    QList<TEtape> etapes{Action([fenetre] { fenetre->BlancBtnClick(); }),
                         {.fait = [fenetre] { return fenetre->blancFait; }}};
    for (int k = 1; k <= Spectres; ++k)
        etapes << Action([fenetre] { fenetre->SpectreBtnClick(); }) << Nomme(fenetre, k);
    return etapes << Action(
               [fenetre] { fenetre->SpectreGrid->MontreCourbes(fenetre->Graphe->NbreCourbe); });
}

} // namespace

int AcquisitionSpectreScriptee(const QString& dossier, const QString& instrument) {
    return LanceScript({.fenetre = SpectreForm,
                        .optionsInstrument = OptionsInstrument,
                        .nomKW3 = NomKW3,
                        .nomImage = NomImage,
                        .ouvre =
                            [](const PInteractions& interactions) {
                                SpectreForm->DonneInteractions(interactions);
                                FormMain->SpectreAutoBtnClick();
                            },
                        .session = Session(SpectreForm),
                        .limiteMs = SessionMaxMs,
                        .echecSession = QStringLiteral("les spectres ne sont pas arrivés"),
                        .sauve =
                            [](const QString& kw3) {
                                SpectreForm->Sauvegarde->SauveFichier();
                                return SpectreForm->SpectreSauve && QFileInfo::exists(kw3)
                                           ? kw3
                                           : QString();
                            }},
                       dossier, instrument);
}
