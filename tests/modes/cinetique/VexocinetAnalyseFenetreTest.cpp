// The "Analyse" panel of the kinetics window: on a run of the virtual instrument, and on restored
// runs of known shape.
#include "VexocinetFixture.h"
#include "export/Journal.h"
#include "modes/cinetique/VexocinetJournal.h"
#include "modes/cinetique/VexocinetPanneau.h"
#include "modes/commun/Copie.h"
#include "plot/PaintBox.h"
#include "support/Journaux.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cmath>

namespace {

// Pixels of the fitted curve's colour in the plot.
int PixelsAjustement(TCinetiqueForm* form) {
    const QImage image = form->Oscillo->Image();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == CouleurAjustement;
    return n;
}

QString Cellule(const TPanneauAnalyse* p, int ligne, int colonne) {
    const QTableWidgetItem* c = p->ResultatsGrid->item(ligne, colonne);
    return c ? c->text() : QString();
}

// The virtual instrument's sample fades as 0.05 + 1.2 exp(-t/τ) with τ = 2.5 real seconds; on
// the window's timer 25 ms make one second of the plan, so k is 0.01 per second of the run. The
// time stamps follow the same real time as the decay, so that a late tick moves a point along
// the curve instead of off it, and a noise of 0.005 on the readings outweighs what lateness
// remains.
class AnalyseRun : public CinetiqueInstrumentTest {
protected:
    static constexpr qint32 MsParSecondeRapide = 25;
    static constexpr double Plancher = 0.05;
    static constexpr double Solvant500 = 0.048; // the solvent's absorbance at 500 nm

    QStringList OptionsInstrument() const override {
        return {"--time-scale", "0.01",  "--baud", "0",       "--sample",
                "kinetics",     "--tau", "2.5",    "--noise", "0.005"};
    }

    void SetUp() override {
        CinetiqueInstrumentTest::SetUp();
        temoin.Objet->MsParSeconde = MsParSecondeRapide;
        temoin.Objet->HorlogeMs = InteractionsReelles()->HorlogeMs;
    }

    // The absorbance the decay tends to as the window reads it: the program takes the zero off,
    // and the zero carries the noise of its own reading of the solvent.
    static double AInfini() { return Plancher + Solvant500 - FormMain->zeroAbs; }
};

} // namespace

TEST_F(AnalyseRun, LeKDuSpectroVirtuelEstRetrouveADeuxErreursTypesPres) {
    form->NbreEdit->setText("30");
    while (form->Plan.DeltatMesure > 2)
        form->DureeSB->DownButton()->click();
    ASSERT_EQ(form->Plan.DureeMesure, 60);
    JusquAttente();
    EXPECT_TRUE(form->AnalyseBtn->isHidden());
    form->StartBtn->click();
    ASSERT_TRUE(Attend([this] { return form->EtatAcq == eaTerminee; }, 30000));
    ASSERT_FALSE(form->AnalyseBtn->isHidden());

    QTemporaryDir dossier;
    temoin.Fichier = dossier.filePath("avant.txt");
    form->KurvanaMClick(form->FileM);

    form->AnalyseBtn->click();
    TPanneauAnalyse* p = form->PanneauAnalyse;
    ASSERT_TRUE(p->isVisible());
    p->AInfiniEdit->setText(QLocale().toString(AInfini(), 'g', 6));
    const TAjustementCinetique& f = p->Analyse.ordres[Ordre1];
    ASSERT_TRUE(f.valide());
    EXPECT_GT(f.droite.n, 25);
    EXPECT_NEAR(f.k, 0.01, 2 * f.eK) << "erreur type " << f.eK;
    EXPECT_EQ(p->Analyse.meilleur, Ordre1);
    EXPECT_TRUE(p->ResultatsGrid->item(Ordre1, 0)->font().bold());
    EXPECT_EQ(p->OrdreCB->currentIndex(), int(Ordre1));
    EXPECT_EQ(Cellule(p, Ordre1, 0), RealToText3(f.k));
    EXPECT_EQ(Cellule(p, Ordre1, 4), QString::number(f.droite.n));
    EXPECT_TRUE(p->MeilleurLabel->text().startsWith(QStringLiteral("Meilleur : ordre 1")));
    form->Oscillo->Repaint();
    EXPECT_GT(PixelsAjustement(form), 100);

    p->CopierBtn->click();
    const QString copie = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copie, TexteTableau(TableauCopie(p->Analyse)));
    EXPECT_TRUE(copie.startsWith(
        QStringLiteral("Ordre\tk\tErreur type k\tR²\tDemi-vie (s)\tPoints\ts(A)\r\nordre 0\t")));
    EXPECT_TRUE(copie.contains(QStringLiteral("\r\nordre 1 (meilleur)\t")));

    // The run handed over is the same, analysis or not.
    temoin.Fichier = dossier.filePath("apres.txt");
    form->KurvanaMClick(form->FileM);
    EXPECT_EQ(Octets(dossier.filePath("apres.txt")), Octets(dossier.filePath("avant.txt")));

    form->AnalyseBtn->click();
    EXPECT_TRUE(p->isHidden());
    form->Oscillo->Repaint();
    EXPECT_EQ(PixelsAjustement(form), 0);
}

namespace {

class AnalyseRestauree : public AvecJournal<CinetiqueTest, NomJournalCinetique> {
protected:
    // Restores a finished run of these points and markers, as after a crash.
    void Restaure(const std::vector<double>& t, const std::vector<double>& a,
                  const QList<Trepere>& reperes = {}) {
        TContenuJournal contenu;
        contenu.Entete.Fenetre = NomJournalCinetique;
        contenu.Entete.Debut = QDateTime::currentDateTime();
        contenu.Entete.Donnees =
            DonneesJournalCinetique(form->Plan, 500, CommunJournal(*form->Graphe));
        for (size_t i = 0; i < t.size(); ++i) {
            contenu.Enregistrements << EnregistrementPoint(IndiceVecteur(i), t[i], a[i]);
            for (const Trepere& r : reperes)
                if (r.Valeur == t[i])
                    contenu.Enregistrements << EnregistrementRepere(r);
        }
        ASSERT_TRUE(form->RestaureJournal(contenu));
        ASSERT_EQ(form->EtatAcq, eaTerminee);
    }
};

} // namespace

TEST_F(AnalyseRestauree, UnDeclinDOrdre2EstMarqueOrdre2EtLesReperesBornentLAjustement) {
    std::vector<double> t, a;
    for (int i = 0; i <= 64; ++i) {
        t.push_back(2 * i);
        a.push_back(1 / (1 / 1.2 + 0.01 * 2 * i));
    }
    Restaure(t, a, {{40, QStringLiteral("ajout")}, {100, QStringLiteral("fin")}});
    EXPECT_FALSE(form->AnalyseBtn->isHidden());
    form->AnalyseBtn->click();
    TPanneauAnalyse* p = form->PanneauAnalyse;
    EXPECT_EQ(p->Analyse.meilleur, Ordre2);
    EXPECT_TRUE(p->ResultatsGrid->item(Ordre2, 0)->font().bold());
    EXPECT_FALSE(p->ResultatsGrid->item(Ordre0, 0)->font().bold());
    EXPECT_NEAR(p->Analyse.ordres[Ordre2].k, 0.01, 1e-12);
    EXPECT_EQ(Cellule(p, Ordre2, 4), QStringLiteral("65"));
    EXPECT_EQ(p->DebutCB->count(), 4);
    EXPECT_EQ(p->DebutCB->itemText(1), QStringLiteral("repère ajout (40 s)"));
    EXPECT_EQ(p->FinCB->currentText(), QStringLiteral("fin du run (128 s)"));

    p->DebutCB->setCurrentIndex(1);
    p->FinCB->setCurrentIndex(2);
    EXPECT_EQ(Cellule(p, Ordre2, 4), QStringLiteral("31"));
    EXPECT_EQ(p->Debut, 40);
    EXPECT_EQ(p->Fin, 100);

    // The user's choice of curve is drawn; RàZ hides the panel and its button.
    p->OrdreCB->setCurrentIndex(Ordre0);
    form->Oscillo->Repaint();
    EXPECT_GT(PixelsAjustement(form), 50);
    form->ResetBtn->click();
    EXPECT_TRUE(form->AnalyseBtn->isHidden());
    EXPECT_TRUE(p->isHidden());
    EXPECT_FALSE(form->AnalyseBtn->isChecked());
}

TEST_F(AnalyseRestauree, LesPointsNonPositifsEtLesRunsTropCourtsSontDitsEnMots) {
    Restaure({0, 2, 4, 6, 8}, {0.4, 0.2, 0.1, 0.0, -0.01});
    form->AnalyseBtn->click();
    TPanneauAnalyse* p = form->PanneauAnalyse;
    EXPECT_EQ(p->EcartesLabel->text(),
              QStringLiteral("ordre 1 : 2 point(s) non positif(s) écarté(s)\n"
                             "ordre 2 : 2 point(s) non positif(s) écarté(s)"));
    p->AInfiniEdit->setText(QStringLiteral("zéro"));
    EXPECT_TRUE(
        p->EcartesLabel->text().startsWith(QStringLiteral("A∞ : nombre mal écrit, 0 est pris\n")));

    form->ResetBtn->click();
    Restaure({0, 2}, {0.4, 0.2});
    form->AnalyseBtn->click();
    for (int o = 0; o < NbreOrdres; ++o) {
        EXPECT_EQ(Cellule(p, o, 0), QStringLiteral("trop peu de points"));
        for (int c = 0; c < p->ResultatsGrid->columnCount(); ++c)
            EXPECT_FALSE(Cellule(p, o, c).contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    }
    EXPECT_EQ(p->MeilleurLabel->text(), QStringLiteral("Aucun ordre ne peut être ajusté."));
}
