// The page information dialog as the user fills it in.
#include "export/Vexocst.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Types the text key by key, as the keyboard would.
void Tape(QLineEdit* edit, const QString& texte) {
    // Each event goes straight to the edit, so the dialog needs neither to be shown nor to have
    // focus. The key code is 0 because QLineEdit inserts the text the event carries.
    for (QChar c : texte) {
        QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &appui);
    }
}

// GoogleTest builds a new fixture for each test, so every test starts with its own untouched
// dialog.
class PageCourante : public ::testing::Test {
protected:
    TConstanteDlg dlg;

    // Fills only the two fields that decide avecConstante; the unit, meaning and comment edits
    // keep what they had.
    void Remplit(const QString& symbole, const QString& valeur) {
        dlg.NomConstEdit->setText(symbole);
        dlg.ValeurConstEdit->setText(valeur);
    }

    // Opens the dialog modally and presses a button once it shows.
    int Valide(QPushButton* bouton) {
        // The click must be queued before exec(), which blocks until the dialog closes. The zero
        // timer fires once exec() runs its event loop; a button that did not close the dialog
        // would leave the test waiting.
        QTimer::singleShot(0, bouton, &QPushButton::click);
        return dlg.exec();
    }
};

TEST_F(PageCourante, TextesEtPolicesAffiches) {
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Renseignements sur la page courante"));
    EXPECT_EQ(dlg.GroupBox2->title(), QStringLiteral("Paramètre"));
    EXPECT_EQ(dlg.GroupBox1->title(), QStringLiteral("Commentaire"));
    EXPECT_EQ(dlg.NewPageCB->title(), QStringLiteral("Données vers Kurvana"));
    // The member names do not follow the captions: UniteL1 shows "Symbole" and Label1 shows
    // "Unité", so the order of this list matters.
    const QStringList etiquettes = {dlg.UniteL1->text(), dlg.Label1->text(), dlg.Label3->text(),
                                    dlg.Label2->text()};
    EXPECT_EQ(etiquettes, (QStringList{"Symbole", "Unité", "Signification", "Valeur"}));
    EXPECT_EQ(dlg.NewPageCBItems->button(0)->text(), QStringLiteral("Nouveau fichier"));
    EXPECT_EQ(dlg.NewPageCBItems->button(1)->text(), QStringLiteral("Nouvelle page"));
    // family() gives the family that was requested, so these checks hold even where the font is
    // not installed.
    EXPECT_EQ(dlg.font().family(), QStringLiteral("Calibri"));
    for (QLineEdit* edit :
         {dlg.NomConstEdit, dlg.UniteConstEdit, dlg.SignifConstEdit, dlg.ValeurConstEdit})
        EXPECT_EQ(edit->font().family(), QStringLiteral("Kurvana"));
    EXPECT_TRUE(dlg.OKBtn->isDefault());
}

TEST_F(PageCourante, EtatDeDepart) {
    for (QLineEdit* edit : {dlg.NomConstEdit, dlg.UniteConstEdit, dlg.SignifConstEdit,
                            dlg.ValeurConstEdit, dlg.EditComm})
        EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_FALSE(dlg.avecConstante);
    EXPECT_EQ(dlg.NewPageCBItemIndex(), TConstanteDlg::ItemNouveauFichier);
}

TEST_F(PageCourante, SymboleEtUniteLimitesALaFrappe) {
    Tape(dlg.NomConstEdit, QStringLiteral("ABCDEFGHIJ"));
    Tape(dlg.UniteConstEdit, QStringLiteral("mmol par litre et par s"));
    Tape(dlg.SignifConstEdit, QString(60, 'x'));
    // Ten letters were typed and the last two dropped, a limit of 8. The unit stops at 20 of its
    // 23 characters, while the meaning takes all 60.
    EXPECT_EQ(dlg.NomConstEdit->text(), QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(dlg.UniteConstEdit->text(), QStringLiteral("mmol par litre et pa"));
    EXPECT_EQ(dlg.SignifConstEdit->text().size(), 60);
}

struct CasValidation {
    const char* symbole;
    const char* valeur;
    bool avecConstante;
};

class ValidationDeLaPage : public PageCourante,
                           public ::testing::WithParamInterface<CasValidation> {};

TEST_P(ValidationDeLaPage, OkDefinitLaConstanteEtLaisseTransferer) {
    // Starts from the opposite of the expected flag, so the test passes only if OK really writes
    // it, in both directions.
    dlg.avecConstante = !GetParam().avecConstante;
    Remplit(QString::fromUtf8(GetParam().symbole), QString::fromUtf8(GetParam().valeur));
    // OK closes the dialog even when the value is no number: "abc" is accepted too, and only the
    // flag tells that there is no constant.
    EXPECT_EQ(Valide(dlg.OKBtn), QDialog::Accepted);
    EXPECT_EQ(dlg.avecConstante, GetParam().avecConstante);
    EXPECT_EQ(dlg.InfoPage().Valeur, QString::fromUtf8(GetParam().valeur)); // as typed
}

// A constant needs both a symbol and a numeric value. Comma and point both serve as decimal
// separator, and a negative value counts; "25" without a symbol does not.
INSTANTIATE_TEST_SUITE_P(
    Cas, ValidationDeLaPage,
    ::testing::Values(CasValidation{"T", "25", true}, CasValidation{"T", "25,5", true},
                      CasValidation{"T", "-0.5", true}, CasValidation{"", "25", false},
                      CasValidation{"T", "abc", false}, CasValidation{"T", "", false}));

TEST_F(PageCourante, AnnulerGardeLesTextesEtLaDerniereValidation) {
    Remplit(QStringLiteral("T"), QStringLiteral("25"));
    Valide(dlg.OKBtn);
    ASSERT_TRUE(dlg.avecConstante);
    // Evaluated afresh, an empty symbol and "abc" would clear the flag. It stays true below, which
    // shows that Cancel leaves the result of the last OK alone, while InfoPage() reads the edits
    // as they stand.
    Remplit(QString(), QStringLiteral("abc"));
    dlg.EditComm->setText(QStringLiteral("nouveau"));
    EXPECT_EQ(Valide(dlg.CancelBtn), QDialog::Rejected);
    EXPECT_TRUE(dlg.avecConstante);
    const TInfoPage page = dlg.InfoPage();
    EXPECT_EQ(page.Symbole, QString());
    EXPECT_EQ(page.Valeur, QStringLiteral("abc"));
    EXPECT_EQ(page.Commentaire, QStringLiteral("nouveau"));
}

TEST_F(PageCourante, ChoixNouvellePageModifiable) {
    dlg.SetNewPageCBItemIndex(TConstanteDlg::ItemNouvellePage);
    EXPECT_TRUE(dlg.NewPageCBItems->button(1)->isChecked());
    // Clicking one button must uncheck the other, and the index is read back from the buttons, not
    // just from the last value set.
    dlg.NewPageCBItems->button(0)->click();
    EXPECT_EQ(dlg.NewPageCBItemIndex(), TConstanteDlg::ItemNouveauFichier);
}

} // namespace
