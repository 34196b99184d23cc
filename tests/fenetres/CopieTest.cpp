// Results copied for a spreadsheet: "Copier les résultats" of the kinetics analysis, "Copier" of
// the Beer-Lambert statistics and of the maxima read back by a French spreadsheet's number parser
// as the values the window computed, to 7 significant digits.
#include "modes/commun/Copie.h"

#include "FenetresEcran.h"
#include "modes/beer/VexobeerPanneau.h"
#include "modes/cinetique/VexocinetPanneau.h"
#include "modes/commun/Annonces.h"
#include "modes/commun/PanneauMaxima.h"
#include "util/Ecriture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <limits>

namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

// The clipboard's text as a spreadsheet splits it: rows by CR LF, cells by tabs.
QList<QStringList> Cellules() {
    QString texte = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(texte.endsWith(QStringLiteral("\r\n")));
    texte.chop(2);
    QList<QStringList> lignes;
    for (const QString& ligne : texte.split(QStringLiteral("\r\n")))
        lignes << ligne.split(QLatin1Char('\t'));
    return lignes;
}

// A cell as a French spreadsheet reads it; not-a-number when it takes it as text.
double LuEnFrancais(const QString& cellule) {
    bool ok = false;
    const double v = QLocale(QLocale::French, QLocale::France).toDouble(cellule, &ok);
    return ok ? v : Nan;
}

// The cell reads as `attendu` to 7 significant digits.
void LuCommeValeur(const QString& cellule, double attendu) {
    const double lu = LuEnFrancais(cellule);
    ASSERT_FALSE(std::isnan(lu)) << cellule.toStdString() << " taken as text";
    EXPECT_NEAR(lu, attendu, 5e-7 * std::fabs(attendu)) << cellule.toStdString();
}

class Copie : public EcranClasse {
protected:
    void SetUp() override {
        EcranClasse::SetUp();
        QGuiApplication::clipboard()->clear();
    }
};

TEST(NombreCopie, SevenSignificantDigitsTheScreensSeparatorNoGrouping) {
    const struct {
        double valeur;
        const char* texte;
    } cas[] = {{0.0181813456, "0,01818135"}, {1234567.89, "1234568"},    {-0.5, "-0,5"},
               {2.5e-9, "2,5E-09"},          {75.123456789, "75,12346"}, {0, "0"},
               {Nan, "sans objet"},          {INFINITY, "sans objet"}};
    for (const auto& c : cas)
        EXPECT_EQ(NombreCopie(c.valeur), QString::fromUtf8(c.texte)) << c.valeur;
    EXPECT_EQ(TexteTableau({{"a", "1"}, {"b"}}), QStringLiteral("a\t1\r\nb\r\n"));
}

TEST_F(Copie, TheKineticsResultsPasteAsNumbers) {
    OuvreCinetique();
    RunFini();
    cinetique->AnalyseBtn->click();
    TPanneauAnalyse* p = cinetique->PanneauAnalyse;
    // The decay's floor given: order 1 fits it exactly.
    p->AInfiniEdit->setText(QStringLiteral("0,05"));
    p->CopierBtn->click();
    EXPECT_EQ(cinetique->LigneEtat->text(), TextePressePapiers);
    const QList<QStringList> lignes = Cellules();
    ASSERT_EQ(lignes.size(), 1 + NbreOrdres);
    EXPECT_EQ(lignes[0],
              (QStringList{"Ordre", "k", "Erreur type k", "R²", "Demi-vie (s)", "Points", "s(A)"}));
    for (int o = 0; o < NbreOrdres; ++o) {
        SCOPED_TRACE(o);
        const TAjustementCinetique& f = p->Analyse.ordres[o];
        const QStringList& l = lignes[1 + o];
        ASSERT_EQ(l.size(), 7);
        EXPECT_EQ(l[0], NomOrdre(TOrdre(o)) + (o == Ordre1 ? " (meilleur)" : ""));
        LuCommeValeur(l[1], f.k);
        LuCommeValeur(l[2], f.eK);
        LuCommeValeur(l[3], f.droite.r2);
        LuCommeValeur(l[4], f.demiVie);
        LuCommeValeur(l[5], f.droite.n);
        LuCommeValeur(l[6], f.ecartTypeA);
    }
    // The run's rate constant is found again from the pasted numbers.
    EXPECT_NEAR(LuEnFrancais(lignes[1 + Ordre1][1]), 0.02, 1e-7);
}

TEST_F(Copie, TheBeerLambertStatisticsPasteAsNumbers) {
    OuvreBeer();
    Etalonnage();
    TPanneauStatistiques* s = beer->PanneauStatistiques;
    ASSERT_TRUE(s->CopierBtn->isEnabled());
    s->CopierBtn->click();
    EXPECT_EQ(beer->LigneEtat->text(), TextePressePapiers);
    const QList<QStringList> lignes = Cellules();
    const TDroite& d = s->Statistiques.libre;
    const TStatistiquesBeer& st = s->Statistiques;
    QMap<QString, QStringList> par;
    for (const QStringList& l : lignes)
        par[l[0]] = l;
    EXPECT_EQ(lignes[0], (QStringList{"Grandeur", "Valeur", "Erreur type"}));
    LuCommeValeur(par["b (pente)"].value(1), d.pente);
    LuCommeValeur(par["b (pente)"].value(2), d.ePente);
    LuCommeValeur(par["a (ordonnée à l'origine)"].value(1), d.ordonnee);
    LuCommeValeur(par["a (ordonnée à l'origine)"].value(2), d.eOrdonnee);
    LuCommeValeur(par["t de a"].value(1), st.tOrdonnee);
    LuCommeValeur(par["t critique (95 %)"].value(1), st.tCritique);
    LuCommeValeur(par["s(y/x)"].value(1), d.sYX);
    LuCommeValeur(par["R²"].value(1), d.r2);
    LuCommeValeur(par["LD = 3 s(y/x)/b"].value(1), st.ld);
    LuCommeValeur(par["LQ = 10 s(y/x)/b"].value(1), st.lq);
    LuCommeValeur(par["Points"].value(1), 5);
    // Then each unknown: its absorbance, the concentration read and its 95 % half-width.
    ASSERT_EQ(lignes.size(), 10 + 1 + 2);
    EXPECT_EQ(lignes[10], (QStringList{"A", "c", "± (95 %)"}));
    for (int k = 0; k < 2; ++k) {
        const TConcentrationLue lue = ConcentrationLue(st, beer->AbsCalc[k]);
        LuCommeValeur(lignes[11 + k][0], beer->AbsCalc[k]);
        LuCommeValeur(lignes[11 + k][1], lue.c);
        LuCommeValeur(lignes[11 + k][2], lue.demiLargeur);
    }
}

TEST(TableauStatistiques, ALineThatCannotBeFittedGivesItsWord) {
    const std::vector<double> c{0.01, 0.01, 0.01};
    const std::vector<double> a{0.1, 0.2, 0.3};
    const QList<QStringList> lignes = TableauStatistiques(StatistiquesBeer(c, a), {});
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_EQ(lignes[1], (QStringList{"Droite A = a + b·c", "concentrations toutes égales"}));
}

TEST_F(Copie, TheMaximaPasteAsNumbersWithTheirCurvesNames) {
    OuvreSpectreManuel();
    DeuxSpectresManuels();
    spectreManuel->MaximaBtn->click();
    TPanneauMaxima* p = spectreManuel->PanneauMaxima;
    ASSERT_EQ(p->Maxima.size(), 4u);
    p->CopierBtn->click();
    EXPECT_EQ(spectreManuel->LigneEtat->text(), TextePressePapiers);
    const QList<QStringList> lignes = Cellules();
    ASSERT_EQ(lignes.size(), 5);
    EXPECT_EQ(lignes[0], (QStringList{"λ (nm)", "A", "Courbe"}));
    for (int i = 0; i < 4; ++i) {
        const TMaximum& m = p->Maxima[i];
        LuCommeValeur(lignes[1 + i][0], m.lambda);
        LuCommeValeur(lignes[1 + i][1], m.absorbance);
        EXPECT_EQ(lignes[1 + i][2], m.courbe == 1 ? "permanganate" : "dilué deux fois");
    }
}

} // namespace
