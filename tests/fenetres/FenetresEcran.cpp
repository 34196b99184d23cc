#include "FenetresEcran.h"

#include "export/Journal.h"
#include "modes/auto/VexoautoJournal.h"
#include "modes/beer/VexobeerJournal.h"
#include "modes/cinetique/VexocinetJournal.h"
#include "modes/commun/SpectresJournal.h"
#include "modes/manuel/VexomanuJournal.h"
#include "plot/Graphker.h"

#include <QApplication>
#include <QDataStream>
#include <QDateTime>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

bool EcranDuPortable() {
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" VEXO_TESTS_SOURCE_DIR "/fenetres/Ecran1280x800.json");
    return true;
}

namespace {

[[maybe_unused]] const bool Portable = EcranDuPortable();

TContenuJournal Contenu(const QString& fenetre, const QByteArray& donnees) {
    TContenuJournal contenu;
    contenu.Entete = {fenetre, QDateTime::currentDateTime(), donnees};
    return contenu;
}

} // namespace

void EcranClasse::SetUpTestSuite() {
    FenetresTest::SetUpTestSuite();
    if (!ModeBeerDlg)
        ModeBeerDlg = new TModeBeerDlg;
}

void EcranClasse::TearDown() {
    for (QWidget** place : {&FormMain->FenetreCinetique, &FormMain->FenetreBeer,
                            &FormMain->FenetreSpectreAuto, &FormMain->FenetreSpectreMinMax})
        *place = nullptr;
    delete cinetique;
    CinetiqueForm = cinetique = nullptr;
    delete beer;
    BeerForm = beer = nullptr;
    delete spectreAuto;
    SpectreForm = spectreAuto = nullptr;
    delete spectreManuel;
    SpectreManuel = spectreManuel = nullptr;
    FenetresTest::TearDown();
}

TCinetiqueForm* EcranClasse::OuvreCinetique() {
    CinetiqueForm = cinetique = new TCinetiqueForm;
    cinetique->DonneInteractions(temoin.Objet);
    FormMain->FenetreCinetique = cinetique;
    cinetique->show();
    Pose();
    return cinetique;
}

TBeerForm* EcranClasse::OuvreBeer() {
    BeerForm = beer = new TBeerForm;
    beer->DonneInteractions(temoin.Objet);
    FormMain->FenetreBeer = beer;
    beer->show();
    Pose();
    return beer;
}

TSpectreForm* EcranClasse::OuvreSpectreAuto() {
    SpectreForm = spectreAuto = new TSpectreForm;
    spectreAuto->DonneInteractions(temoin.Objet);
    FormMain->FenetreSpectreAuto = spectreAuto;
    spectreAuto->show();
    Pose();
    return spectreAuto;
}

TSpectreManuel* EcranClasse::OuvreSpectreManuel() {
    SpectreManuel = spectreManuel = new TSpectreManuel;
    spectreManuel->DonneInteractions(temoin.Objet);
    FormMain->FenetreSpectreMinMax = spectreManuel;
    spectreManuel->show();
    Pose();
    return spectreManuel;
}

void EcranClasse::RunFini() {
    TContenuJournal contenu =
        Contenu(NomJournalCinetique,
                DonneesJournalCinetique(cinetique->Plan, 500, CommunJournal(*cinetique->Graphe)));
    for (int i = 0; i <= 64; ++i) {
        const double t = 2 * i;
        contenu.Enregistrements << EnregistrementPoint(IndiceVecteur(i), t,
                                                       0.05 + 1.2 * std::exp(-0.02 * t));
        if (i == 10)
            contenu.Enregistrements << EnregistrementRepere({t, QStringLiteral("ajout")});
        if (i == 50)
            contenu.Enregistrements << EnregistrementRepere({t, QStringLiteral("fin")});
    }
    ASSERT_TRUE(cinetique->RestaureJournal(contenu));
    Pose();
}

void EcranClasse::Etalonnage() {
    Tgraphe axes;
    axes.mondeX.nom = QStringLiteral("c");
    axes.mondeX.unite = QStringLiteral("mol/L");
    axes.mondeX.signif = QStringLiteral("concentration");
    axes.mondeY.nom = QStringLiteral("A");
    axes.mondeY.signif = QStringLiteral("Absorbance");
    TContenuJournal contenu =
        Contenu(NomJournalBeer, DonneesJournalBeer(maClavier, 520, true, CommunJournal(axes)));
    const double c[] = {0.002, 0.004, 0.006, 0.008, 0.010};
    const double a[] = {0.151, 0.298, 0.452, 0.597, 0.753};
    const double pente = 75.2;
    for (int i = 0; i < 5; ++i)
        contenu.Enregistrements << EnregistrementPointBeer(IndiceVecteur(i), {c[i], a[i]}, pente,
                                                           0.0105, 0.8);
    contenu.Enregistrements << EnregistrementCalcul(0, {0.35 / pente, 0.35})
                            << EnregistrementCalcul(1, {0.52 / pente, 0.52});
    ASSERT_TRUE(beer->RestaureJournal(contenu));
    Pose();
}

namespace {

// Two bands, the second spectrum half the first.
void Spectres(Tgraphe& g, int debut, int fin, int pas) {
    g.NbreCourbe = 2;
    for (int l = debut; l <= fin; l += pas) {
        g.valeurX[l] = l;
        const double bande = 0.9 * std::exp(-std::pow((l - 520) / 30.0, 2)) +
                             0.4 * std::exp(-std::pow((l - 430) / 20.0, 2));
        g.valeurY[1][l] = bande;
        g.valeurY[2][l] = bande / 2;
    }
    g.Titre[1] = QStringLiteral("permanganate");
    g.Titre[2] = QStringLiteral("dilué deux fois");
}

} // namespace

void EcranClasse::DeuxSpectresAuto() {
    Tgraphe g;
    g.mondeX = spectreAuto->Graphe->mondeX;
    g.mondeY = spectreAuto->Graphe->mondeY;
    Spectres(g, Spectro->LambdaFiltreIR, Spectro->LambdaFiltreUV, 1);
    const QByteArray plage = EncodeJournal(
        0, [](QDataStream& flux) { flux << Spectro->LambdaFiltreIR << Spectro->LambdaFiltreUV; });
    TContenuJournal contenu =
        Contenu(NomJournalSpectreAuto, DonneesJournalSpectres(plage, CommunJournal(g)));
    for (indiceCourbe k = 1; k <= 2; ++k)
        contenu.Enregistrements << EnregistrementCourbe(g, k, Spectro->LambdaFiltreIR,
                                                        Spectro->LambdaFiltreUV);
    ASSERT_TRUE(spectreAuto->RestaureJournal(contenu));
    Pose();
}

void EcranClasse::DeuxSpectresManuels() {
    Tgraphe g;
    g.mondeX = spectreManuel->graphe->mondeX;
    g.mondeY = spectreManuel->graphe->mondeY;
    Spectres(g, 400, 700, 5);
    TContenuJournal contenu = Contenu(
        NomJournalSpectreManuel, DonneesJournalSpectreManuel(400, 700, 5, true, CommunJournal(g)));
    for (int l = 400; l <= 700; l += 5)
        contenu.Enregistrements << EnregistrementBlanc(IndiceVecteur(l), 0.05);
    for (indiceCourbe k = 1; k <= 2; ++k)
        for (int l = 400; l <= 700; l += 5)
            contenu.Enregistrements
                << EnregistrementPointSpectre(k, IndiceVecteur(l), g.valeurY[k][l]);
    ASSERT_TRUE(spectreManuel->RestaureJournal(contenu));
    Pose();
}

void EcranClasse::Pose() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

QRect EcranClasse::Disponible() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QRect DansFenetre(const QWidget* w) {
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

bool VuEnEntier(const QWidget* w) {
    if (!w->isVisible())
        return false;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (!DansFenetre(p).contains(DansFenetre(w)))
            return false;
        if (const auto* zone = qobject_cast<const QScrollArea*>(p))
            if (zone->verticalScrollBar()->isVisible() || zone->horizontalScrollBar()->isVisible())
                return false;
        if (p->isWindow())
            break;
    }
    return true;
}

void EcranClasse::LesQuatreRemplies() {
    OuvreCinetique();
    RunFini();
    OuvreBeer();
    Etalonnage();
    OuvreSpectreAuto();
    DeuxSpectresAuto();
    OuvreSpectreManuel();
    DeuxSpectresManuels();
}
