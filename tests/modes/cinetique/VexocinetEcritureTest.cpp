// What the user sees of every write and copy of a kinetics run: the status line names what was
// written or copied, and a file system with no room left is said, keeps the old file and the
// journal, and leaves the run to be asked about on closing.
#include "VexocinetFixture.h"
#include "export/Journal.h"
#include "modes/cinetique/VexocinetJournal.h"
#include "modes/commun/Annonces.h"
#include "plot/MenuImage.h"
#include "plot/PaintBox.h"
#include "support/Accessibilite.h"
#include "support/DisqueDeTest.h"
#include "support/Journaux.h"

#include <QAction>
#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QToolButton>
#include <cerrno>
#include <cstring>

namespace {

class EcritureCinetique : public AvecJournal<CinetiqueInstrumentTest, NomJournalCinetique> {
protected:
    QString Ligne() const { return NomAccessible(form->LigneEtat); }

    QString Enregistre(const QString& quoi, const QString& nom) const {
        return quoi + " : " + nom + " dans " + dossier.path();
    }
};

TEST_F(EcritureCinetique, EveryFileWrittenAndEveryCopyIsSaidOnTheStatusLine) {
    ASSERT_NO_FATAL_FAILURE(RunCourt());
    form->KurvanaMClick(form->ClipM);
    EXPECT_EQ(Ligne(), "Copié dans le presse-papiers");
    for (const char* nom : {"run.kw3", "run.txt"}) {
        temoin.Fichier = dossier.filePath(nom);
        form->KurvanaMClick(form->FileM);
        EXPECT_EQ(Ligne(), Enregistre("Fichier enregistré", nom));
    }
    auto* menu = form->Oscillo->findChild<TMenuImage*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->Enregistre(dossier.filePath("courbe.png")));
    EXPECT_EQ(Ligne(), Enregistre("Image enregistrée", "courbe.png"));
    menu->CopierImageItem->trigger();
    EXPECT_EQ(Ligne(), "Copié dans le presse-papiers");
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed here: no page as a PDF file";
    temoin.Accepte = true; // "Impression ?"
    temoin.PrendOffre = true;
    temoin.Fichier = dossier.filePath("page.pdf");
    form->PrintBtn->click();
    EXPECT_EQ(Ligne(), Enregistre("PDF enregistré", "page.pdf"));
    EXPECT_TRUE(QFile::exists(temoin.Fichier));
}

TEST_F(EcritureCinetique, ARunSavedWhereThereIsNoRoomIsSaidKeptInItsJournalAndAskedAboutOnClosing) {
    TDisqueDeTest disque;
    DISQUE_DE_TEST_OU_PASSE(disque);
    const QString ancien = disque.Chemin("run.kw3");
    QFile f(ancien);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("run d'hier\r\n");
    f.close();
    ASSERT_TRUE(disque.Remplit());
    ASSERT_NO_FATAL_FAILURE(RunCourt());
    const QString avant = Ligne();
    const QString plein = QString::fromLocal8Bit(std::strerror(ENOSPC));
    for (const QString& nom : {ancien, QStringLiteral("/dev/full")}) {
        temoin.Messages.clear();
        temoin.Fichier = nom;
        form->KurvanaMClick(form->FileM);
        EXPECT_EQ(temoin.Messages,
                  QStringList{"Erreur d'écriture du fichier " + nom + " : " + plein});
    }
    EXPECT_EQ(Octets(ancien), "run d'hier\r\n");
    EXPECT_FALSE(form->DejaSauve);
    EXPECT_EQ(Ligne(), avant);
    const TRunJournal run = DecodeSurDisque<TRunJournal>(NomJournalCinetique, &LitRunJournal);
    EXPECT_EQ(run.Temps.size(), form->Graphe->nbrePoints);
    form->close();
    EXPECT_EQ(temoin.Questions, QStringList{"Sauvegarde"});
}

} // namespace
