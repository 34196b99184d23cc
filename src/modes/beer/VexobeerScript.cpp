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

constexpr int EtapeMaxMs = 10000;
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
bool Calibre(TBeerForm* fenetre) {
    ChoisitClavier(fenetre);
    if (fenetre->ModeAcq != maClavier)
        return false;
    fenetre->BeerCalcCB->click();
    fenetre->LambdaSE->setValue(LambdaSerie);
    fenetre->MajBtnClick();
    if (!Attend([&] { return fenetre->Hlambda == 0; }, EtapeMaxMs))
        return false;
    fenetre->ZeroBtnClick();
    for (const QString& etalon : Etalons) {
        fenetre->ClavierEdit->setText(etalon);
        fenetre->ClavierEditKeyPress();
    }
    if (!fenetre->DroiteVisible())
        return false;
    fenetre->EnregistreBtnClick();
    return fenetre->NbreCalc == 1;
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
         .session = [] { return Calibre(BeerForm); },
         .echecSession = QStringLiteral("l'étalonnage de Beer-Lambert n'a pas abouti"),
         .sauve =
             [](const QString&) {
                 BeerForm->Sauvegarde->SauveFichier();
                 return BeerForm->NomFichierData;
             }},
        dossier, instrument);
}
