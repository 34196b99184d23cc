/*
 * Runs a blank and one sample scan by driving the window's own controls against a virtual
 * instrument, then saves the result and a picture. Balayages performs the scans and
 * AcquisitionManuelleScriptee surrounds it with the preparation and the output, giving up at the
 * first step that fails.
 */
#include "modes/manuel/VexomanuScript.h"

#include "export/Sauvegarde.h"
#include "link/Vexomain.h"
#include "modes/commun/Script.h"
#include "modes/manuel/Vexomanu.h"
#include "util/Interactions.h"

#include <QDir>
#include <QFileInfo>
#include <QSpinBox>

namespace {

// The limit applies to each wait separately, so the two scans together may take twice as long.
constexpr int EtapeMaxMs = 30000;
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

// The user's steps: the range, the blank, the sample scan.
bool Balayages(TSpectreManuel* fenetre) {
    fenetre->FinSE->setValue(Fin);
    fenetre->DebutSE->setValue(Debut);
    fenetre->pasSE->setValue(Pas);
    // This also holds before a scan starts, so it means "finished" only after the button's handler
    // has run.
    const auto termine = [fenetre] { return fenetre->Etat == esAttente; };
    fenetre->BlancBtnClick();
    // Returning to the waiting state does not prove that the blank was kept, hence the second
    // test.
    if (!Attend(termine, EtapeMaxMs) || !fenetre->BlancFait)
        return false;
    fenetre->SpectreBtnClick();
    return Attend(termine, EtapeMaxMs) && fenetre->graphe->NbreCourbe == 1;
}

} // namespace

int AcquisitionManuelleScriptee(const QString& dossier, const QString& instrument) {
    if (!SpectreManuel)
        return Echec(QStringLiteral("les fenêtres ne sont pas créées"));
    const QString kw3 = QDir(dossier).absoluteFilePath(NomKW3);
    const QString image = QDir(dossier).absoluteFilePath(NomImage);

    InstrumentScript virtuel(OptionsInstrument);
    if (const QString echec = PrepareScript(virtuel, dossier, instrument); !echec.isEmpty())
        return Echec(echec);
    SpectreManuel->DonneInteractions(InteractionsScript(kw3));
    FormMain->SpectreMinMaxBtnClick();
    if (!Balayages(SpectreManuel))
        return Echec(QStringLiteral("le spectre ne s'est pas terminé"));

    // An earlier file is removed so that finding one after the save shows that this run wrote it.
    QFile::remove(kw3);
    return TermineScript(
        SpectreManuel,
        [kw3] {
            // An empty path reports failure: the window must be marked saved and the file must
            // exist.
            SpectreManuel->Sauvegarde->SauveFichier();
            return SpectreManuel->Sauve && QFileInfo::exists(kw3) ? kw3 : QString();
        },
        kw3, image);
}
