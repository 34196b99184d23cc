// The text blocks handed to the analysis program through the clipboard.
#include "Graphes.h"
#include "export/VexoddeTextes.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Plots built in memory are turned into lists of lines by BlocSpectre and BlocCinetique and
// compared line by line with the expected text. Heading lines come first, then the points, then
// the constant and the markers when there are any. TexteLignes joins such a list into the text
// that is handed over, and DateHeureTexte formats the date according to the user's locale.
const QChar LambdaPolice = QChar(136); // λ in the analysis program's font

// Literals are read as UTF-8. Symbols that need a code of the other program's font cannot be
// written this way, so tests put "#" in their place and overwrite it afterwards.
QStringList Attendu(std::initializer_list<const char*> lignes) {
    QStringList texte;
    for (const char* ligne : lignes)
        texte << QString::fromUtf8(ligne);
    return texte;
}

// Titles start at index 1, like the curves they name.
std::unique_ptr<Tgraphe> DeuxEssais() {
    auto graphe = Spectre(2, {{500, {0.8, 0.4512}}, {501, {0.7985, 0.45}}});
    graphe->Titre[1] = QStringLiteral("Essai 1");
    graphe->Titre[2] = QStringLiteral("Essai 2");
    return graphe;
}

// Two curves are headed A1 and A2. The constant adds a blank line, then its symbol, unit and
// value; its meaning, "température", is left out. The value "25,5" keeps its comma because it is
// passed on as typed, while measured numbers are written with a point.
TEST(BlocSpectre, DeuxCourbesAvecConstanteLigneParLigne) {
    const TInfoPage page =
        Constante(QStringLiteral("θ"), QStringLiteral("°C"), QStringLiteral("température"),
                  QStringLiteral("25,5"), QStringLiteral("le commentaire"));
    QStringList attendu =
        Attendu({"/usr/bin/vexopc", "Spectre  20/12/2024 11:47:00", "le commentaire", "#\tA1\tA2",
                 "nm\t\t", "Longueur d'onde\tEssai 1\tEssai 2", "500\t0.8\t0.4512",
                 "501\t0.7985\t0.45", "", "#", "°C", "25,5"});
    attendu[3][0] = LambdaPolice;
    attendu[9] = QString(QChar(140)); // θ
    EXPECT_EQ(BlocSpectre(*DeuxEssais(), Contexte(page)), attendu);
}

// A single curve is headed A without a number. With no constant the block stops after the last
// point, but the comment keeps its line, empty, so that the following lines do not move up.
TEST(BlocSpectre, UneCourbeSansConstante) {
    auto graphe = Spectre(1, {{420, {0.5}}});
    graphe->Titre[1] = QStringLiteral("Échantillon");
    QStringList attendu = Attendu({"/usr/bin/vexopc", "Spectre  20/12/2024 11:47:00", "", "#\tA",
                                   "nm\t", "Longueur d'onde\tÉchantillon", "420\t0.5"});
    attendu[3][0] = LambdaPolice;
    EXPECT_EQ(BlocSpectre(*graphe, Contexte(SansConstante())), attendu);
}

TEST(BlocSpectre, SeulesLesLongueursDOndeMesureesDansLOrdreDesIndices) {
    auto graphe = Spectre(2, {{700, {0.1, NaN}}, {380, {0.3, 0.4}}});
    graphe->valeurX[600] = 600.5; // a stored wavelength is rounded, ties to even
    graphe->valeurX[601] = 601.5;
    graphe->valeurY[1][600] = 1;
    graphe->valeurY[1][601] = 2;
    const QStringList bloc = BlocSpectre(*graphe, Contexte(SansConstante()));
    EXPECT_EQ(bloc.mid(6), Attendu({"380\t0.3\t0.4", "600\t1\t0", "602\t2\t0", "700\t0.1\tNAN"}));
}

// Each character of the symbol is converted on its own: Δ to 150 and λ to 136. The plot has no
// points, which shows that the constant is written even then.
TEST(BlocSpectre, SymboleDeConstanteEnPoliceKurvanaSignificationNonTransmise) {
    const TInfoPage page = Constante(QStringLiteral("Δλ"), QStringLiteral("nm"),
                                     QStringLiteral("largeur"), QStringLiteral("2"));
    const QStringList bloc = BlocSpectre(*Spectre(1, {}), Contexte(page));
    const QStringList fin = {QString(), QString(QChar(150)) + QChar(136), QStringLiteral("nm"),
                             QStringLiteral("2")};
    EXPECT_EQ(bloc.mid(bloc.size() - 4), fin);
    EXPECT_FALSE(bloc.contains(QStringLiteral("largeur")));
}

// Markers follow the constant, under their own heading, each as its abscissa, a tab and its label.
// Very small values switch to exponent form: 0.0000012 becomes 1.2E-06.
TEST(BlocCinetique, PointsConstanteEtReperes) {
    auto graphe = Points({{0, 0.1}, {5, 0.125}, {12, 0.0000012}},
                         {{5, QStringLiteral("ajout")}, {12, QStringLiteral("fin")}});
    NommeAxes(*graphe, QStringLiteral("t"), QStringLiteral("s"), QStringLiteral("durée"));
    const TInfoPage page =
        Constante(QStringLiteral("c"), QStringLiteral("mol/L"), QStringLiteral("concentration"),
                  QStringLiteral("0,01"), QStringLiteral("suivi"));
    EXPECT_EQ(BlocCinetique(*graphe, Contexte(page)),
              Attendu({"/usr/bin/vexopc", "Cinétique  20/12/2024 11:47:00", "suivi", "t\tA", "s\t",
                       "0\t0.1", "5\t0.125", "12\t1.2E-06", "", "c", "mol/L", "0,01", "&2 REPERE",
                       "5\tajout", "12\tfin"}));
}

// With nothing to list, the five heading lines remain and the marker heading is omitted too.
TEST(BlocCinetique, SansPointNiRepereNiConstante) {
    auto graphe = Points({});
    NommeAxes(*graphe, QStringLiteral("t"), QStringLiteral("s"), QStringLiteral("durée"));
    EXPECT_EQ(BlocCinetique(*graphe, Contexte(SansConstante())),
              Attendu({"/usr/bin/vexopc", "Cinétique  20/12/2024 11:47:00", "", "t\tA", "s\t"}));
}

// The last line is terminated as well, so splitting the result on CR LF yields one extra empty
// item at the end.
TEST(TexteLignes, ChaqueLigneSuivieDeCrLf) {
    EXPECT_EQ(TexteLignes({QStringLiteral("a"), QString(), QStringLiteral("b")}),
              QStringLiteral("a\r\n\r\nb\r\n"));
    EXPECT_EQ(TexteLignes({}), QString());
}

TEST(DateHeureTexte, DateCourteEtHeureLongueDeLUtilisateur) {
    const QDateTime instant(QDate(2024, 12, 20), QTime(11, 47, 0));
    EXPECT_EQ(DateHeureTexte(instant), DateTest);
    // The default locale belongs to the whole process, so it is put back to French before the
    // result is checked; other expected dates rely on it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString anglais = DateHeureTexte(instant);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(anglais, QStringLiteral("12/20/24 11:47:00 AM"));
}

} // namespace
