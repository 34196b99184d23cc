// The instrument list dialog opened from the main window, with the virtual instrument on the line:
// what OK and Cancel change in the main window's list, in the link, and in the next start.
#include "Vexopc.h"
#include "config/Vexocfg.h"
#include "config/Vexocom.h"
#include "link/Vexomain.h"
#include "platform/ComPort.h"
#include "platform/IniFile.h"
#include "platform/PortMap.h"
#include "support/Attente.h"
#include "support/Clavier.h"
#include "support/EtatProgramme.h"
#include "support/Lectures.h"
#include "support/Temoin.h"
#include "support/VirtualInstrument.h"
#include "util/Talutil.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

constexpr quint32 ComInstrument = 50;
constexpr int AttenteMs = 3000;
constexpr int Item4800 = 0;
constexpr int Item9600 = 1;
constexpr double Precision = 1e-9;

using Action = std::function<void(TComCfgDlg& dlg)>;

// Hands the dialog to an action once it is on the screen, inside its own modal loop. A dialog the
// action leaves open is cancelled, so that a failing test never hangs.
class Pilote : public QObject {
public:
    explicit Pilote(Action action) : action_(std::move(action)) {
        ComCfgDlg->installEventFilter(this);
    }
    ~Pilote() override { ComCfgDlg->removeEventFilter(this); }
    bool fait() const { return fait_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && !arme_) {
            arme_ = true;
            QTimer::singleShot(0, this, &Pilote::Agit);
        }
        return false;
    }

private:
    void Agit() {
        action_(*ComCfgDlg);
        fait_ = true;
        if (ComCfgDlg->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            ComCfgDlg->reject();
        }
    }

    Action action_;
    bool arme_ = false;
    bool fait_ = false;
};

enum class Ouverture { Bouton, Clavier };

QStringList NomsListe() {
    QStringList noms;
    for (int i = 0; i < FormMain->ListeSpectro->count(); ++i)
        noms << FormMain->ListeSpectro->itemText(i);
    return noms;
}

// The names of the default catalogue's six counted entries.
const QStringList NomsDefaut = {"V.exo \"ancien\"", "V.exo I/PC",    "V.exo \"récent\"",
                                "Rozo Z",           "Vozi Dururuva", "Vazu Varod"};

QString Reglage(const QString& section, const QString& cle) {
    IniFile ini;
    ini.load(SettingsFile);
    return ini.readString(section, cle, QString());
}

// Lets the program's events run until `condition` holds; false if it did not in time.
bool Attend(const std::function<bool()>& condition) {
    return WaitFor(condition, AttenteMs);
}

class DialogueInstrument : public ::testing::Test {
protected:
    void SetUp() override {
        DemarreApplication();
        temoin.Accepte = true;
    }
    void TearDown() override {
        if (FormMain)
            DetruitFenetres();
        virtuel.reset();
        ResetPortMap();
        QFile::remove(SettingsFile);
    }

    // The virtual instrument on COM50, the default catalogue with the entry `numero` current, then
    // every window as the program creates them, the main one shown.
    void Demarre(int numero, QStringList options = {}) {
        options << "--time-scale"
                << "0.01"
                << "--noise"
                << "0";
        virtuel = std::make_unique<VirtualInstrument>(options);
        ASSERT_TRUE(virtuel->start()) << virtuel->errorOutput().toStdString();
        QFile::remove(SettingsFile);
        TSpectro catalogue;
        catalogue.setDefaut();
        catalogue.NumeroSpectro = numero;
        catalogue.ComNumber = ComInstrument;
        catalogue.sauveConfig();
        // A port map of the test's own: COM49 has no device, COM50 is the instrument's link, and
        // no real port is ever opened.
        IniFile ini;
        ASSERT_TRUE(ini.load(SettingsFile));
        ini.writeString("Ports", "COM49", DataFolder + "absent");
        ini.writeString("Ports", QStringLiteral("COM%1").arg(ComInstrument), virtuel->link());
        ASSERT_TRUE(ini.save(SettingsFile));
        CreeFenetresTemoin();
        FormMain->show();
    }

    // Every window as the program creates them, those that show boxes given the test's witness.
    void CreeFenetresTemoin() {
        CreeFenetres();
        FormMain->DonneInteractions(temoin.Objet);
        ComCfgDlg->DonneInteractions(temoin.Objet);
    }

    // Opens the dialog as the user does and lets `action` work it; returns once it is closed.
    static void Dialogue(Ouverture ouverture, Action action) {
        const Pilote pilote(std::move(action));
        if (ouverture == Ouverture::Bouton) {
            FormMain->ComBtnClick();
        } else {
            Touche(FormMain->Notebook->currentWidget(), Qt::Key_F8, Qt::ShiftModifier);
        }
        EXPECT_TRUE(pilote.fait()) << "the dialog was not shown";
    }

    // The handshake, its first poll sent at once rather than on the first 750 ms tick.
    static void DemarreAvecSondage() {
        FormMain->StartBtnClick();
        FormMain->TimerTimer();
        ASSERT_TRUE(Attend(PagePret)) << FormMain->LabelWait->text().toStdString();
    }

    static void DemarreDirect() {
        FormMain->DirectBtnClick();
        ASSERT_TRUE(PagePret());
    }

    // Started on the entry `numero` with an instrument that leaves the zero to the program: the
    // blank, above zero, and a reading taken with that entry's zero handling.
    void DemarreEtLit(int numero, double& blanc, double& lecture) {
        ASSERT_NO_FATAL_FAILURE(Demarre(numero, {"--zero", "program"}));
        ASSERT_NO_FATAL_FAILURE(DemarreDirect());
        FaitZero();
        blanc = FormMain->zeroAbs;
        ASSERT_GT(blanc, 0.01);
        lecture = LitAbsorbance();
        ASSERT_TRUE(std::isfinite(lecture));
    }

    std::unique_ptr<VirtualInstrument> virtuel;
    Temoin temoin; // temoin.Questions of the dialog (all answered Yes), error boxes shown
};

// An edit made in the dialog and what the main window shows after OK.
struct CasEdition {
    const char* nom;
    int numero; // entry current when the program starts
    Ouverture ouverture;
    Action edition; // then OK
    qint32 baudAvant;
    QStringList liste;
    int courant;
    qint32 baud;
    QString memo1;
    QString memo2;
};

void PrintTo(const CasEdition& c, std::ostream* os) {
    *os << c.nom;
}

const CasEdition CasEditions[] = {
    {"Renamed", 0, Ouverture::Bouton,
     [](TComCfgDlg& dlg) {
         dlg.EditNomListe->setText("Vexo de la salle 2");
         dlg.VitesseComItems->button(Item9600)->click();
         dlg.Edit1->setText("Brancher le câble du Vexo");
         dlg.Edit5->setText("Appuyer sur Entrée");
     },
     4800, QStringList{"Vexo de la salle 2"} + NomsDefaut.mid(1), 0, 9600,
     "Brancher le câble du Vexo\nAllumer le Vexo, \"tESt\" apparaît\n\n",
     "Attendre disparition de \"tESt\" sur le Vexo\n\"PC\" apparaît sur le Vexo\nAppuyer sur "
     "Entrée\n"},
    {"CopyAdded", 3, Ouverture::Clavier,
     [](TComCfgDlg& dlg) {
         dlg.AddBtn->click();
         dlg.VitesseComItems->button(Item4800)->click();
         dlg.Edit7->setText("Câble croisé");
     },
     9600, NomsDefaut + QStringList{"?Rozo Z"}, 6, 4800,
     "Vérifier que Rozo Z est éteint et son porte-cuve vide\n\n\nCâble croisé",
     "Allumer le Rozo Z et attendre environ 30 secondes\n\n\n"},
    {"OtherEntryChosen", 0, Ouverture::Bouton,
     [](TComCfgDlg& dlg) {
         dlg.NumeroSBUp->click();
         dlg.NumeroSBUp->click();
         dlg.VitesseComItems->button(Item9600)->click();
     },
     4800, NomsDefaut, 2, 9600,
     "Vérifier que Vexo est éteint et son porte-cuve vide\nAllumer le Vexo, \"tESt\" apparaît\n\n",
     "Attendre disparition de \"tESt\" sur le Vexo\nLe Vexo est alors prêt\n\n"},
};

class EditionPuisOK : public DialogueInstrument,
                      public ::testing::WithParamInterface<CasEdition> {};

TEST_P(EditionPuisOK, TheListIsRefilledTheLinkResetAndTheNextStartUsesTheEntry) {
    const CasEdition& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Demarre(c.numero));
    ASSERT_NO_FATAL_FAILURE(DemarreDirect());
    ASSERT_EQ(FormMain->VoieSerie->Baud(), c.baudAvant);

    Dialogue(c.ouverture, [&c](TComCfgDlg& dlg) {
        c.edition(dlg);
        dlg.OKBtn->click();
    });

    EXPECT_EQ(NomsListe(), c.liste);
    EXPECT_EQ(FormMain->ListeSpectro->currentIndex(), c.courant);
    EXPECT_EQ(FormMain->ListeSpectro->currentText(), c.liste.value(c.courant));
    EXPECT_FALSE(PagePret());
    EXPECT_TRUE(FormMain->StartBtn->isVisible());
    EXPECT_FALSE(FormMain->VoieSerie->IsOpen());
    EXPECT_EQ(FormMain->LabelWait->text(), "");
    EXPECT_EQ(FormMain->windowTitle(), c.liste.value(c.courant) + " non trouvé");
    EXPECT_EQ(FormMain->VoieSerie->Baud(), c.baud);
    EXPECT_EQ(FormMain->Memo1->toPlainText(), c.memo1);
    EXPECT_EQ(FormMain->Memo2->toPlainText(), c.memo2);
    const QString section = QStringLiteral("Aide%1").arg(c.courant);
    EXPECT_EQ(Reglage(section, "Nom"), c.liste.value(c.courant));
    EXPECT_EQ(Reglage(section, "Baud"), QString::number(c.baud));
    EXPECT_EQ(Reglage("Spectro", "NbreSpectro"), QString::number(c.liste.size()));
    EXPECT_EQ(Reglage("Spectro", "NumeroSpectro"), QString::number(c.courant));

    FormMain->StartBtnClick();
    EXPECT_EQ(FormMain->LabelWait->text(), "Recherche Rivorid " + c.liste.value(c.courant));
    FormMain->TimerTimer();
    ASSERT_TRUE(Attend(PagePret)) << FormMain->LabelWait->text().toStdString();
    EXPECT_EQ(FormMain->windowTitle(), c.liste.value(c.courant) + " prêt");
    EXPECT_EQ(FormMain->VoieSerie->Baud(), c.baud);
    EXPECT_TRUE(FormMain->AvecVerif);
    // Nothing but polls on the line: the direct start before the dialog exchanged no byte.
    const QStringList commandes = virtuel->commandNames();
    EXPECT_FALSE(commandes.isEmpty());
    EXPECT_EQ(commandes.count("poll"), commandes.size()) << commandes.join(' ').toStdString();
    EXPECT_TRUE(temoin.Messages.isEmpty()) << temoin.Messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(DialogueInstrument, EditionPuisOK, ::testing::ValuesIn(CasEditions),
                         [](const auto& info) { return std::string(info.param.nom); });

// The zero check box changed, then OK: the next start subtracts the blank, or stops subtracting
// it. The instrument leaves the zero to the program, so its blank reads above zero.
struct CasZero {
    const char* nom;
    int numero;       // Rozo Z: the instrument removes the zero; V.exo: the program does
    bool cocheAvant;  // ZeroCB as the dialog first shows it
    double signeZero; // what the change adds to a reading, in blanks
};

void PrintTo(const CasZero& c, std::ostream* os) {
    *os << c.nom;
}

class ZeroPuisOK : public DialogueInstrument, public ::testing::WithParamInterface<CasZero> {};

TEST_P(ZeroPuisOK, TheNextStartSubtractsTheBlankExactlyWhenTheBoxIsUnticked) {
    const CasZero& c = GetParam();
    double blanc = 0;
    double avant = 0;
    ASSERT_NO_FATAL_FAILURE(DemarreEtLit(c.numero, blanc, avant));

    bool cocheVue = !c.cocheAvant;
    Dialogue(Ouverture::Clavier, [&cocheVue](TComCfgDlg& dlg) {
        cocheVue = dlg.ZeroCB->isChecked();
        dlg.ZeroCB->click();
        dlg.OKBtn->click();
    });
    EXPECT_EQ(cocheVue, c.cocheAvant);
    EXPECT_EQ(Reglage(QStringLiteral("Aide%1").arg(c.numero), "ZeroManuel"),
              c.cocheAvant ? "1" : "0");
    EXPECT_FALSE(FormMain->VoieSerie->IsOpen());

    ASSERT_NO_FATAL_FAILURE(DemarreDirect());
    FaitZero();
    EXPECT_NEAR(FormMain->zeroAbs, blanc, Precision);
    EXPECT_NEAR(LitAbsorbance(), avant + c.signeZero * blanc, Precision);
    EXPECT_TRUE(temoin.Messages.isEmpty()) << temoin.Messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(DialogueInstrument, ZeroPuisOK,
                         ::testing::Values(CasZero{"Unticked", 3, true, -1},
                                           CasZero{"Ticked", 0, false, +1}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(DialogueInstrument, CancelKeepsADeletionInMemoryAndTheListShowsIt) {
    ASSERT_NO_FATAL_FAILURE(Demarre(0));
    ASSERT_NO_FATAL_FAILURE(DemarreDirect());
    const QByteArray reglages = OctetsReglages();
    const QStringList noms = NomsDefaut;

    QString apresSuppression;
    Dialogue(Ouverture::Bouton, [&apresSuppression](TComCfgDlg& dlg) {
        dlg.DeleteBtn->click();
        apresSuppression = dlg.EditNomListe->text();
        dlg.CancelBtn->click();
    });
    EXPECT_EQ(temoin.Questions, QStringList{"Suppression de V.exo \"ancien\""});
    EXPECT_EQ(apresSuppression, "V.exo I/PC");
    EXPECT_EQ(NomsListe(), noms.mid(1));
    EXPECT_EQ(FormMain->ListeSpectro->currentText(), "V.exo I/PC");
    EXPECT_EQ(OctetsReglages(), reglages);
    // Cancel leaves the link as it was.
    EXPECT_TRUE(PagePret());
    EXPECT_TRUE(FormMain->VoieSerie->IsOpen());

    QString aLOuverture;
    Dialogue(Ouverture::Clavier, [&aLOuverture](TComCfgDlg& dlg) {
        aLOuverture = dlg.EditNomListe->text();
        dlg.OKBtn->click();
    });
    EXPECT_EQ(aLOuverture, "V.exo I/PC");
    EXPECT_EQ(NomsListe(), noms.mid(1));
    EXPECT_EQ(FormMain->ListeSpectro->currentText(), "V.exo I/PC");
    EXPECT_EQ(Reglage("Spectro", "NbreSpectro"), "5");
    EXPECT_EQ(Reglage("Aide0", "Nom"), "V.exo I/PC");
    EXPECT_FALSE(PagePret());
    EXPECT_EQ(temoin.Questions, QStringList{"Suppression de V.exo \"ancien\""});
}

// A deletion or an addition, then Cancel: the list shows the catalogue kept in memory, and the
// caption, the line speed and the zero handling all come from the entry it selects.
struct CasAnnulation {
    const char* nom;
    int numero;    // entry in use when the dialog opens
    Action action; // then Cancel
    QStringList liste;
    QString courant;
    qint32 baud;
    double signeZero; // what the cancel adds to a reading, in blanks
};

void PrintTo(const CasAnnulation& c, std::ostream* os) {
    *os << c.nom;
}

const CasAnnulation CasAnnulations[] = {
    // The entry in use moves down one slot.
    {"EarlierEntryDeleted", 3,
     [](TComCfgDlg& dlg) {
         dlg.NumeroSBDown->click();
         dlg.DeleteBtn->click();
     },
     QStringList{NomsDefaut[0], NomsDefaut[1], NomsDefaut[3], NomsDefaut[4], NomsDefaut[5]},
     "Rozo Z", 9600, 0},
    {"FirstEntryDeleted", 1,
     [](TComCfgDlg& dlg) {
         dlg.NumeroSBDown->click();
         dlg.DeleteBtn->click();
     },
     NomsDefaut.mid(1), "V.exo I/PC", 4800, 0},
    // The entry in use is gone: the one the dialog showed last takes its place.
    {"EntryInUseDeleted", 2, [](TComCfgDlg& dlg) { dlg.DeleteBtn->click(); },
     QStringList{NomsDefaut[0], NomsDefaut[1], NomsDefaut[3], NomsDefaut[4], NomsDefaut[5]},
     "Rozo Z", 9600, +1},
    {"CopyAdded", 3, [](TComCfgDlg& dlg) { dlg.AddBtn->click(); },
     NomsDefaut + QStringList{"?Rozo Z"}, "Rozo Z", 9600, 0},
};

class AnnulationApresModification : public DialogueInstrument,
                                    public ::testing::WithParamInterface<CasAnnulation> {};

TEST_P(AnnulationApresModification, TheListTheCaptionAndTheReadingsAgreeOnOneEntry) {
    const CasAnnulation& c = GetParam();
    double blanc = 0;
    double avant = 0;
    ASSERT_NO_FATAL_FAILURE(DemarreEtLit(c.numero, blanc, avant));

    Dialogue(Ouverture::Bouton, [&c](TComCfgDlg& dlg) {
        c.action(dlg);
        dlg.CancelBtn->click();
    });

    EXPECT_EQ(NomsListe(), c.liste);
    EXPECT_EQ(FormMain->ListeSpectro->currentText(), c.courant);
    EXPECT_EQ(Spectro->Spectros[Spectro->NumeroSpectro].Nom, c.courant);
    EXPECT_EQ(FormMain->windowTitle(), c.courant + " prêt");
    EXPECT_EQ(FormMain->VoieSerie->Baud(), c.baud);
    ASSERT_TRUE(PagePret());
    EXPECT_NEAR(LitAbsorbance(), avant + c.signeZero * blanc, Precision);
    EXPECT_TRUE(temoin.Messages.isEmpty()) << temoin.Messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(DialogueInstrument, AnnulationApresModification,
                         ::testing::ValuesIn(CasAnnulations),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(DialogueInstrument, CancelAfterBrowsingGoesOnWithTheEntryTheListShows) {
    ASSERT_NO_FATAL_FAILURE(Demarre(0, {"--zero", "program"}));
    ASSERT_NO_FATAL_FAILURE(DemarreDirect());
    FaitZero();
    ASSERT_GT(FormMain->zeroAbs, 0.01);
    const double avant = LitAbsorbance();

    QString parcouru;
    Dialogue(Ouverture::Clavier, [&parcouru](TComCfgDlg& dlg) {
        for (int i = 0; i < 3; ++i)
            dlg.NumeroSBUp->click();
        parcouru = dlg.EditNomListe->text();
        dlg.CancelBtn->click();
    });
    ASSERT_EQ(parcouru, "Rozo Z"); // an entry that leaves the zero to the instrument
    EXPECT_EQ(FormMain->ListeSpectro->currentText(), "V.exo \"ancien\"");
    EXPECT_EQ(FormMain->windowTitle(), "V.exo \"ancien\" prêt");
    EXPECT_EQ(FormMain->VoieSerie->Baud(), 4800);
    EXPECT_NEAR(LitAbsorbance(), avant, Precision);

    QString rouvert;
    Dialogue(Ouverture::Bouton, [&rouvert](TComCfgDlg& dlg) {
        rouvert = dlg.EditNomListe->text();
        dlg.CancelBtn->click();
    });
    EXPECT_EQ(rouvert, "V.exo \"ancien\"");
}

TEST_F(DialogueInstrument, ResetThenOkKeepsThePortInUse) {
    ASSERT_NO_FATAL_FAILURE(Demarre(0));
    Dialogue(Ouverture::Bouton, [](TComCfgDlg& dlg) {
        dlg.EditNomListe->setText("Renommé");
        dlg.ResetBtn->click();
        dlg.OKBtn->click();
    });
    EXPECT_EQ(temoin.Questions, QStringList{"Suppression des modifications ?"});
    EXPECT_EQ(NomsListe(), NomsDefaut);
    EXPECT_EQ(Reglage("Spectro", "Com"), QString::number(ComInstrument));

    // Started again with a COM1 present, the program still takes the instrument's port.
    const QString com1 = DataFolder + "com1";
    QFile(com1).open(QIODevice::WriteOnly);
    IniFile ini;
    ASSERT_TRUE(ini.load(SettingsFile));
    ini.writeString("Ports", "COM1", com1);
    ASSERT_TRUE(ini.save(SettingsFile));
    DetruitFenetres();
    CreeFenetresTemoin();
    ASSERT_NE(FormMain->ComportsItems->checkedButton(), nullptr);
    EXPECT_EQ(FormMain->ComportsItems->checkedButton()->text(),
              QStringLiteral("COM%1").arg(ComInstrument));
    ASSERT_NO_FATAL_FAILURE(DemarreAvecSondage());
    EXPECT_TRUE(temoin.Messages.isEmpty()) << temoin.Messages.join('\n').toStdString();
    QFile::remove(com1);
}

} // namespace
