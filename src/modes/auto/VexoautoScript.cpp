/*
 * Plays a user's session on the automatic spectrum window without a user.
 * AcquisitionSpectreScriptee hands LanceScript the instrument options and callbacks that open the
 * window, run Session and save the result. Session drives the window through its ordinary click
 * methods and waits on its state flags between them.
 */
#include "modes/auto/VexoautoScript.h"

#include "export/Sauvegarde.h"
#include "link/Vexomain.h"
#include "modes/auto/Vexoauto.h"
#include "modes/commun/Script.h"
#include "modes/commun/Spectres.h"
#include "util/Interactions.h"

#include <QFileInfo>

namespace {

// Limits each wait, not the session: a blank and two scans may take up to 90 s.
constexpr int EtapeMaxMs = 30000;
constexpr int Spectres = 2;
const QString NomKW3 = QStringLiteral("spectre.kw3");
const QString NomImage = QStringLiteral("spectre.png");
const QString NomSpectre = QStringLiteral("échantillon %1");

// The instrument's times a hundred times faster: a blank or a scan takes about 1.3 s. The second
// sample is the first one diluted, so that the picture shows two curves.
const QStringList OptionsInstrument{"--time-scale", "0.01",     "--baud",         "0",
                                    "--sample",     "colorant", "--scan-factors", "1,0.6"};

// The user's steps: the blank, then the spectra, each named once it is in.
bool Session(TSpectreForm* fenetre) {
    // Clears blancFait before sending, so the wait below cannot end on an earlier blank.
    fenetre->BlancBtnClick();
    if (!Attend([&] { return fenetre->blancFait; }, EtapeMaxMs))
        return false;
    for (int k = 1; k <= Spectres; ++k) {
        // scanEnCours also falls when a scan fails, but the former curve count is then put back:
        // after a failed second scan NbreCourbe is 1, not 2, and the session ends.
        fenetre->SpectreBtnClick();
        if (!Attend([&] { return !fenetre->scanEnCours; }, EtapeMaxMs) ||
            fenetre->Graphe->NbreCourbe != k)
            return false;
        fenetre->SpectreGrid->SpectreGridSetEditText(k, NomSpectre.arg(k));
    }
    fenetre->SpectreGrid->MontreCourbes(fenetre->Graphe->NbreCourbe);
    return true;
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
                        .session = [] { return Session(SpectreForm); },
                        .echecSession = QStringLiteral("les spectres ne sont pas arrivés"),
                        .sauve =
                            [](const QString& kw3) {
                                // Success is read from the window and the disk: a received
                                // spectrum clears SpectreSauve, so it must be true again and the
                                // file must exist; otherwise an empty path is returned.
                                SpectreForm->Sauvegarde->SauveFichier();
                                return SpectreForm->SpectreSauve && QFileInfo::exists(kw3)
                                           ? kw3
                                           : QString();
                            }},
                       dossier, instrument);
}
