// The one rule of the four measurement windows on closing: data count as not handed over from
// their first point until they reach a file, the clipboard or the analysis program, and again
// after any change; closing asks "Sauvegarde" exactly then.
#include "../auto/VexoautoFixture.h"
#include "modes/beer/Vexobeer.h"
#include "modes/manuel/Vexomanu.h"

#include <QAction>
#include <QSpinBox>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QToolButton>

namespace {

// The automatic spectrum's blocks start at 400 nm, not at the first wavelength of the range.
class Fermeture : public SpectreTest {
protected:
    QStringList OptionsScan() const override { return {"--scan-first", "400"}; }

    void SetUp() override {
        SpectreTest::SetUp();
        EffaceSections({"Beer"});
        SpectreManuel = new TSpectreManuel;
        SpectreManuel->DonneInteractions(temoin.Objet);
        FormMain->FenetreSpectreMinMax = SpectreManuel;
        BeerForm = new TBeerForm;
        BeerForm->DonneInteractions(temoin.Objet);
        FormMain->FenetreBeer = BeerForm;
    }

    void TearDown() override {
        FormMain->FenetreSpectreMinMax = nullptr;
        FormMain->FenetreBeer = nullptr;
        delete SpectreManuel;
        SpectreManuel = nullptr;
        delete BeerForm;
        BeerForm = nullptr;
        SpectreTest::TearDown();
    }

    // Actions confirmed by the user (Undo, RàZ) answer OK.
    static void Confirme(const std::function<void()>& action, Temoin& temoin) {
        temoin.Accepte = true;
        action();
        temoin.Accepte = false;
    }

    // Each case starts from a window cleared by its RàZ.
    void SpectreAuto(int spectres) {
        FormMain->SpectreAutoBtnClick();
        Confirme([this] { spectre->ResetBtnClick(); }, temoin);
        Blanc();
        for (int n = 0; n < spectres; ++n)
            Scan();
        ASSERT_EQ(spectre->Graphe->NbreCourbe, spectres);
    }

    void BalayageManuel(QToolButton* bouton) {
        bouton->click();
        ASSERT_TRUE(Attend([] { return SpectreManuel->Etat == esAttente; }));
    }

    void SpectreManuelUneCourbe() {
        FormMain->SpectreMinMaxBtnClick();
        Confirme([] { SpectreManuel->ResetBtnClick(); }, temoin);
        SpectreManuel->FinSE->setValue(560);
        SpectreManuel->DebutSE->setValue(500);
        SpectreManuel->pasSE->setValue(20);
        BalayageManuel(SpectreManuel->BlancBtn);
        BalayageManuel(SpectreManuel->SpectreBtn);
        ASSERT_EQ(SpectreManuel->graphe->NbreCourbe, 1);
    }

    // A run of 17 points, stopped and kept.
    void Cinetique() {
        FormMain->CinetiqueBtnClick();
        form->ResetBtnClick();
        ASSERT_NO_FATAL_FAILURE(JusquAttente());
        ASSERT_NO_FATAL_FAILURE(Demarre(17));
        form->StopBtnClick();
        ASSERT_EQ(form->EtatAcq, eaTerminee);
    }

    // Space-bar points at 520 nm.
    void Beer(int points) {
        FormMain->BeerBtnClick();
        BeerForm->ResetBtn->click();
        BeerForm->LambdaSE->setValue(520);
        BeerForm->MajBtn->click();
        ASSERT_TRUE(Attend([] { return BeerForm->Hlambda == 0; }));
        BeerForm->ZeroBtn->click();
        ASSERT_TRUE(Attend([] { return !FormMain->Echanges->Occupe(); }));
        for (int n = 0; n < points; ++n) {
            BeerForm->EnregistreBtn->click();
            ASSERT_TRUE(Attend([] { return !FormMain->Echanges->Occupe(); }));
        }
        ASSERT_EQ(BeerForm->Graphe->nbrePoints, points);
    }
};

TEST_F(Fermeture, ClosingAsksWheneverTheDataHaveNotReachedADestination) {
    const struct {
        const char* nom;
        std::function<void()> donnees;
        std::function<void()> action;
        QWidget* fenetre;
        bool demande;
    } cas[] = {
        {"spectre rapide, bloc depuis 400 nm", [this] { SpectreAuto(1); }, [] {}, SpectreForm,
         true},
        {"spectre rapide, presse-papiers", [this] { SpectreAuto(1); },
         [this] { spectre->ClipM->trigger(); }, SpectreForm, false},
        {"spectre rapide, nommé après", [this] { SpectreAuto(2); },
         [this] {
             spectre->ClipM->trigger();
             spectre->SpectreGrid->item(2, 0)->setText("rose");
         },
         SpectreForm, true},
        {"spectre rapide, défait après", [this] { SpectreAuto(2); },
         [this] {
             spectre->ClipM->trigger();
             Confirme([this] { spectre->UndoBtnClick(); }, temoin);
         },
         SpectreForm, true},
        {"spectre paramétrable, nouveau blanc", [this] { SpectreManuelUneCourbe(); },
         [this] { BalayageManuel(SpectreManuel->BlancBtn); }, SpectreManuel, true},
        {"spectre paramétrable, presse-papiers", [this] { SpectreManuelUneCourbe(); },
         [] { SpectreManuel->ClipM->trigger(); }, SpectreManuel, false},
        {"spectre paramétrable, courbe remplacée", [this] { SpectreManuelUneCourbe(); },
         [this] {
             SpectreManuel->ClipM->trigger();
             BalayageManuel(SpectreManuel->SpectreBtn);
         },
         SpectreManuel, true},
        {"cinétique", [this] { Cinetique(); }, [] {}, CinetiqueForm, true},
        {"cinétique, presse-papiers", [this] { Cinetique(); }, [this] { form->ClipM->trigger(); },
         CinetiqueForm, false},
        {"Beer-Lambert, deux points", [this] { Beer(2); }, [] {}, BeerForm, true},
        {"Beer-Lambert, presse-papiers", [this] { Beer(3); }, [] { BeerForm->ClipM->trigger(); },
         BeerForm, false},
        {"Beer-Lambert, défait après", [this] { Beer(3); },
         [] {
             BeerForm->ClipM->trigger();
             BeerForm->UndoBtn->click();
         },
         BeerForm, true},
        {"Beer-Lambert, RàZ", [this] { Beer(3); }, [] { BeerForm->ResetBtn->click(); }, BeerForm,
         false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_NO_FATAL_FAILURE(c.donnees());
        c.action();
        temoin.Questions.clear();
        c.fenetre->close();
        EXPECT_EQ(temoin.Questions.contains("Sauvegarde"), c.demande);
        // Answered Non: reopened and closed, the window asks again.
        temoin.Questions.clear();
        c.fenetre->show();
        c.fenetre->close();
        EXPECT_EQ(temoin.Questions.contains("Sauvegarde"), c.demande);
        temoin.Questions.clear();
    }
}

} // namespace
