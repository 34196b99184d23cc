// The macros the analysis program runs on this program's DDE server.
#include "export/Macro.h"

#include "FenetresDde.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Macro lines go through ExecuteMacro in one set of tests and through the parser AnalyseMacro in
// another. The first set compares three results: the returned verdict, the boxes collected in
// temoin, and whether the data request flag was raised. Focus tests then change the acquisition
// mode to see which window becomes active, or which message appears when none can. The last tests
// cover a freshly built server form and the shortening of long macros for display.
struct CasMacro {
    QStringList lignes;
    bool accepte;
    const char* message; // "" when none
    bool appelKurvana;
};

// WithParamInterface supplies only the parameter, because FenetresDde already brings the test
// fixture; deriving from TestWithParam as well would give two Test bases.
class Macro : public FenetresDde, public ::testing::WithParamInterface<CasMacro> {};

// The main window has to be visible first: FOCUS and GETDATA fail with a syntax message when the
// target window is hidden.
TEST_P(Macro, ReponseMessageEtDemandeDeDonnees) {
    FormMain->show();
    const CasMacro& cas = GetParam();
    EXPECT_EQ(FormDDE->ExecuteMacro(cas.lignes), cas.accepte);
    // An empty message must become an empty list, not a list holding one empty string, since the
    // latter would mean that a blank box was shown.
    const QStringList attendus =
        *cas.message ? QStringList{QString::fromUtf8(cas.message)} : QStringList{};
    EXPECT_EQ(temoin.Messages, attendus);
    EXPECT_EQ(FormMain->AppelKurvana, cas.appelKurvana);
}

// Names are compared without regard to case but are not trimmed, so " FOCUS" is unknown. A missing
// closing parenthesis is tolerated. A list of two lines is refused before either one runs, which
// is why GETDATA in second place leaves the flag down, and an empty list gets the same answer.
INSTANTIATE_TEST_SUITE_P(
    Macros, Macro,
    ::testing::Values(
        CasMacro{{"CONFIG|LOAD"}, true, "", false}, CasMacro{{"config|save"}, true, "", false},
        CasMacro{{"CONFIG|LOAD(abc)"}, true, "", false}, CasMacro{{"focus(x)"}, true, "", false},
        CasMacro{{"FOCUS(x"}, true, "", false}, CasMacro{{"GETDATA()"}, true, "", true},
        CasMacro{{"GetData"}, true, "", true},
        CasMacro{{"FOCUS", "GETDATA"}, false, "Un message à la fois SVP", false},
        CasMacro{{}, false, "Un message à la fois SVP", false},
        CasMacro{{"PRINT(1)"}, false, "Fonction inconnue : PRINT(1)", false},
        CasMacro{{" FOCUS"}, false, "Fonction inconnue :  FOCUS", false},
        CasMacro{{"(FOCUS)"}, false, "Fonction inconnue : (FOCUS)", false},
        CasMacro{{QStringLiteral("FOCUS(") + QString(1 << 20, 'x')}, true, "", false}));

// The box shows at most the first 200 characters of a macro, "…" telling that more followed.
TEST_F(FenetresDde, LaBoiteDUneMacroTresLongueNeMontreQueSesDebut) {
    // The 5 letters of PRINT and 195 of the x's fill the 200 places. The second macro is exactly
    // 200 long and so is quoted without an ellipsis.
    const QString macro = QStringLiteral("PRINT") + QString(1 << 20, 'x');
    EXPECT_FALSE(FormDDE->ExecuteMacro({macro}));
    EXPECT_FALSE(FormDDE->ExecuteMacro({QString(200, 'y')}));
    EXPECT_EQ(temoin.Messages,
              QStringList(
                  {QStringLiteral("Fonction inconnue : PRINT") + QString(195, 'x') + QChar(0x2026),
                   QStringLiteral("Fonction inconnue : ") + QString(200, 'y')}));
}

struct CasAnalyse {
    const char* ligne;
    const char* fonction;
    const char* parametre;
};

class AnalyseDeMacro : public ::testing::TestWithParam<CasAnalyse> {};

TEST_P(AnalyseDeMacro, FonctionAvantLaParentheseParametreEntreLesDeux) {
    const QString ligne = QString::fromUtf8(GetParam().ligne);
    const TMacro macro = AnalyseMacro(ligne);
    EXPECT_EQ(macro.Fonction.toString(), QString::fromUtf8(GetParam().fonction));
    EXPECT_EQ(macro.Parametre.toString(), QString::fromUtf8(GetParam().parametre));
}

// The parameter runs from the first opening parenthesis to the first closing one: "f(a(b)c)" gives
// "a(b". In "a)b(c)" the first closing one comes before the opening one, so the parameter is empty
// while the function is still "a)b".
INSTANTIATE_TEST_SUITE_P(Lignes, AnalyseDeMacro,
                         ::testing::Values(CasAnalyse{"FOCUS", "FOCUS", ""},
                                           CasAnalyse{"CONFIG|LOAD(abc)", "CONFIG|LOAD", "abc"},
                                           CasAnalyse{"GETDATA()", "GETDATA", ""},
                                           CasAnalyse{"FOCUS(x", "FOCUS", ""},
                                           CasAnalyse{"a)b(c)", "a)b", ""},
                                           CasAnalyse{"f(a(b)c)", "f", "a(b"},
                                           CasAnalyse{"", "", ""}));

TEST_F(FenetresDde, FocusVaALaFenetreDuModeEnCours) {
    FormMain->show();
    // Both windows are visible, so the mode alone decides which of them gets the focus.
    cinetique->show();
    FormMain->AcquisitionEnCours = mCinetique;
    ASSERT_TRUE(FormDDE->ExecuteMacro({QStringLiteral("FOCUS")}));
    // Activation arrives as an event; without this call activeWindow() could still report the
    // previous window.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), cinetique.get());
    FormMain->AcquisitionEnCours = mNone;
    ASSERT_TRUE(FormDDE->ExecuteMacro({QStringLiteral("GETDATA")}));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), FormMain);
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

TEST_F(FenetresDde, FenetreQuiNePeutPrendreLeFocusDonneLaSyntaxe) {
    const QString syntaxe = QStringLiteral("Syntaxe Macro DDE : Fonction(Paramètre)");
    FormMain->show();
    FormMain->AcquisitionEnCours = mCinetique; // its window is hidden
    EXPECT_FALSE(FormDDE->ExecuteMacro({QStringLiteral("FOCUS")}));
    FormMain->AcquisitionEnCours = mBeer; // no window at all
    EXPECT_FALSE(FormDDE->ExecuteMacro({QStringLiteral("GETDATA")}));
    EXPECT_TRUE(FormMain->AppelKurvana); // asked before the focus failed
    // Each failed call adds one box. The text is the syntax reminder although both macros are well
    // formed, so it also serves for a focus that could not be given.
    EXPECT_EQ(temoin.Messages, QStringList({syntaxe, syntaxe}));
}

TEST(FormDDE, FenetreCacheeEtNomDeServiceDuProgramme) {
    TFormDDE dde;
    EXPECT_EQ(dde.windowTitle(), QStringLiteral("Acquisition"));
    EXPECT_FALSE(dde.isVisible());
    EXPECT_EQ(TFormDDE::NomServiceDde(), QStringLiteral("tests_export"));
    EXPECT_EQ(dde.ServiceApplication, QStringLiteral("kurvana")); // found on PATH
}

// The cut counts characters: one outside the basic plane at the 200th place stays whole.
TEST(ExtraitMacro, KeepsWholeCharacters) {
    const QString smiley = QString::fromUcs4(U"\U0001F600");
    // The smiley takes two QChar units, so 199 x's plus the smiley are 201 units but 200
    // characters, and fit whole. A further "z" makes 201 characters and is replaced by the
    // ellipsis. After 200 x's the smiley itself is the 201st character and is dropped entirely,
    // never split.
    const struct {
        QString ligne;
        QString extrait;
    } cas[] = {
        {QString(199, 'x') + smiley + "z", QString(199, 'x') + smiley + QChar(0x2026)},
        {QString(199, 'x') + smiley, QString(199, 'x') + smiley},
        {QString(200, 'x') + smiley, QString(200, 'x') + QChar(0x2026)},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ExtraitMacro(c.ligne), c.extrait);
}

} // namespace
