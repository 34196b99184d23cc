// The Beer-Lambert window without an instrument: its controls, hints, settings, the blinking of an
// unsent wavelength, the typed-value checks, the capacity and the close-time question. The port
// stays closed, so every reading fails at once.
#include "VexobeerFixture.h"
#include "modes/beer/VexobeerCalcul.h"
#include "platform/HintWatcher.h"
#include "plot/PaintBox.h"
#include "support/Accessibilite.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScreen>

namespace {

// Works on the form with the port closed. Tests that need stored settings write them with
// EcritBeer and then call NouvelleFenetre, since a window takes its settings when it is created.
class BeerFenetre : public BeerTest {
protected:
    // The file is loaded before it is saved again, so other sections and the keys not given here
    // keep their values.
    void EcritBeer(const QList<std::pair<const char*, const char*>>& cles) {
        IniFile reglages;
        reglages.load(SettingsFile);
        for (const auto& [cle, valeur] : cles)
            reglages.writeString("Beer", cle, valeur);
        reglages.save(SettingsFile);
    }

    // A new window reading the settings file as it stands.
    void NouvelleFenetre() {
        TearDown();
        OuvreFenetre();
    }
};

TEST_F(BeerFenetre, ANewWindowIsInTheSpaceBarModeWithItsNumberedAxis) {
    EXPECT_EQ(form->windowTitle(), "Loi de Beer-Lambert avec Rivorid V.exoPC");
    EXPECT_EQ(form->Label2->text(), "Lambda (nm)");
    EXPECT_EQ(form->LambdaSE->value(), 500);
    // The bounds come from the spectrometer object, so the box cannot offer a wavelength outside
    // its range.
    EXPECT_EQ(form->LambdaSE->minimum(), Spectro->MiniLambda);
    EXPECT_EQ(form->LambdaSE->maximum(), Spectro->MaxiLambda);
    EXPECT_EQ(form->BeerCalcCB->text(), "Calcul de concentration inconnue");
    EXPECT_FALSE(form->BeerCalcCB->isChecked());
    EXPECT_EQ(form->ModeAcq, maIncrement);
    // An empty series counts as saved.
    EXPECT_TRUE(form->DejaSauve);
    // Zero means that there is no slope yet, the same value PenteBeer gives when no point
    // qualifies.
    EXPECT_EQ(form->pente, 0);

    EXPECT_TRUE(form->MajBtn->isVisible());
    EXPECT_TRUE(form->EnregistreBtn->isVisible());
    EXPECT_TRUE(form->EnregistreBtn->isEnabled());
    EXPECT_EQ(form->EnregistreBtn->text(), "Enregistrer");
    // The list names its element type because the controls have different classes, from which no
    // common pointer type could be deduced.
    for (QWidget* cache :
         std::initializer_list<QWidget*>{form->ClavierEdit, form->LabelClavier, form->beerCalcGrid,
                                         form->ResetBtn, form->SaveBtn, form->UndoBtn})
        EXPECT_FALSE(cache->isVisible()) << cache->metaObject()->className();

    const Tmonde& x = form->Graphe->mondeX;
    EXPECT_EQ(x.nom, "n");
    EXPECT_EQ(x.signif, "numéro");
    EXPECT_EQ(x.unite, "");
    EXPECT_EQ(x.mini, 0);
    // This is MaxiNumeros(0): one step of 16 is shown before the first point arrives.
    EXPECT_EQ(x.maxi, 16);
    EXPECT_EQ(form->Graphe->mondeY.nom, "A");
    EXPECT_EQ(form->Graphe->mondeY.signif, "Absorbance");
    EXPECT_EQ(form->Graphe->mondeY.maxi, 1);
    EXPECT_EQ(form->Graphe->Trace, tPoint);
    EXPECT_EQ(Cellule(form->BeerMesureGrid, 0, 0), "n");
    EXPECT_EQ(Cellule(form->BeerMesureGrid, 0, 1), "A");
    EXPECT_EQ(form->BeerMesureGrid->columnCount(), 2);
    EXPECT_EQ(form->beerCalcGrid->columnCount(), 2);
    EXPECT_GE(form->BeerMesureGrid->rowCount(), 8);

    const QSize ecran = QApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(form->maximumSize(), ecran - QSize(20, 20));
}

// What a screen reader gets walking the window, in both modes: every control named, every text
// shown said, every hint heard, the wavelength and the plot in words.
TEST_F(BeerFenetre, AScreenReaderGetsEveryNameValueAndDescription) {
    // The space-bar mode comes first because PasseEnClavier changes the form for good: after the
    // loop it is in the keyboard mode, which the checks below rely on.
    for (bool clavier : {false, true}) {
        if (clavier)
            PasseEnClavier();
        EXPECT_EQ(ControlesSansNom(form), QStringList()) << clavier;
        EXPECT_EQ(TextesCaches(form), QStringList()) << clavier;
        EXPECT_EQ(IndicesNonDits(form), QStringList()) << clavier;
        EXPECT_EQ(NomAccessible(form->LambdaSE) + " " + ValeurAccessible(form->LambdaSE),
                  "Lambda (nm) 500");
        EXPECT_EQ(NomAccessible(form->Oscillo) + " : " + DescriptionAccessible(form->Oscillo),
                  "Graphe : Aucun point");
        EXPECT_EQ(CelluleAccessible(form->BeerMesureGrid, 0, 1), "A");
    }
    EXPECT_EQ(NomAccessible(form->ClavierEdit), "c (mol/L) =");
    EXPECT_EQ(CelluleAccessible(form->BeerMesureGrid, 0, 0), "c");
    EXPECT_EQ(CelluleAccessible(form->BeerMesureGrid, 1, 0), "mol/L");
}

TEST_F(BeerFenetre, ToolButtonsCarryCaptionsHintsAndSpokenNames) {
    // A hint is split at the bar: the short text before it, the long one after it. With
    // "|Impression du graphe" there is a long text alone; a hint without a bar, like the one of
    // EnregistreBtn, serves whole as the long text. The long text is what a screen reader gives as
    // the description.
    const struct {
        QWidget* controle;
        const char* texte;
        const char* hint;
        const char* nom;
    } cas[] = {
        {form->SaveBtn, "Sauver", "", "Sauver"},
        {form->ModeBtn0, "Mode", "|Choix du mode : Beer, A(x), A seul", "Mode"},
        {form->MajBtn, "MàJ", "|Si clignotant, cliquer pour régler la longueur d'onde du spectro",
         "MàJ"},
        {form->ZeroBtn, "Zero/Blanc", "|Mettre la cuve avec le solvant puis cliquer ici",
         "Zero/Blanc"},
        {form->EnregistreBtn, "Enregistrer", "Cliquer pour enregistrer un point", "Enregistrer"},
        {form->ResetBtn, "RàZ", "|Remise à zéro de l'acquisition", "RàZ"},
        {form->UndoBtn, "Défaire", "|Suppression de la dernière acquisition", "Défaire"},
        {form->PrintBtn0, "Imprimer", "|Impression du graphe", "Imprimer"},
        {form->ExitBtn0, "Quitter", "", "Quitter"},
    };
    for (const auto& c : cas) {
        const auto* bouton = qobject_cast<QToolButton*>(c.controle);
        // The table holds plain widgets, so the cast is checked before text() is called on the
        // result.
        ASSERT_NE(bouton, nullptr);
        EXPECT_EQ(bouton->text(), QString::fromUtf8(c.texte));
        EXPECT_EQ(bouton->property("hint").toString(), QString::fromUtf8(c.hint)) << c.texte;
        EXPECT_EQ(NomAccessible(c.controle), QString::fromUtf8(c.nom)) << c.texte;
        EXPECT_EQ(DescriptionAccessible(c.controle),
                  HintWatcher::longHint(QString::fromUtf8(c.hint)))
            << c.texte;
    }
    EXPECT_EQ(ControlesSansNom(form), QStringList());
    TBeerForm neuve; // never activated: its keyboard box has the typed quantity's name already
    EXPECT_EQ(ControlesSansNom(&neuve), QStringList());
    EXPECT_EQ(NomsDifferents({{neuve.ClavierEdit, "c (mol/L) ="}}), QStringList());
    EXPECT_EQ(form->LambdaSE->property("hint").toString(),
              "Longueur d'onde|Indiquer la longueur d'onde en nm");
    EXPECT_EQ(form->LambdaSE->toolTip(), "Longueur d'onde");
    EXPECT_EQ(form->LambdaSE->accessibleName(), "Lambda (nm)");
    EXPECT_EQ(DescriptionAccessible(form->LambdaSE), "Indiquer la longueur d'onde en nm");
    EXPECT_EQ(form->beerCalcGrid->property("hint").toString(),
              "|Valeurs déterminées à partir de la loi de Beer-Lambert");
    QStringList items;
    // A star marks the checked entry, so one comparison covers the texts, their order and the
    // default destination.
    for (QAction* item : form->SavePopupMenu->actions())
        items << item->text() + (item->isChecked() ? "*" : "");
    EXPECT_EQ(items, (QStringList{"vers Kurvana*", "vers presse papiers", "vers fichier"}));
}

TEST_F(BeerFenetre, TheBeerSectionGivesTheModeAndTheTypedQuantity) {
    EcritBeer(
        {{"Mode", "1"}, {"Maxi", "0,25"}, {"NomX", "V"}, {"SignifX", "volume"}, {"UniteX", "mL"}});
    NouvelleFenetre();
    EXPECT_EQ(form->ModeAcq, maClavier);
    const Tmonde& x = form->Graphe->mondeX;
    EXPECT_EQ(x.maxi, 0.25);
    EXPECT_EQ(x.nom, "V");
    EXPECT_EQ(x.signif, "volume");
    EXPECT_EQ(x.unite, "mL");
    EXPECT_TRUE(form->ClavierEdit->isVisible());
    EXPECT_EQ(form->LabelClavier->text(), "V (mL) =");
    EXPECT_EQ(form->ClavierEdit->accessibleName(), "V (mL) =");
    EXPECT_EQ(form->ClavierEdit->property("hint").toString(),
              "Taper la valeur de V. Valider pour lire l'absorbance");
    // The same button has two roles: it records a point in the space-bar mode and determines an
    // unknown concentration in the keyboard mode, so its text, hint and spoken name have to change
    // together.
    EXPECT_EQ(form->EnregistreBtn->text(), "C = ?");
    EXPECT_EQ(form->EnregistreBtn->property("hint").toString(),
              "Cliquer pour déterminer une concentration inconnue");
    EXPECT_EQ(NomAccessible(form->EnregistreBtn), "C = ?");
    EXPECT_EQ(DescriptionAccessible(form->EnregistreBtn),
              "Cliquer pour déterminer une concentration inconnue");
    EXPECT_EQ(DescriptionAccessible(form->ClavierEdit),
              "Taper la valeur de V. Valider pour lire l'absorbance");
    // A determination divides an absorbance by the slope. A new window has no points and so no
    // slope, and the button stays out of reach.
    EXPECT_FALSE(form->EnregistreBtn->isVisible());
    EXPECT_FALSE(form->EnregistreBtn->isEnabled());
    EXPECT_EQ(Cellule(form->BeerMesureGrid, 0, 0), "V");
    EXPECT_EQ(Cellule(form->BeerMesureGrid, 1, 0), "mL");

    // Other stored modes are the space-bar mode; a maximum that would empty the axis is 1.
    const struct {
        const char* mode;
        const char* maxi;
    } autres[] = {{"2", "0"}, {"-1", "-3"}, {"x", "beaucoup"}};
    // Each case is read twice. Under an unusable mode the window numbers its points, with a
    // maximum of 16 whatever the file says; under mode 1 the stored maximum is used, and an
    // unusable one becomes 1.
    for (const auto& c : autres) {
        EcritBeer({{"Mode", c.mode}, {"Maxi", c.maxi}});
        NouvelleFenetre();
        EXPECT_EQ(form->ModeAcq, maIncrement) << c.mode;
        EXPECT_EQ(form->Graphe->mondeX.maxi, 16) << c.mode;
        // Mode alone is rewritten: the maximum still in the file is the one from the case.
        EcritBeer({{"Mode", "1"}});
        NouvelleFenetre();
        EXPECT_EQ(form->Graphe->mondeX.maxi, 1) << c.maxi;
    }
}

TEST_F(BeerFenetre, ClosingWritesTheModeAndOnlyAKeyboardDescription) {
    // A stored keyboard name that the close below must not replace by "n", the name of the
    // numbered axis.
    EcritBeer({{"NomX", "V"}});
    NouvelleFenetre();
    form->close();
    IniFile reglages;
    reglages.load(SettingsFile);
    EXPECT_EQ(reglages.readString("Beer", "Mode", ""), "0");
    EXPECT_EQ(reglages.readString("Beer", "NomX", ""), "V");
    // The key was absent before and must stay so: writing the numbered axis's 16 here would later
    // turn up as a keyboard maximum.
    EXPECT_FALSE(reglages.valueExists("Beer", "Maxi"));
    EXPECT_EQ(FormMain->AcquisitionEnCours, mNone);

    // The mode and the axis are set directly, without the dialog, to check what closing alone
    // writes.
    form->ModeAcq = maClavier;
    form->Graphe->mondeX.nom = "c";
    form->Graphe->mondeX.unite = "mol/L";
    form->Graphe->mondeX.signif = "concentration";
    form->Graphe->mondeX.maxi = 0.105;
    form->show();
    form->close();
    // reglages is a copy in memory from the first close, so the file has to be loaded again to see
    // what the second one wrote.
    reglages.load(SettingsFile);
    EXPECT_EQ(reglages.readString("Beer", "Mode", ""), "1");
    EXPECT_EQ(reglages.readString("Beer", "Maxi", ""), "0,105");
    EXPECT_EQ(reglages.readString("Beer", "NomX", ""), "c");
    EXPECT_EQ(reglages.readString("Beer", "SignifX", ""), "concentration");
    EXPECT_EQ(reglages.readString("Beer", "UniteX", ""), "mol/L");
    NouvelleFenetre();
    EXPECT_EQ(form->ModeAcq, maClavier);
    // The maximum comes back as exactly the same double after being written as "0,105".
    EXPECT_EQ(form->Graphe->mondeX.maxi, 0.105);
}

TEST_F(BeerFenetre, AChangedWavelengthBlinksUntilSent) {
    // The value shown at creation can be sent as it is; without an instrument the move fails at
    // once.
    form->MajBtn->click();
    ASSERT_TRUE(Lecture());
    EXPECT_EQ(form->Hlambda, 0);
    EXPECT_FALSE(form->MajBtn->isVisible());
    EXPECT_FALSE(form->Timer->isActive());
    form->LambdaSE->setValue(510);
    EXPECT_TRUE(form->MajBtn->isVisible());
    EXPECT_TRUE(form->Timer->isActive());
    EXPECT_EQ(form->Timer->interval(), 1000);
    EXPECT_FALSE(form->MajBtn->icon().isNull());
    form->TimerTimer();
    EXPECT_TRUE(form->MajBtn->icon().isNull());
    form->TimerTimer();
    EXPECT_FALSE(form->MajBtn->icon().isNull());
    EXPECT_TRUE(form->MajBtn->isVisible());
}

TEST_F(BeerFenetre, TheSpaceBarActsOnAFocusedButtonAndRecordsEverywhereElse) {
    // With a full series, an attempt to record shows itself by a message and needs no instrument.
    // The message tells whether the space went to the focused box or to the series.
    form->Graphe->nbrePoints = CapaciteBeer;
    form->BeerCalcCB->setFocus();
    Tape(form->BeerCalcCB, Qt::Key_Space, " ");
    EXPECT_TRUE(temoin.Messages.isEmpty()) << "the box, not the series, took the space";
    Tape(form->BeerMesureGrid, Qt::Key_Space, " ");
    EXPECT_EQ(temoin.Messages, QStringList{"Pas plus de 1025 points par série"});
}

TEST_F(BeerFenetre, TheMainWindowOpensItAndClosingGivesTheInstrumentBack) {
    // SetUp left the form open, so it is hidden first to show that the main window's button is
    // what opens it.
    form->hide();
    FormMain->BeerBtnClick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(FormMain->AcquisitionEnCours, mBeer);
    // isHidden() tells whether the button itself was hidden, whereas isVisible() would also be
    // false if the main window were not on screen.
    EXPECT_TRUE(FormMain->CinetiqueBtn->isHidden());
    EXPECT_FALSE(FormMain->BeerBtn->isHidden());
    form->ExitBtn0->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(FormMain->AcquisitionEnCours, mNone);
    EXPECT_FALSE(FormMain->CinetiqueBtn->isHidden());
}

TEST_F(BeerFenetre, ActivationStartsAfreshAndPrintingAsksFirst) {
    PasseEnClavier();
    form->ClavierEdit->setText("0,0");
    // The activation event is sent by hand, so the result does not depend on the desktop giving
    // the window the focus.
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(form, &activation);
    EXPECT_EQ(form->ClavierEdit->text(), "");

    // The question goes to temoin, so the test can check it without a real message box.
    form->PrintBtn0->click();
    EXPECT_EQ(temoin.Questions, QStringList{"Impression ?"});
}

// Without a line, each reading says why it recorded nothing, in one line.
TEST_F(BeerFenetre, AFailedReadingRecordsNothingAndSaysWhy) {
    Tape(form->LambdaSE, Qt::Key_Space, " ");
    ASSERT_TRUE(Lecture());
    Enregistre();
    EXPECT_EQ(form->Graphe->nbrePoints, 0);
    EXPECT_EQ(temoin.Messages,
              QStringList(2, "Le spectro ne répond plus : la liaison série est coupée."));
    EXPECT_EQ(form->LambdaSE->value(), 500);
}

TEST_F(BeerFenetre, ATypedTextThatIsNotANumberIsRefusedBeforeAnyReading) {
    PasseEnClavier();
    TapeValeur("0,0x");
    EXPECT_EQ(temoin.Messages, QStringList{"Nombre mal écrit"});
    // NaN stands for "no typed value waiting", so a refused text cannot be used as the abscissa of
    // a later reading.
    EXPECT_TRUE(std::isnan(form->valeurClavier));
    EXPECT_EQ(form->ClavierEdit->text(), "");
    EXPECT_EQ(form->Graphe->nbrePoints, 0);
    EXPECT_TRUE(temoin.Questions.isEmpty());
}

TEST_F(BeerFenetre, ANumberTooLargeForTheAxisIsRefusedBeforeAnyReading) {
    PasseEnClavier();
    const double maxi = form->Graphe->mondeX.maxi;
    // Widened by five per cent, the first two would overflow a double. The third would not, but it
    // lies above the largest value kept: 1e300 is accepted and 1e301 is not.
    for (const char* texte : {"1.75e308", "-1,75e308", "1e301"}) {
        temoin.Messages.clear();
        // A question would be answered yes, so the refusal has to come before it: nobody can
        // confirm such a number.
        temoin.Accepte = true;
        TapeValeur(texte);
        EXPECT_EQ(temoin.Messages, QStringList{"Nombre trop grand"}) << texte;
        EXPECT_TRUE(temoin.Questions.isEmpty()) << texte;
        EXPECT_EQ(form->ClavierEdit->text(), "");
        EXPECT_EQ(form->Graphe->nbrePoints, 0);
        EXPECT_EQ(form->Graphe->mondeX.maxi, maxi);
    }
}

TEST_F(BeerFenetre, ANegativeOrTooLargeValueAsksFirstAndNoRecordsNothing) {
    PasseEnClavier();
    const struct {
        const char* texte;
        const char* question;
    } cas[] = {{"0,25", "0,25 positive ; maxi=0,1\r\n    Vous confirmez ?"},
               {"-0.01", "-0,01 positive ; maxi=0,1\r\n    Vous confirmez ?"}};
    // Nothing has set Accepte yet, so the questions are answered no, and the form must be as it
    // was before the value was typed.
    for (const auto& c : cas) {
        temoin.Questions.clear();
        TapeValeur(c.texte);
        EXPECT_EQ(temoin.Questions, QStringList{QString::fromUtf8(c.question)});
        // The text stays in the box so that it can be corrected, whereas a text refused as badly
        // written or too large is cleared.
        EXPECT_EQ(form->ClavierEdit->text(), c.texte);
        EXPECT_EQ(form->Graphe->nbrePoints, 0);
        EXPECT_EQ(form->Graphe->mondeX.maxi, 0.1);
    }
    temoin.Accepte = true;
    TapeValeur("0,25");
    // A confirmed value widens the axis to 1.05 * 0.25 = 0.2625, which leaves a margin beyond the
    // point. This happens although the reading then fails on the closed port.
    EXPECT_DOUBLE_EQ(form->Graphe->mondeX.maxi, 1.05 * 0.25);
}

TEST_F(BeerFenetre, AFullSeriesRefusesTheNextPointOrDeterminationWithAMessage) {
    // Setting the count alone is enough: the capacity is checked before a reading, so the missing
    // values are not needed.
    form->Graphe->nbrePoints = CapaciteBeer;
    Tape(form->LambdaSE, Qt::Key_Space, " ");
    EXPECT_EQ(temoin.Messages, QStringList{"Pas plus de 1025 points par série"});
    EXPECT_EQ(form->Graphe->nbrePoints, CapaciteBeer);

    temoin.Messages.clear();
    form->Graphe->nbrePoints = 0;
    PasseEnClavier();
    // Going to the keyboard mode empties the series, so the count has to be set again after it.
    form->Graphe->nbrePoints = CapaciteBeer;
    TapeValeur("0,05");
    EXPECT_EQ(temoin.Messages, QStringList{"Pas plus de 1025 points par série"});
    // The typed value is kept, so it need not be typed again once there is room.
    EXPECT_EQ(form->ClavierEdit->text(), "0,05");

    temoin.Messages.clear();
    // A slope set by hand makes a determination possible without calibration points.
    // Determinations have a limit of their own, counted by NbreCalc and with its own message.
    form->pente = 12;
    form->NbreCalc = CapaciteBeer;
    // The handler is called directly, so the test does not depend on the button being visible or
    // enabled.
    form->EnregistreBtnClick();
    EXPECT_EQ(temoin.Messages, QStringList{"Pas plus de 1025 concentrations déterminées"});
    EXPECT_EQ(form->NbreCalc, CapaciteBeer);
}

} // namespace
