#include "modes/beer/VexobeerScript.h"

#include "export/Sauvegarde.h"
#include "link/Vexomain.h"
#include "modes/beer/ModeBeer.h"
#include "modes/beer/Vexobeer.h"
#include "modes/commun/Script.h"
#include "util/Interactions.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

constexpr int SessionMaxMs = 30000;
constexpr int LambdaSerie = 520; // the series' band peaks here
const QStringList Etalons{"0.01", "0.02", "0.03"};
const QString NomKW3 = QStringLiteral("beer.kw3");
const QString NomImage = QStringLiteral("beer.png");

// The instrument's times a hundred times faster, the series of standards in the cuvette.
const QStringList OptionsInstrument{"--time-scale", "0.01", "--baud", "0", "--sample", "series"};

// The mode dialog as the user fills it: the keyboard item, the proposed quantity, OK.
void ChoisitClavier(TBeerForm* fenetre) {
    QTimer::singleShot(0, ModeBeerDlg, [] {
        ModeBeerDlg->SetModeAcqRGItemIndex(maClavier);
        ModeBeerDlg->ModeAcqRGClick();
        ModeBeerDlg->OKBtn->click();
    });
    fenetre->AcquisitionItemClick();
}

// The user's steps: mode, fit, wavelength, zero, the standards, the unknown.
QList<TEtape> Calibre(TBeerForm* fenetre) {
    QList<TEtape> etapes{Action([fenetre] { ChoisitClavier(fenetre); }),
                         {.fait = [fenetre] { return fenetre->ModeAcq == maClavier; }},
                         Action([fenetre] {
                             fenetre->BeerCalcCB->click();
                             fenetre->LambdaSE->setValue(LambdaSerie);
                             fenetre->MajBtnClick();
                         }),
                         Action([fenetre] { fenetre->ZeroBtnClick(); })};
    for (int i = 0; i < Etalons.size(); ++i)
        etapes << Action([fenetre, i] {
            fenetre->ClavierEdit->setText(Etalons[i]);
            fenetre->ClavierEditKeyPress();
        }) << TEtape{.fait = [fenetre, i] { return fenetre->Graphe->nbrePoints == i + 1; }};
    return etapes << TEtape{.fait = [fenetre] {
               if (!fenetre->DroiteVisible())
                   return false;
               fenetre->EnregistreBtnClick();
               return true;
           }} << TEtape{.fait = [fenetre] { return fenetre->NbreCalc == 1; }};
}

} // namespace

int AcquisitionBeerScriptee(const QString& dossier, const QString& instrument) {
    return LanceScript(
        {.fenetre = ModeBeerDlg ? BeerForm : nullptr, // the mode dialog is a step
         .optionsInstrument = OptionsInstrument,
         .nomKW3 = NomKW3,
         .nomImage = NomImage,
         .ouvre =
             [](const PInteractions& interactions) {
                 BeerForm->DonneInteractions(interactions);
                 FormMain->BeerBtnClick();
             },
         .session = Calibre(BeerForm),
         .limiteMs = SessionMaxMs,
         .echecSession = QStringLiteral("l'étalonnage de Beer-Lambert n'a pas abouti"),
         .sauve =
             [](const QString&) {
                 BeerForm->Sauvegarde->SauveFichier();
                 return BeerForm->NomFichierData;
             }},
        dossier, instrument);
}
