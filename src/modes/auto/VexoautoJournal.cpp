/*
 * Turns the curves of the spectrum window into journal content and back. ContenuJournal builds the
 * header and the curve records, and RestaureJournal reads such content back into the plot and
 * brings the window's flags and controls in line with it. FenetreJournalSpectreAuto wraps the
 * reading and the restoring in callbacks. Writing and reading pass the same NomJournalSpectreAuto,
 * so the two sides have to keep it in common.
 */
#include "modes/auto/VexoautoJournal.h"

#include "config/Vexocfg.h"
#include "export/Sauvegarde.h"
#include "link/Vexomain.h"
#include "modes/auto/Vexoauto.h"
#include "modes/commun/Spectres.h"
#include "modes/commun/SpectresJournal.h"
#include "plot/PaintBox.h"

#include <QDataStream>

namespace {

QByteArray PlageScan() {
    return EncodeJournal(
        0, [](QDataStream& flux) { flux << Spectro->LambdaFiltreIR << Spectro->LambdaFiltreUV; });
}

} // namespace

TContenuJournal TSpectreForm::ContenuJournal() const {
    TContenuJournal contenu;
    contenu.Entete.Fenetre = NomJournalSpectreAuto;
    contenu.Entete.Donnees = DonneesJournalSpectres(PlageScan(), CommunJournal(*Graphe));
    // Curves count from 1: three curves give records 1, 2 and 3, and a plot without curves gives
    // the header alone.
    for (indiceCourbe c = 1; c <= std::min(Graphe->NbreCourbe, NbreCourbesMaxi); ++c)
        contenu.Enregistrements << EnregistrementCourbe(*Graphe, c, Spectro->LambdaFiltreIR,
                                                        Spectro->LambdaFiltreUV);
    return contenu;
}

// After an undo or a name typed: the journal follows the spectra still to hand over.
void TSpectreForm::JournalApresModification() {
    if (!Sauvegarde->ASauver())
        Journal->Efface();
    else
        Journal->Reecrit();
}

// Content that cannot be read, or that holds no curve, is refused before anything in the window
// changes.
bool TSpectreForm::RestaureJournal(const TContenuJournal& contenu) {
    TSpectresJournal spectres;
    if (!LitSpectresJournal(contenu, NomJournalSpectreAuto, spectres) || spectres.Courbes.isEmpty())
        return false;
    // Has to come before the restoring: giving up a running scan puts the former curves back,
    // which would overwrite the restored ones.
    StopBtnClick();
    RestaureSpectres(spectres, *Graphe);
    // The instrument's blank is not known to hold any more: a new one comes before a new scan.
    blancFait = false;
    spectreFait = true;
    // Same state as after a scan just received: the restored spectra still count as not saved.
    SpectreSauve = false;
    Sauvegarde->Modifie();
    MajControles();
    SpectreGrid->MontreCourbes(Graphe->NbreCourbe);
    PaintBox->Repaint();
    Journal->Restaure(contenu.Entete.Debut);
    return true;
}

TFenetreJournal FenetreJournalSpectreAuto() {
    // Gives the number of measurements, or -1 when the content does not read as this window's.
    const auto mesures = [](const TContenuJournal& contenu) {
        TSpectresJournal spectres;
        return LitSpectresJournal(contenu, NomJournalSpectreAuto, spectres) ? spectres.Mesures : -1;
    };
    // The window is opened only once its spectra are in; a refused journal leaves it as it was.
    const auto restaure = [](const TContenuJournal& contenu) {
        if (!SpectreForm->RestaureJournal(contenu))
            return false;
        FormMain->SpectreAutoBtnClick();
        return true;
    };
    // SpectreForm is dereferenced here, so it must exist before this call; the journal pointer
    // stays owned by the form.
    return {NomJournalSpectreAuto, QStringLiteral("Spectre rapide"), mesures, restaure,
            SpectreForm->Journal.get()};
}
