// The macros the analysis program runs on this program's DDE server.
#include "FenetresDde.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

struct CasMacro {
    QStringList lignes;
    bool accepte;
    const char* message; // "" when none
    bool appelKurvana;
};

class Macro : public FenetresDde, public ::testing::WithParamInterface<CasMacro> {};

TEST_P(Macro, ReponseMessageEtDemandeDeDonnees) {
    FormMain->show();
    const CasMacro& cas = GetParam();
    EXPECT_EQ(FormDDE->ExecuteMacro(cas.lignes), cas.accepte);
    const QStringList attendus =
        *cas.message ? QStringList{QString::fromUtf8(cas.message)} : QStringList{};
    EXPECT_EQ(temoin.Messages, attendus);
    EXPECT_EQ(FormMain->AppelKurvana, cas.appelKurvana);
}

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
        CasMacro{{"(FOCUS)"}, false, "Fonction inconnue : (FOCUS)", false}));

TEST_F(FenetresDde, FocusVaALaFenetreDuModeEnCours) {
    FormMain->show();
    cinetique->show();
    FormMain->AcquisitionEnCours = mCinetique;
    ASSERT_TRUE(FormDDE->ExecuteMacro({QStringLiteral("FOCUS")}));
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
    EXPECT_EQ(temoin.Messages, QStringList({syntaxe, syntaxe}));
}

TEST(FormDDE, FenetreCacheeEtNomDeServiceDuProgramme) {
    TFormDDE dde;
    EXPECT_EQ(dde.windowTitle(), QStringLiteral("Acquisition"));
    EXPECT_FALSE(dde.isVisible());
    EXPECT_EQ(TFormDDE::NomServiceDde(), QStringLiteral("tests_export"));
    EXPECT_EQ(dde.ServiceApplication, QStringLiteral("kurvana")); // found on PATH
}

} // namespace
