// The "Sauver" drop-down shared by the four measurement windows: destinations, their persistence,
// the file save and its failures.
#include "export/Sauvegarde.h"

#include "Graphes.h"
#include "config/Vexocfg.h"
#include "export/Vexocst.h"
#include "export/Vexodde.h"
#include "export/VexoddeTextes.h"
#include "platform/IniFile.h"
#include "support/DisqueDeTest.h"
#include "support/Journaux.h"
#include "support/Temoin.h"
#include "util/Talutil.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

const QString Sentinelle = QStringLiteral("rien de transmis");
const QString KurvanaInjoignable =
    QStringLiteral("Impossible de lancer Kurvana\nLes données sont déjà dans le presse-papiers : "
                   "collez-les dans Kurvana ou dans un tableur.");

class Sauver : public ::testing::Test {
protected:
    // Deleting the settings file makes each test start from the default destination. ConstanteDlg
    // and FormDDE are globals shared with the code under test, so they are rebuilt here and set
    // back to null in TearDown.
    void SetUp() override {
        InitTalutil();
        InitVexocfg();
        QFile::remove(SettingsFile);
        ConstanteDlg = new TConstanteDlg;
        FormDDE = new TFormDDE;
        // The transfer form has its own interactions, separate from those given to TSauvegarde;
        // both must point to temoin for every message to be recorded.
        FormDDE->DonneInteractions(temoin.Objet);
        // A known text on the clipboard lets a test prove that nothing was copied: any transfer
        // would have replaced it.
        QGuiApplication::clipboard()->setText(Sentinelle);
        graphe = Spectre(2, {{500, {0.8, 0.4512}}, {501, {0.7985, 0.45}}});
        graphe->Titre[1] = QStringLiteral("Essai 1");
        graphe->Titre[2] = QStringLiteral("Essai 2");
    }

    void TearDown() override {
        delete FormDDE;
        FormDDE = nullptr;
        delete ConstanteDlg;
        ConstanteDlg = nullptr;
        QFile::remove(SettingsFile);
    }

    // The saved flag is passed by address and set when a save succeeds, so the fixture's sauve
    // must outlive the returned object.
    std::unique_ptr<TSauvegarde> SpectreAuto() {
        return std::make_unique<TSauvegarde>(&fenetre, SauvegardeSpectreAuto(graphe.get(), &sauve),
                                             temoin.Objet);
    }

    void EcritSave(const QList<std::pair<const char*, int>>& cles) {
        IniFile ini;
        // This unrelated key is a witness: writing the destination later must leave the other
        // sections of the file intact.
        ini.writeString(QStringLiteral("Spectro"), QStringLiteral("Com"), QStringLiteral("3"));
        for (const auto& [cle, valeur] : cles)
            ini.writeInteger(QStringLiteral("Save"), QString::fromLatin1(cle), valeur);
        ASSERT_TRUE(ini.save(SettingsFile));
    }

    static QString PressePapiers() { return QGuiApplication::clipboard()->text(); }

    // A file that cannot be opened reads as empty, so a caller must check for expected content
    // rather than only for the absence of something.
    static QByteArray Contenu(const QString& nom) {
        QFile f(nom);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QLabel* LigneEtat(QWidget* fenetre) {
        auto* ligne = new QLabel(QStringLiteral("avant"), fenetre);
        ligne->setObjectName(NomLigneEtat);
        ligne->resize(1000, 20);
        return ligne;
    }

    QWidget fenetre;
    QLabel* ligneEtat = LigneEtat(&fenetre); // the window's status line
    std::unique_ptr<Tgraphe> graphe;
    bool sauve = false;
    Temoin temoin; // error boxes and transfer temoin.Messages, save dialogs and the name chosen
};

// QIcon has no equality operator, so icons are compared through their pixels, rendered at the same
// size.
QImage Image(const QIcon& icone) {
    return icone.pixmap(32).toImage();
}

TEST_F(Sauver, MenuDeroulantEtSesTroisDestinations) {
    auto s = SpectreAuto();
    EXPECT_EQ(s->SaveBtn->text(), QStringLiteral("Sauver"));
    EXPECT_EQ(s->SaveBtn->menu(), s->SavePopupMenu);
    EXPECT_EQ(s->SavePopupMenu->actions(), (QList<QAction*>{s->KurvanaM, s->ClipM, s->FileM}));
    EXPECT_EQ(s->KurvanaM->text(), QStringLiteral("vers Kurvana"));
    EXPECT_EQ(s->ClipM->text(), QStringLiteral("vers presse papiers"));
    EXPECT_EQ(s->FileM->text(), QStringLiteral("vers fichier"));
    // The three images must differ pairwise, because other tests recognise the current destination
    // by the image on the button.
    EXPECT_NE(Image(s->KurvanaM->icon()), Image(s->ClipM->icon()));
    EXPECT_NE(Image(s->ClipM->icon()), Image(s->FileM->icon()));
    EXPECT_NE(Image(s->KurvanaM->icon()), Image(s->FileM->icon()));
}

using ClesSave = QList<std::pair<const char*, int>>;

struct CasDestination {
    ClesSave cles;
    int coche; // 0 KurvanaM, 1 ClipM, 2 FileM, -1 none
};

class DestinationLue : public Sauver, public ::testing::WithParamInterface<CasDestination> {};

// The settings must be written before SpectreAuto, which reads them. Keys are taken in the order
// Kurvana, Clip, File and the last true one wins: 1, 1, 0 checks Clip and 1, 0, 1 checks File. A
// missing Kurvana counts as true, the two others as false.
TEST_P(DestinationLue, DernierItemLuVraiEstCocheEtSonImageSurLeBouton) {
    EcritSave(GetParam().cles);
    auto s = SpectreAuto();
    const QList<QAction*> items = {s->KurvanaM, s->ClipM, s->FileM};
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->isChecked(), i == GetParam().coche) << items[i]->text().toStdString();
    // With all three keys at 0 no item is checked, yet the button still shows the Kurvana image.
    const QAction* image = GetParam().coche < 0 ? s->KurvanaM : items[GetParam().coche];
    EXPECT_EQ(Image(s->SaveBtn->icon()), Image(image->icon()));
}

INSTANTIATE_TEST_SUITE_P(
    Reglages, DestinationLue,
    ::testing::Values(CasDestination{{}, 0}, CasDestination{{{"Kurvana", 1}}, 0},
                      CasDestination{{{"Kurvana", 0}, {"Clip", 1}, {"File", 0}}, 1},
                      CasDestination{{{"Kurvana", 1}, {"Clip", 1}, {"File", 0}}, 1},
                      CasDestination{{{"Kurvana", 1}, {"Clip", 0}, {"File", 1}}, 2},
                      CasDestination{{{"Kurvana", 0}, {"File", 1}}, 2},
                      CasDestination{{{"Kurvana", 0}, {"Clip", 0}, {"File", 0}}, -1}));

TEST_F(Sauver, AucuneDestinationCocheeSauverNeFaitRien) {
    EcritSave({{"Kurvana", 0}, {"Clip", 0}, {"File", 0}});
    auto s = SpectreAuto();
    s->SaveBtn->click();
    EXPECT_EQ(PressePapiers(), Sentinelle);
    EXPECT_TRUE(temoin.Dialogues.isEmpty());
    EXPECT_FALSE(sauve);
}

// The choice reaches the file through EcritDestination. The inner scope destroys the first object,
// so the one built at the end can know the choice only from the settings.
TEST_F(Sauver, DestinationEcriteALaFermetureEtRelueParLaFenetreSuivante) {
    EcritSave({});
    {
        auto s = SpectreAuto();
        s->ClipM->trigger();
        s->EcritDestination();
    }
    IniFile ini;
    ASSERT_TRUE(ini.load(SettingsFile));
    // Each default is the opposite of the expected value, so a key that was never written fails
    // the test instead of passing by luck.
    EXPECT_FALSE(ini.readBool(QStringLiteral("Save"), QStringLiteral("Kurvana"), true));
    EXPECT_TRUE(ini.readBool(QStringLiteral("Save"), QStringLiteral("Clip"), false));
    EXPECT_FALSE(ini.readBool(QStringLiteral("Save"), QStringLiteral("File"), true));
    EXPECT_EQ(ini.readString(QStringLiteral("Spectro"), QStringLiteral("Com"), {}), "3");
    auto suivante = SpectreAuto();
    EXPECT_TRUE(suivante->ClipM->isChecked());
}

TEST_F(Sauver, VersPressePapiersDonneLeBlocEtPassePageSuivante) {
    auto s = SpectreAuto();
    s->ClipM->trigger(); // picking the item saves at once
    const QStringList lignes = PressePapiers().split(QStringLiteral("\r\n"));
    const QStringList attendu =
        TexteLignes(BlocSpectre(*graphe, ContexteCourant())).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lignes.size(), attendu.size());
    EXPECT_TRUE(lignes[1].startsWith(QStringLiteral("Spectre  ")));
    EXPECT_EQ(lignes.mid(2), attendu.mid(2));
    // Six heading lines come first (program path, title, comment, column names, units, curve
    // titles), so index 6 is the first measured point.
    EXPECT_EQ(lignes[6], QStringLiteral("500\t0.8\t0.4512"));
    EXPECT_TRUE(sauve);
    EXPECT_EQ(Image(s->SaveBtn->icon()), Image(s->ClipM->icon()));
    // A successful transfer moves the page choice from a new file to a new page, ready for the
    // next one.
    EXPECT_EQ(ConstanteDlg->NewPageCBItemIndex(), TConstanteDlg::ItemNouvellePage);
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

TEST_F(Sauver, PageAnnuleeRienNEstTransmis) {
    auto s = SpectreAuto();
    ASSERT_TRUE(s->KurvanaM->isChecked());
    // The click is queued before the save because SaveBtnClick does not return until the page
    // dialog is closed; the timer fires once that dialog processes events.
    QTimer::singleShot(0, ConstanteDlg->CancelBtn, &QPushButton::click);
    s->SaveBtnClick();
    EXPECT_EQ(PressePapiers(), Sentinelle);
    EXPECT_FALSE(sauve);
    // Cancelling must leave the page choice where it was, since no file was started that a new
    // page could be added to.
    EXPECT_EQ(ConstanteDlg->NewPageCBItemIndex(), TConstanteDlg::ItemNouveauFichier);
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

TEST_F(Sauver, VersKurvanaInjoignableNeCompteePasCommeSauvee) {
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Kurvana", "Kurvana")
        .setValue("Path", DataFolder + "kurvana-absent");
    auto s = SpectreAuto();
    QTimer::singleShot(0, ConstanteDlg->OKBtn, &QPushButton::click);
    s->SaveBtnClick();
    EXPECT_TRUE(PressePapiers().contains(QStringLiteral("500\t0.8\t0.4512")));
    EXPECT_EQ(temoin.Messages, QStringList{KurvanaInjoignable});
    EXPECT_FALSE(sauve);
    EXPECT_EQ(ligneEtat->text(), QStringLiteral("avant"));
    EXPECT_EQ(ConstanteDlg->NewPageCBItemIndex(), TConstanteDlg::ItemNouveauFichier);
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Kurvana", "Kurvana").remove("Path");
}

// Picking the item both selects the destination and saves. No file name was given to temoin, which
// counts as a cancelled dialog: the flag stays down and the clipboard is untouched.
TEST_F(Sauver, VersFichierOuvreLeDialogueAussitot) {
    auto s = SpectreAuto();
    s->FileM->trigger();
    ASSERT_EQ(temoin.Dialogues.size(), 1);
    EXPECT_EQ(temoin.Dialogues[0].Titre, QStringLiteral("Sauvegarde données"));
    EXPECT_EQ(temoin.Dialogues[0].Filtre, QStringLiteral("Kurvana (*.kw3);;Tableur ASCII (*.txt)"));
    EXPECT_EQ(temoin.Dialogues[0].ExtensionDefaut, QStringLiteral("kw3"));
    EXPECT_EQ(temoin.Dialogues[0].Dossier, DataFolder);
    EXPECT_FALSE(sauve); // cancelled
    EXPECT_EQ(PressePapiers(), Sentinelle);
}

// The four windows' machinery over the same plot, with their bookkeeping.
struct Fenetre {
    // The name selects the variant in Machinerie::Pour, where a name matching none of the first
    // three falls through to Beer.
    const char* nom;
    const char* debutAscii;
    const char* extension;
};

// Holds the variables that a window would own and that a save updates. It has to be declared
// before the TSauvegarde using it, so that it is destroyed after it.
struct Machinerie {
    bool sauve = false;
    QString nomFichierData;
    bool formatKW3 = false;
    int envoisBeer = 0;

    TDonneesSauvegarde Pour(const QString& nom, const Tgraphe* g) {
        if (nom == "SpectreAuto")
            return SauvegardeSpectreAuto(g, &sauve);
        if (nom == "SpectreManuel")
            return SauvegardeSpectreManuel(g, &sauve);
        if (nom == "Cinetique")
            return SauvegardeCinetique(g, &sauve, &nomFichierData, &formatKW3);
        // Beer supplies its own sending function in place of the common one. The lambda captures
        // this, so the Machinerie must stay in place while the save object is in use; returning
        // true reports a successful transfer.
        return SauvegardeBeer(g, &sauve, &nomFichierData, [this](bool) {
            ++envoisBeer;
            return true;
        });
    }
};

const Fenetre Fenetres[] = {{"SpectreAuto", "Spectre  ", "kw3"},
                            {"SpectreManuel", "Spectre  ", "kw3"},
                            {"Cinetique", "Cinétique avec V.exoPC\r\n", "KW3"},
                            {"Beer", "Cinétique\r\n", "KW3"}};

struct CasNomFichier {
    const char* nom;
    bool kw3;
};

// The comparison of the extension ignores case, and a different or missing extension leads to the
// text format.
const CasNomFichier NomsFichiers[] = {{"essai.kw3", true},
                                      {"ESSAI.KW3", true},
                                      {"essai.Kw3", true},
                                      {"essai.dat", false},
                                      {"essai", false}};

TEST_F(Sauver, ExtensionChoisitLeGenreDansChaqueFenetre) {
    for (const Fenetre& f : Fenetres) {
        for (const CasNomFichier& cas : NomsFichiers) {
            SCOPED_TRACE(std::string(f.nom) + " " + cas.nom);
            Machinerie m;
            TSauvegarde s(&fenetre, m.Pour(QString::fromLatin1(f.nom), graphe.get()), temoin.Objet);
            temoin.Fichier = DataFolder + QString::fromLatin1(cas.nom);
            // The same names come back for each window; without the removal a failed save could
            // pass on the file left by the previous round.
            QFile::remove(temoin.Fichier);
            s.FileM->trigger();
            const QByteArray octets = Contenu(temoin.Fichier);
            EXPECT_EQ(octets.startsWith("BRENVALD KURVANA WINDOWS 1.0\r\n"), cas.kw3);
            // The check above also holds for a missing or empty file, so the text heading is
            // needed to prove that something was written.
            if (!cas.kw3) {
                // The file is in Latin-1: the "é" of "Cinétique" is one byte there but two in
                // UTF-8, so the expected start is converted before comparing.
                EXPECT_TRUE(octets.startsWith(QString::fromUtf8(f.debutAscii).toLatin1()));
            }
            EXPECT_EQ(temoin.Dialogues.last().ExtensionDefaut, QString::fromLatin1(f.extension));
            EXPECT_TRUE(m.sauve);
            EXPECT_TRUE(temoin.Messages.isEmpty());
        }
    }
}

TEST_F(Sauver, CinetiqueNoteLeNomEtLeGenreDuDernierFichier) {
    Machinerie m;
    TSauvegarde s(&fenetre, m.Pour(QStringLiteral("Cinetique"), graphe.get()), temoin.Objet);
    // setChecked selects the destination without saving, whereas trigger would save at once; here
    // the save must come from SaveBtnClick.
    s.FileM->setChecked(true);
    temoin.Fichier = DataFolder + QStringLiteral("suivi.KW3");
    s.SaveBtnClick();
    EXPECT_EQ(m.nomFichierData, temoin.Fichier);
    EXPECT_TRUE(m.formatKW3);
    // The second save goes to a text file, which shows that the kind is updated each time and does
    // not stay true after a first KW3 file.
    temoin.Fichier = DataFolder + QStringLiteral("suivi.txt");
    s.SaveBtnClick();
    EXPECT_EQ(m.nomFichierData, temoin.Fichier);
    EXPECT_FALSE(m.formatKW3);
}

TEST_F(Sauver, FichierExistantRemplaceSansQuestion) {
    temoin.Fichier = DataFolder + QStringLiteral("remplace.txt");
    QFile ancien(temoin.Fichier);
    ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
    // The old content is longer than the new text and made of a letter the new text does not
    // contain, so a file that was overwritten but not truncated would still show an x.
    ancien.write(QByteArray(5000, 'x'));
    ancien.close();
    auto s = SpectreAuto();
    s->FileM->trigger();
    const QByteArray octets = Contenu(temoin.Fichier);
    EXPECT_TRUE(octets.startsWith("Spectre  "));
    EXPECT_FALSE(octets.contains('x'));
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

struct CasEchec {
    const char* fenetre;
    const char* message; // the first words, followed by the path and the system's reason
};

const CasEchec CasEchecs[] = {{"SpectreAuto", "Impossible d'écrire le fichier "},
                              {"SpectreManuel", "Impossible d'écrire le fichier "},
                              {"Cinetique", "Erreur d'écriture du fichier "},
                              {"Beer", "Impossible d'écrire le fichier "}};

TEST_F(Sauver, EcritureImpossibleLeDitEtNeComptePasCommeSauve) {
    const QString fichierOrdinaire = DataFolder + QStringLiteral("pas-un-dossier");
    QFile f(fichierOrdinaire);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QStringList chemins = {fichierOrdinaire + QStringLiteral("/essai.kw3"),
                                 DataFolder + QStringLiteral("absent/essai.txt")};
    for (const CasEchec& c : CasEchecs) {
        for (const QString& chemin : chemins) {
            SCOPED_TRACE(std::string(c.fenetre) + " " + chemin.toStdString());
            Machinerie m;
            m.nomFichierData = QStringLiteral("précédent");
            TSauvegarde s(&fenetre, m.Pour(QString::fromLatin1(c.fenetre), graphe.get()),
                          temoin.Objet);
            temoin.Messages.clear();
            temoin.Fichier = chemin;
            s.FileM->trigger();
            ASSERT_EQ(temoin.Messages.size(), 1);
            EXPECT_TRUE(temoin.Messages[0].startsWith(QString::fromUtf8(c.message) + chemin +
                                                      QStringLiteral(" : ")))
                << temoin.Messages[0].toStdString();
            EXPECT_FALSE(m.sauve);
            EXPECT_EQ(m.nomFichierData, QStringLiteral("précédent"));
            EXPECT_FALSE(QFile::exists(chemin));
        }
    }
}

TEST_F(Sauver, LaLigneEtatDitCeQuiEstArriveEtRienDUnEchec) {
    auto s = SpectreAuto();
    s->ClipM->trigger();
    EXPECT_EQ(ligneEtat->text(), QStringLiteral("Copié dans le presse-papiers"));
    for (const char* nom : {"ligne.kw3", "ligne.txt"}) {
        temoin.Fichier = DataFolder + QString::fromLatin1(nom);
        s->FileM->trigger();
        // The data folder lies in the home, which reads "~".
        EXPECT_EQ(ligneEtat->text(), QStringLiteral("Fichier enregistré : ") +
                                         QString::fromLatin1(nom) +
                                         QStringLiteral(" dans ~/Documents/Kurvana"));
        QFile::remove(temoin.Fichier);
    }
    ligneEtat->setText(QStringLiteral("avant"));
    temoin.Fichier = DataFolder + QStringLiteral("absent/ligne.kw3");
    s->FileM->trigger();
    EXPECT_EQ(ligneEtat->text(), QStringLiteral("avant"));
}

// A save into a full file system, or onto a device that is always full, as each window makes
// it: the box names the file and the reason, the old file stays whole, the data stay unsaved
// with their journal, and closing still asks about them.
TEST_F(Sauver, UnDisquePleinLeDitGardeLAncienFichierLeJournalEtLaQuestion) {
    TDisqueDeTest disque;
    DISQUE_DE_TEST_OU_PASSE(disque);
    const QString ancien = disque.Chemin(QStringLiteral("run.kw3"));
    QFile f(ancien);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ancien run\r\n");
    f.close();
    ASSERT_TRUE(disque.Remplit());
    const QString plein = QString::fromLocal8Bit(std::strerror(ENOSPC));
    for (const CasEchec& c : CasEchecs) {
        for (const QString& chemin : {ancien, QStringLiteral("/dev/full")}) {
            SCOPED_TRACE(std::string(c.fenetre) + " " + chemin.toStdString());
            Machinerie m;
            TContenuJournal contenu;
            contenu.Enregistrements << QByteArrayLiteral("P1");
            TJournal journal(QStringLiteral("disque-plein"), [&] { return contenu; });
            TDonneesSauvegarde donnees = m.Pour(QString::fromLatin1(c.fenetre), graphe.get());
            donnees.Journal = &journal;
            donnees.Donnees = [] { return true; };
            TSauvegarde s(&fenetre, std::move(donnees), temoin.Objet);
            s.Modifie();
            journal.Commence();
            temoin.Remet();
            temoin.Fichier = chemin;
            s.FileM->trigger();
            EXPECT_EQ(temoin.Messages,
                      QStringList{QString::fromUtf8(c.message) + chemin + " : " + plein});
            EXPECT_EQ(Contenu(ancien), "ancien run\r\n");
            EXPECT_FALSE(m.sauve);
            EXPECT_EQ(ligneEtat->text(), QStringLiteral("avant"));
            EXPECT_EQ(JournalSurDisque(QStringLiteral("disque-plein")).Contenu.Enregistrements,
                      contenu.Enregistrements);
            EXPECT_FALSE(s.DemandeSiASauver());
            EXPECT_EQ(temoin.Questions, QStringList{QStringLiteral("Sauvegarde")});
        }
    }
}

TEST_F(Sauver, DesReglagesQuiNePeuventEtreEcritsLeDisentEtRestentEntiers) {
    TDisqueDeTest disque;
    DISQUE_DE_TEST_OU_PASSE(disque);
    const struct RemetReglages {
        QString avant = SettingsFile;
        ~RemetReglages() { SettingsFile = avant; }
    } remet;
    SettingsFile = disque.Chemin(QStringLiteral("vexo.ini"));
    EcritSave({{"Kurvana", 1}});
    const QByteArray avant = Contenu(SettingsFile);
    auto s = SpectreAuto();
    s->ClipM->setChecked(true);
    ASSERT_TRUE(disque.Remplit());
    s->EcritDestination();
    EXPECT_EQ(temoin.Messages, QStringList{"Impossible d'écrire le fichier " + SettingsFile +
                                           " : " + QString::fromLocal8Bit(std::strerror(ENOSPC))});
    EXPECT_EQ(Contenu(SettingsFile), avant);
}

// The count shows that the clipboard item calls Beer's own function once, and the flag shows that
// its true result is taken as a successful save.
TEST_F(Sauver, BeerEnvoieSonPropreBloc) {
    Machinerie m;
    TSauvegarde s(&fenetre, m.Pour(QStringLiteral("Beer"), graphe.get()), temoin.Objet);
    s.ClipM->trigger();
    EXPECT_EQ(m.envoisBeer, 1);
    EXPECT_TRUE(m.sauve);
}

TEST_F(Sauver, QuestionDeFermetureSauvegarde) {
    auto s = SpectreAuto();
    for (bool reponse : {true, false}) {
        QStringList questions;
        // The replacement box captures the local list by reference, so it is valid only within
        // this round and is installed anew for each answer. Yes must come back as true and No as
        // false, after a single question.
        temoin.Objet->Boite = [&](QWidget* parent, QMessageBox::Icon, const QString&,
                                  const QString& q, QMessageBox::StandardButtons boutons) {
            EXPECT_EQ(parent, &fenetre);
            EXPECT_EQ(boutons, QMessageBox::Yes | QMessageBox::No);
            questions << q;
            return reponse ? QMessageBox::Yes : QMessageBox::No;
        };
        EXPECT_EQ(s->DemandeSauvegarde(), reponse);
        EXPECT_EQ(questions, QStringList{QStringLiteral("Sauvegarde")});
    }
}

} // namespace
