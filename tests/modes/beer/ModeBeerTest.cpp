// The Beer-Lambert mode dialog over the window's mode and X axis: what it shows, what OK writes,
// what Cancel keeps, and what a mode change does to the points.
#include "VexobeerFixture.h"
#include "support/Accessibilite.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// Drives the mode dialog through Ouvre and compares what it showed, kept in vu, with what the
// form's mode, X axis and points hold afterwards.
class ModeBeer : public BeerTest {
protected:
    // What the dialog showed, copied while it was open: isVisible() on the group box would be
    // false once the dialog had closed, whatever the mode.
    struct Vu {
        QString nom, unite, signif, maxi;
        bool grandeur;
        int item;
    };
    Vu vu;

    // Opens the dialog, notes what it shows, lets `remplit` act, then OK or Cancel.
    void Ouvre(const std::function<void(TModeBeerDlg*)>& remplit, bool ok = true) {
        Dialogue(
            [this, remplit](TModeBeerDlg* d) {
                // The copy is taken before remplit runs, so vu holds the values the dialog offered
                // and not those the test typed or clicked.
                vu = {d->EditNom->text(), d->EditUnite->text(),       d->EditSignif->text(),
                      d->EditMax->text(), d->GrandeurGB->isVisible(), d->ModeAcqRGItemIndex()};
                remplit(d);
            },
            ok);
    }

    // Puts absorbances 0.1, 0.2 and 0.3 straight into curve 1, without a reading. valeurX is left
    // alone because in the space-bar mode a point's abscissa is its number. InitAttente then
    // brings the grid and the controls in line with the new count.
    void TroisPoints() {
        for (int i = 0; i < 3; ++i)
            form->Graphe->valeurY[1][i] = 0.1 * (i + 1);
        form->Graphe->nbrePoints = 3;
        form->InitAttente();
    }
};

TEST_F(ModeBeer, TheDialogShowsItsCaptionsAndTheDefaultsInTheSpaceBarMode) {
    TModeBeerDlg* d = ModeBeerDlg;
    EXPECT_EQ(d->windowTitle(), "Utilisation de la loi de Beer-Lambert");
    EXPECT_EQ(d->ModeAcqRG->title(), "Mode d'acquisition");
    EXPECT_EQ(d->ModeAcqRGItems->button(maIncrement)->text(),
              "à chaque frappe de la barre d'espace");
    EXPECT_EQ(d->ModeAcqRGItems->button(maClavier)->text(), "Concentration entrée au clavier");
    EXPECT_EQ(d->GrandeurGB->title(), "Grandeur  entrée au clavier");
    EXPECT_EQ(d->Label4->text(), "&Symbole");
    EXPECT_EQ(d->Label5->text(), "&Unité");
    EXPECT_EQ(d->Label2->text(), "&Signification");
    EXPECT_EQ(d->LabelMax->text(), "Maxi");
    EXPECT_EQ(d->Label4->buddy(), d->EditNom);
    EXPECT_EQ(d->EditNom->maxLength(), 8);
    EXPECT_EQ(d->EditUnite->maxLength(), 20);
    EXPECT_EQ(d->EditNom->accessibleName(), "Symbole");
    EXPECT_EQ(d->EditMax->accessibleName(), "Maxi");
    EXPECT_EQ(ControlesSansNom(d), QStringList());
    for (QLineEdit* edit : {d->EditNom, d->EditUnite, d->EditSignif})
        EXPECT_EQ(edit->font().family(), "Kurvana");

    // The last keyboard description is not what the space-bar mode offers.
    form->Graphe->mondeX.nom = "V";
    Ouvre([](TModeBeerDlg*) {}, false);
    EXPECT_EQ(vu.nom, "c");
    EXPECT_EQ(vu.unite, "mol/L");
    EXPECT_EQ(vu.signif, "concentration");
    // The default maximum is offered with a point, while a maximum already in use is shown with a
    // comma, as in "0,105". OK accepts both.
    EXPECT_EQ(vu.maxi, "0.1");
    EXPECT_FALSE(vu.grandeur);
    EXPECT_EQ(vu.item, maIncrement);
}

TEST_F(ModeBeer, ChoosingAnItemShowsOrHidesTheQuantityAtOnce) {
    // Both flags start at the opposite of what is expected, so the test fails if the dialog never
    // runs the function.
    bool montre = false;
    bool cache = true;
    Ouvre(
        [&](TModeBeerDlg* d) {
            d->ModeAcqRGItems->button(maClavier)->click();
            montre = d->GrandeurGB->isVisible();
            d->ModeAcqRGItems->button(maIncrement)->click();
            cache = d->GrandeurGB->isVisible();
        },
        false);
    EXPECT_TRUE(montre);
    EXPECT_FALSE(cache);
}

TEST_F(ModeBeer, OKWritesTheMaximumAsAnAbsoluteNumberWithEitherSeparator) {
    // The sign is dropped, so "-2" gives 2. A text that is empty or not a number gives the default
    // 0.1 and does not block OK.
    const struct {
        const char* texte;
        double maxi;
    } cas[] = {{"-2", 2}, {"0,5", 0.5}, {"0.5", 0.5}, {"", 0.1}, {"abc", 0.1}};
    // The first pass goes from the space-bar mode to the keyboard one; the later passes confirm a
    // mode already in use, so OK has to write the axis in both situations.
    for (const auto& c : cas) {
        Ouvre([&](TModeBeerDlg* d) {
            d->ModeAcqRGItems->button(maClavier)->click();
            d->EditNom->setText("V");
            d->EditUnite->setText("mL");
            d->EditSignif->setText("volume");
            d->EditMax->setText(c.texte);
        });
        const Tmonde& x = form->Graphe->mondeX;
        EXPECT_EQ(form->ModeAcq, maClavier);
        EXPECT_EQ(x.maxi, c.maxi) << c.texte;
        // The axis starts at 0, which is why a negative maximum is turned into a positive one.
        EXPECT_EQ(x.mini, 0);
        EXPECT_EQ(x.nom, "V");
        EXPECT_EQ(x.unite, "mL");
        EXPECT_EQ(x.signif, "volume");
        EXPECT_EQ(form->LabelClavier->text(), "V (mL) =");
    }
    // In the keyboard mode the dialog shows the description in use, the maximum as it grew.
    form->Graphe->mondeX.maxi = 0.105;
    Ouvre([](TModeBeerDlg*) {}, false);
    EXPECT_EQ(vu.nom, "V");
    EXPECT_EQ(vu.unite, "mL");
    EXPECT_EQ(vu.signif, "volume");
    EXPECT_EQ(vu.maxi, "0,105");
    EXPECT_TRUE(vu.grandeur);
    EXPECT_EQ(vu.item, maClavier);
}

TEST_F(ModeBeer, ChangingTheModeClearsThePointsAndCancelKeepsThem) {
    TroisPoints();
    // Two determinations are pretended, without values, so that the mode change at the end has a
    // count to reset.
    form->NbreCalc = 2;
    // The click changes the dialog's own choice. The form's mode must change on OK, not before.
    Ouvre([](TModeBeerDlg* d) { d->ModeAcqRGItems->button(maClavier)->click(); }, false);
    EXPECT_EQ(form->ModeAcq, maIncrement);
    EXPECT_EQ(form->Graphe->nbrePoints, 3);
    EXPECT_EQ(Mesures(), (QStringList{"0 0,1", "1 0,2", "2 0,3"}));
    EXPECT_EQ(form->Graphe->mondeX.nom, "n");

    // OK on the same mode keeps them too, with the space-bar axis back.
    Ouvre([](TModeBeerDlg* d) { d->EditMax->setText("7"); });
    EXPECT_EQ(form->Graphe->nbrePoints, 3);
    // The typed 7 is ignored, since in the space-bar mode the maximum follows the number of
    // points: 3 points need one step of 16 and one more is kept ahead, so 32.
    EXPECT_EQ(form->Graphe->mondeX.maxi, 32);
    EXPECT_EQ(form->Graphe->mondeX.nom, "n");

    // Points numbered by the space bar have no typed abscissa, so they cannot be carried into the
    // keyboard mode: the series and its determinations are emptied together.
    Ouvre([](TModeBeerDlg* d) { d->ModeAcqRGItems->button(maClavier)->click(); });
    EXPECT_EQ(form->ModeAcq, maClavier);
    EXPECT_EQ(form->Graphe->nbrePoints, 0);
    EXPECT_EQ(form->NbreCalc, 0);
    EXPECT_TRUE(Mesures().isEmpty());
    EXPECT_EQ(Cellule(form->BeerMesureGrid, 0, 0), "c");
    EXPECT_TRUE(form->ClavierEdit->isVisible());
    // With no point left there is nothing to undo.
    EXPECT_FALSE(form->UndoBtn->isVisible());
}

TEST_F(ModeBeer, AMaximumTooLargeForTheAxisIsRefusedAndTheDialogStaysOpen) {
    // The dialog has its own Interactions, apart from the form's. The recording one takes its
    // place so that the refusal is noted in temoin instead of opening a message box that would
    // wait for a click.
    ModeBeerDlg->Interactions = temoin.Objet;
    PasseEnClavier();
    const double maxi = form->Graphe->mondeX.maxi;
    bool ouvert = false;
    Dialogue(
        [&](TModeBeerDlg* d) {
            // The number itself fits in a double, but an axis five per cent wider would not: 1.05
            // * 1.75e308 is about 1.84e308, beyond the largest double, about 1.80e308.
            d->EditMax->setText("1.75e308");
            // OK is clicked from inside the function so that the dialog's visibility can be read
            // right after the refusal. Dialogue then leaves through Cancel.
            d->OKBtn->click();
            ouvert = d->isVisible();
        },
        false);
    // The real interactions are put back before the checks, so a failed one cannot leave the
    // recording object in the dialog.
    ModeBeerDlg->Interactions = InteractionsReelles();
    EXPECT_TRUE(ouvert);
    EXPECT_EQ(temoin.Messages, QStringList{"Nombre trop grand"});
    // A refused OK must write nothing, neither the maximum nor the mode.
    EXPECT_EQ(form->Graphe->mondeX.maxi, maxi);
    EXPECT_EQ(form->ModeAcq, maClavier);
}

} // namespace
