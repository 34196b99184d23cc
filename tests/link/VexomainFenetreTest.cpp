// The main window as the user sees it: captions, hints, the instrument list, the port group, the
// mode page, the keys, help and closing.
#include "FenetrePrincipale.h"
#include "config/Vexocfg.h"
#include "config/Vexocom.h"
#include "link/Vexoabout.h"
#include "link/Vexomain.h"
#include "platform/ComPort.h"
#include "platform/HintWatcher.h"
#include "support/Accessibilite.h"
#include "support/Clavier.h"
#include "support/UrlOuverte.h"
#include "util/Talutil.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {

// The mouse enters a control, as the window system reports it.
void Survole(QWidget* w) {
    // sendEvent() delivers the event before it returns, so a caller can check the window title on
    // the next line.
    const QPointF centre = QRectF(w->rect()).center();
    QEnterEvent entree(centre, centre, w->mapToGlobal(centre));
    QApplication::sendEvent(w, &entree);
}

// Closes the modal box that opens within the next second, noting which one it was.
void FermeProchaineBoite(QWidget** vue, bool accepte, int essais = 100) {
    // Must be called before the action that opens the box, because that action blocks in the box's
    // own event loop, which is what runs this timer. It looks every 10 ms and gives up after
    // essais further tries, about one second for 100, leaving *vue as it was. The pointer must
    // stay valid until then.
    QTimer::singleShot(10, [vue, accepte, essais] {
        auto* dialogue = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialogue) {
            if (essais > 0)
                FermeProchaineBoite(vue, accepte, essais - 1);
            return;
        }
        *vue = dialogue;
        // Either call ends the box's event loop, and the blocked action in the test goes on.
        accepte ? dialogue->accept() : dialogue->reject();
    });
}

// The captions are read from the button group, so they can be compared before the window has been
// shown or laid out.
QStringList Items(const TFormMain* f) {
    QStringList textes;
    for (QAbstractButton* b : f->ComportsItems->buttons())
        textes << b->text();
    return textes;
}

// Counts the distinct left edges of the radio buttons. Positions mean something only once the
// layout has run, hence show() and activate() first. An empty group gives 0.
int ColonnesVisibles(TFormMain* f) {
    f->show();
    f->Comports->layout()->activate();
    QSet<int> x;
    for (QAbstractButton* b : f->ComportsItems->buttons())
        x.insert(b->geometry().x());
    return int(x.size());
}

} // namespace

using Fenetre = FenetrePrincipale;

TEST_F(Fenetre, ControlsShowTheirCaptionsAndToolTips) {
    CreeAvecInstrument();
    struct Cas {
        QAbstractButton* bouton;
        QString texte;
        QString bulle;
    };
    // An empty tool tip does not mean that there is no hint: DirectBtn has none here, yet its long
    // part reaches the caption in HintsGoToTheCaptionOfTheWindowInUse.
    const Cas cas[] = {
        {FormMain->ExitBtn, "Quitter", "Quitter"},
        {FormMain->AboutBtn, "A propos...", "A propos..."},
        {FormMain->HelpBtn, "Aide", ""},
        {FormMain->ComBtn, "", "Voie série"},
        {FormMain->StartBtn, "Cliquez sur ce bouton ", ""},
        {FormMain->DirectBtn, "Le spectro est déjà allumé et en liaison avec le PC", ""},
        {FormMain->CinetiqueBtn, "Cinétique", "Cinétique"},
        {FormMain->SpectreAutoBtn, "Spectre rapide (2 min.) 380..660 nm", "Spectre auto"},
        {FormMain->SpectreMinMaxBtn, "Spectre paramétrable 335..900 nm", "Spectre manuel"},
        {FormMain->BeerBtn, "Loi de Beer-Lambert", ""},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(c.bouton->text(), c.texte);
        EXPECT_EQ(c.bouton->toolTip(), c.bulle) << c.texte.toStdString();
    }
    EXPECT_FALSE(FormMain->ComBtn->icon().isNull());
    EXPECT_EQ(FormMain->windowTitle(), "Acquisition avec Rivorid VexoPC");
    EXPECT_EQ(FormMain->Label6->text(), "Choisir votre spectro");
    EXPECT_EQ(FormMain->Comports->title(), "Voie série");
    EXPECT_GE(FormMain->Notebook->indexOf(FormMain->MenuTS), 0);
    EXPECT_EQ(FormMain->Notebook->currentWidget(), FormMain->AttenteTS);
    // The notebook is a stacked widget, and the user must not be able to change page except
    // through the start and mode actions.
    EXPECT_TRUE(FormMain->findChildren<QTabBar*>().isEmpty()); // pages without tabs
    EXPECT_FALSE(FormMain->Timer->isActive());
}

TEST_F(Fenetre, TheListShowsTheCatalogueAndTheHelpLinesOfTheEntry) {
    CreeAvecInstrument();
    QStringList noms;
    for (int i = 0; i < FormMain->ListeSpectro->count(); ++i)
        noms << FormMain->ListeSpectro->itemText(i);
    // The order matters as much as the names, because the position in this list is the
    // NumeroSpectro that the settings keep: Rozo Z is 3.
    EXPECT_EQ(noms, QStringList({"V.exo \"ancien\"", "V.exo I/PC", "V.exo \"récent\"", "Rozo Z",
                                 "Vozi Dururuva", "Vazu Varod"}));
    // A help text has three lines, each ended by a newline, and unused lines stay empty: two lines
    // of text are followed here by one blank line, and Rozo Z below has one line and two blanks.
    EXPECT_EQ(FormMain->Memo1->toPlainText(),
              "Vérifier que Vexo est éteint et son porte-cuve vide\n"
              "Allumer le Vexo, \"tESt\" apparaît\n\n");
    EXPECT_EQ(FormMain->Memo2->toPlainText(), "Attendre disparition de \"tESt\" sur le Vexo\n"
                                              "\"PC\" apparaît sur le Vexo\n"
                                              "Appuyer sur le bouton gauche \"->/o\"  du Vexo\n");
    EXPECT_EQ(FormMain->VoieSerie->Baud(), 4800);

    // Choosing an entry changes the line speed at once, before any start, and the help texts.
    FormMain->ListeSpectro->setCurrentIndex(3);
    EXPECT_EQ(Spectro->NumeroSpectro, 3);
    EXPECT_EQ(FormMain->VoieSerie->Baud(), 9600);
    EXPECT_EQ(Spectro->Baud, 9600);
    // RetirerZero comes with the entry too. It decides whether GetAbsorbance() subtracts zeroAbs,
    // so a wrong value would shift the readings of this instrument.
    EXPECT_FALSE(Spectro->RetirerZero);
    EXPECT_EQ(FormMain->Memo1->toPlainText(),
              "Vérifier que Rozo Z est éteint et son porte-cuve vide\n\n\n");
    EXPECT_EQ(FormMain->Memo2->toPlainText(),
              "Allumer le Rozo Z et attendre environ 30 secondes\n\n\n");
}

TEST_F(Fenetre, TypedTextSelectsOnlyAnEntryOfTheCatalogue) {
    CreeAvecInstrument();
    FormMain->ListeSpectro->setCurrentIndex(2);
    struct Cas {
        const char* texte;
        int numero;
    };
    // The cases run in order and numero carries over: an unknown name and an empty text leave
    // entry 2 selected, the full name selects 5, and the partial "Vazu" leaves 5 in place.
    const Cas cas[] = {{"Un spectro inconnu", 2}, {"", 2}, {"Vazu Varod", 5}, {"Vazu", 5}};
    for (const Cas& c : cas) {
        // The text goes straight into the line edit, so the test itself never chooses a list
        // index.
        FormMain->ListeSpectro->lineEdit()->setText(QString::fromUtf8(c.texte));
        EXPECT_EQ(Spectro->NumeroSpectro, c.numero) << c.texte;
    }
    // The speed follows the entry found by its text, just as it follows one chosen by index.
    EXPECT_EQ(FormMain->VoieSerie->Baud(), 9600);
}

// One port map and the Com of the settings, with what the group must then show. An empty choisi
// goes with numero 0: no port is checked and the link has none.
struct CasPorts {
    QList<quint32> ports;
    int com;
    QStringList items;
    int colonnes;
    QString choisi;
    quint32 numero;
};

class GroupePorts : public FenetrePrincipale, public ::testing::WithParamInterface<CasPorts> {};

TEST_P(GroupePorts, ListsThePortsFoundInColumns) {
    const CasPorts& c = GetParam();
    QMap<quint32, QString> carte;
    // The ports are regular files, which can be opened, so the group lists them without a serial
    // device on the machine.
    for (quint32 n : c.ports)
        carte[n] = FichierOrdinaire(QStringLiteral("port%1").arg(n));
    EcritReglages(carte, c.com);
    CreeFenetre();
    EXPECT_EQ(Items(FormMain), c.items);
    EXPECT_EQ(ColonnesVisibles(FormMain), c.colonnes);
    QAbstractButton* choisi = FormMain->ComportsItems->checkedButton();
    // checkedButton() is null when the map is empty, and the empty string then matches c.choisi.
    EXPECT_EQ(choisi ? choisi->text() : QString(), c.choisi);
    // The settings and the link each hold a port number, and the two must agree, also when the
    // configured port was replaced by another.
    EXPECT_EQ(Spectro->ComNumber, c.numero);
    EXPECT_EQ(FormMain->VoieSerie->ComNumber(), c.numero);
}

// Com 2 is not among ports 1, 3 and 7, so the first one, COM1, is taken instead. The number of
// columns does not simply grow with the number of ports: three and six ports give three columns,
// five give two.
INSTANTIATE_TEST_SUITE_P(
    Fenetre, GroupePorts,
    ::testing::Values(
        CasPorts{{1, 3, 7}, 3, {"COM1", "COM3", "COM7"}, 3, "COM3", 3},
        CasPorts{{1, 3, 7}, 2, {"COM1", "COM3", "COM7"}, 3, "COM1", 1},
        CasPorts{{2, 4, 5, 9, 17, 33},
                 9,
                 {"COM2", "COM4", "COM5", "COM9", "COM17", "COM33"},
                 3,
                 "COM9",
                 9},
        CasPorts{{2, 4, 5, 9, 50}, 50, {"COM2", "COM4", "COM5", "COM9", "COM50"}, 2, "COM50", 50},
        CasPorts{{}, 1, {}, 0, "", 0}));

// However its radio button gets checked, a port becomes the one the link uses.
struct CasChoixPort {
    const char* nom;
    std::function<void(QAbstractButton* item)> choisit;
};

// GoogleTest finds this overload by the type of its argument and prints the name of the case;
// without it a failure would show the raw bytes of the structure.
void PrintTo(const CasChoixPort& c, std::ostream* os) {
    *os << c.nom;
}

class ChoixPort : public FenetrePrincipale, public ::testing::WithParamInterface<CasChoixPort> {};

TEST_P(ChoixPort, TheCheckedPortIsThePortOfTheLink) {
    EcritReglages({{3, FichierOrdinaire("port3")}, {7, FichierOrdinaire("port7")}}, 3);
    CreeFenetre();
    ASSERT_EQ(FormMain->VoieSerie->ComNumber(), 3u);
    // Ids in the group are positions, not COM numbers: 0 is COM3 and 1 is COM7.
    QAbstractButton* com7 = FormMain->ComportsItems->button(1);
    ASSERT_EQ(com7->text(), "COM7");
    GetParam().choisit(com7);
    // An accessibility action may take effect only after the event loop has run, as an animated
    // press does, so the check mark is awaited before the port is compared.
    ASSERT_TRUE(Attend([com7] { return com7->isChecked(); }));
    EXPECT_EQ(FormMain->VoieSerie->ComNumber(), 7u);
    EXPECT_EQ(Spectro->ComNumber, 7);
}

// The routes do not raise the same signals: click() emits both clicked and toggled, setChecked()
// only toggled. A link that followed clicked alone would stay on COM3 in the last case.
INSTANTIATE_TEST_SUITE_P(
    Fenetre, ChoixPort,
    ::testing::Values(
        CasChoixPort{"Click", [](QAbstractButton* item) { item->click(); }},
        CasChoixPort{"ScreenReaderToggle",
                     [](QAbstractButton* item) {
                         QAccessible::queryAccessibleInterface(item)->actionInterface()->doAction(
                             QAccessibleActionInterface::toggleAction());
                     }},
        CasChoixPort{"ScreenReaderPress",
                     [](QAbstractButton* item) {
                         QAccessible::queryAccessibleInterface(item)->actionInterface()->doAction(
                             QAccessibleActionInterface::pressAction());
                     }},
        CasChoixPort{"Checked", [](QAbstractButton* item) { item->setChecked(true); }}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Fenetre, EveryControlHasANameAScreenReaderCanSay) {
    CreeAvecInstrument();
    // The expected result is an empty list, so a failure prints the entries that stand in it.
    EXPECT_EQ(NomsDifferents({
                  {FormMain->ComBtn, "Voie série"},
                  {FormMain->Memo1, "Aide avant le lancement"},
                  {FormMain->Memo2, "Aide après le lancement"},
                  {FormMain->StartBtn, "Cliquez sur ce bouton "},
              }),
              QStringList());
    // The list says its entry, and its label through their relation.
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(FormMain->ListeSpectro);
    // A combo box gives its current entry as its name, so the label text has to be reached through
    // the relation, or a screen reader would never say what the list is for.
    EXPECT_EQ(liste->text(QAccessible::Name), "V.exo \"ancien\"");
    QStringList etiquettes;
    for (const auto& [autre, relation] : liste->relations(QAccessible::Label))
        etiquettes << autre->text(QAccessible::Name);
    EXPECT_EQ(etiquettes, QStringList{"Choisir votre spectro"});
    EXPECT_EQ(ControlesSansNom(FormMain), QStringList());
}

TEST_F(Fenetre, EveryHelpLineOfTheCatalogueShowsWhole) {
    CreeAvecInstrument();
    FormMain->show();
    for (int i = 0; i < FormMain->ListeSpectro->count(); ++i) {
        FormMain->ListeSpectro->setCurrentIndex(i);
        // The new texts and the layout must settle before the widths are measured.
        QCoreApplication::processEvents();
        for (QPlainTextEdit* memo : {FormMain->Memo1, FormMain->Memo2}) {
            // The room for a line is the width of the viewport less the document margin on both
            // sides. A longer line would wrap or be cut.
            const int place =
                memo->viewport()->width() - int(2 * memo->document()->documentMargin());
            for (const QString& ligne : memo->toPlainText().split('\n'))
                EXPECT_LE(memo->fontMetrics().horizontalAdvance(ligne), place)
                    << ligne.toStdString();
        }
    }
}

TEST_F(Fenetre, ChoosingAPortIsKeptAfterAVerifiedStart) {
    // Creates the peer itself instead of calling CreeAvecInstrument(), because the settings must
    // start on another port, COM3, for the choice of COM50 to be visible in the file.
    instrument = std::make_unique<PtyPeer>();
    EcritReglages({{3, FichierOrdinaire("port3")}, {ComInstrument, instrument->device()}}, 3);
    CreeFenetre();
    FormMain->ComportsItems->button(1)->click();
    EXPECT_EQ(FormMain->VoieSerie->ComNumber(), ComInstrument);
    FormMain->StartBtnClick();
    // StartBtnClick() returns before the instrument has answered. The "O" sent afterwards is what
    // sets SpectroPret, and closing saves the settings only in that state.
    instrument->envoie("O");
    ASSERT_TRUE(Attend([] { return FormMain->SpectroPret; }));
    FormMain->close();
    EXPECT_TRUE(OctetsReglages().contains("Com=50")) << OctetsReglages().toStdString();
}

TEST_F(Fenetre, EachModeShowsOnlyItsOwnButton) {
    CreeAvecInstrument();
    QWidget fenetres[4];
    // Plain widgets take the place of the measurement windows, since the main window needs no more
    // than a QWidget to show and title.
    FormMain->FenetreSpectreAuto = &fenetres[0];
    FormMain->FenetreSpectreMinMax = &fenetres[1];
    FormMain->FenetreCinetique = &fenetres[2];
    FormMain->FenetreBeer = &fenetres[3];
    int nouveauxFichiers = 0;
    // Replaces the choice of a new file with a counter, so entering a mode opens no dialog and the
    // number of requests can be checked.
    FormMain->ChoixNouveauFichier = [&] { ++nouveauxFichiers; };
    // Brings up the mode page. isVisibleTo() below looks at every parent up to FormMain, so on the
    // start page the mode buttons would count as hidden.
    FormMain->DirectBtnClick();

    struct Cas {
        QPushButton* bouton;
        Tmode mode;
        QWidget* fenetre;
    };
    const Cas cas[] = {{FormMain->SpectreAutoBtn, mSpectreAuto, &fenetres[0]},
                       {FormMain->SpectreMinMaxBtn, mSpectreMinMax, &fenetres[1]},
                       {FormMain->CinetiqueBtn, mCinetique, &fenetres[2]},
                       {FormMain->BeerBtn, mBeer, &fenetres[3]}};
    for (const Cas& c : cas) {
        const int avant = nouveauxFichiers;
        c.bouton->click();
        EXPECT_EQ(FormMain->AcquisitionEnCours, c.mode);
        EXPECT_TRUE(c.fenetre->isVisible());
        // Entering a mode asks for a new file exactly once. The return to mNone adds no request
        // either, since the next round takes its own starting count.
        EXPECT_EQ(nouveauxFichiers, avant + 1);
        // isVisibleTo() is used because FormMain is never shown here: it tells what would be
        // visible if it were, where isVisible() would be false for every button.
        for (const Cas& autre : cas)
            EXPECT_EQ(autre.bouton->isVisibleTo(FormMain), autre.mode == c.mode);
        c.fenetre->hide();
        FormMain->SetMode(mNone);
        for (const Cas& autre : cas)
            EXPECT_TRUE(autre.bouton->isVisibleTo(FormMain));
    }
    // These widgets are destroyed at the end of the test body while FormMain still exists, so its
    // pointers to them are cleared first.
    FormMain->FenetreSpectreAuto = FormMain->FenetreSpectreMinMax = nullptr;
    FormMain->FenetreCinetique = FormMain->FenetreBeer = nullptr;
}

TEST_F(Fenetre, TenModeChangesLeaveASinglePret) {
    CreeAvecInstrument();
    FormMain->DirectBtnClick();
    // Each mode is entered and left again, one of them twice. A status text that was appended at
    // each change would repeat "prêt" in the title.
    const Tmode modes[] = {mSpectreAuto, mNone,          mCinetique, mNone,      mBeer,
                           mNone,        mSpectreMinMax, mNone,      mCinetique, mNone};
    for (Tmode m : modes)
        FormMain->SetMode(m);
    // BeerBtn has no hint, so hovering it puts the instrument's name and state in the title, where
    // the text can be read.
    Survole(FormMain->BeerBtn);
    EXPECT_EQ(FormMain->windowTitle(), "V.exo \"ancien\" prêt");
    EXPECT_EQ(FormMain->Notebook->currentWidget(), FormMain->MenuTS);
}

TEST_F(Fenetre, HintsGoToTheCaptionOfTheWindowInUse) {
    CreeAvecInstrument();
    QWidget cinetique;
    FormMain->FenetreCinetique = &cinetique;
    struct Cas {
        QWidget* survole;
        Tmode mode;
        QWidget* fenetre;
        QString titre;
    };
    // The viewport is hovered, not Memo1, because it is the child widget that receives the mouse
    // in a scroll area. With mCinetique the text goes to the measurement window, even for a button
    // that sits in the main window.
    const Cas cas[] = {
        {FormMain->ComBtn, mNone, FormMain, "Choix de la voie série et réglage de la vitesse"},
        {FormMain->DirectBtn, mNone, FormMain, "L'écran du Vexo est éteint"},
        {FormMain->ExitBtn, mNone, FormMain, "Quitter"},
        {FormMain->Memo1->viewport(), mNone, FormMain, "V.exo \"ancien\" non trouvé"},
        {FormMain->CinetiqueBtn, mCinetique, &cinetique, "Absorbance en  fonction du temps"},
        {FormMain->SpectreAutoBtn, mCinetique, &cinetique,
         "Acquisition \"automatique\" de spectres"},
        {FormMain->BeerBtn, mCinetique, &cinetique, "V.exo \"ancien\" non trouvé"},
    };
    // A control without a hint shows the instrument's name, nothing before the first start.
    Survole(FormMain->ExitBtn);
    // The watcher does not report the same hint twice and begins with an empty one. Leaving
    // ExitBtn's hint for none is what makes it report an empty hint here.
    Survole(FormMain->Memo1->viewport());
    EXPECT_EQ(FormMain->windowTitle(), "");
    for (const Cas& c : cas) {
        // The mode is set before the mouse moves, because it decides which window receives the
        // text.
        FormMain->SetMode(c.mode);
        Survole(c.survole);
        EXPECT_EQ(c.fenetre->windowTitle(), c.titre);
    }
    FormMain->FenetreCinetique = nullptr;
}

TEST_F(Fenetre, ShiftF8OpensTheInstrumentDialogFromEitherPage) {
    CreeAvecInstrument();
    // The window opens the dialog through this global pointer, so the test creates it first, and
    // clears the pointer again after deleting it.
    ComCfgDlg = new TComCfgDlg;
    QWidget* const depuis[] = {FormMain->ListeSpectro->lineEdit(), FormMain->StartBtn,
                               FormMain->CinetiqueBtn};
    for (QWidget* w : depuis) {
        // This button is on the mode page, so the start page has to be left before the key is sent
        // to it.
        if (w == FormMain->CinetiqueBtn)
            FormMain->DirectBtnClick();
        QWidget* vue = nullptr;
        FermeProchaineBoite(&vue, false);
        Touche(w, Qt::Key_F8, Qt::ShiftModifier);
        EXPECT_EQ(vue, ComCfgDlg);
    }
    // F8 alone is not the shortcut.
    QWidget* vue = nullptr;
    // With 5 further tries the search ends after about 60 ms, within the 100 ms wait below, so no
    // timer is left to write to vue once the test has ended.
    FermeProchaineBoite(&vue, false, 5);
    Touche(FormMain->StartBtn, Qt::Key_F8, Qt::NoModifier);
    // The condition never holds: the call just runs the event loop for 100 ms, enough for a box to
    // appear if F8 alone opened one.
    Attend([] { return false; }, 100);
    EXPECT_EQ(vue, nullptr);
    delete ComCfgDlg;
    ComCfgDlg = nullptr;
}

TEST_F(Fenetre, HelpOpensTheHelpFileBesideTheProgramOrSaysItIsMissing) {
    const QString aide = QCoreApplication::applicationDirPath() + "/" +
                         QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                         ".CHM";
    UrlOuverte ouverte;
    QDesktopServices::setUrlHandler("file", &ouverte, "ouvre");
    for (bool present : {false, true}) {
        QFile::remove(aide);
        if (present) {
            QFile f(aide);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        CreeAvecInstrument();
        temoin.Messages.clear();
        ouverte.urls.clear();
        FormMain->HelpBtn->click();
        Touche(FormMain->StartBtn, Qt::Key_F1, Qt::NoModifier);
        if (present) {
            EXPECT_TRUE(temoin.Messages.isEmpty());
            EXPECT_EQ(ouverte.urls,
                      QList<QUrl>({QUrl::fromLocalFile(aide), QUrl::fromLocalFile(aide)}));
        } else {
            const QString guide =
                QCoreApplication::applicationDirPath() + "/share/vexopc/guide/index.html";
            EXPECT_EQ(
                temoin.Messages,
                QStringList(
                    {"Le guide de l'utilisateur n'est pas installé.\nGuide cherché : " + guide +
                     "\nFichier " + QFileInfo(aide).fileName() + " non trouvé : " + aide}));
            EXPECT_TRUE(ouverte.urls.isEmpty());
        }
        delete FormMain;
        FormMain = nullptr;
    }
    QFile::remove(aide);
    QDesktopServices::unsetUrlHandler("file");
}

// An installed program: the help file beside it wins over the guide of its prefix.
TEST_F(Fenetre, HelpOpensTheHelpFileElseTheGuideOfThePrefixElseNamesBoth) {
    QTemporaryDir prefixe;
    const QString programme = prefixe.filePath("bin/vexopc");
    const QString chm = prefixe.filePath("bin/vexopc.CHM");
    const QString guide = prefixe.filePath("share/vexopc/guide/index.html");
    struct Cas {
        bool chm;
        bool guide;
        QString ouvert; // empty: the error box
    };
    const Cas cas[] = {
        {true, true, chm}, {false, true, guide}, {true, false, chm}, {false, false, ""}};
    UrlOuverte ouverte;
    QDesktopServices::setUrlHandler("file", &ouverte, "ouvre");
    CreeAvecInstrument();
    for (const Cas& c : cas) {
        QDir().mkpath(QFileInfo(guide).path());
        QDir().mkpath(QFileInfo(chm).path());
        for (const auto& [present, chemin] : {std::pair{c.chm, chm}, std::pair{c.guide, guide}}) {
            QFile::remove(chemin);
            QFile f(chemin);
            if (present) {
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            }
        }
        FormMain->ChercheAide(programme);
        temoin.Messages.clear();
        ouverte.urls.clear();
        FormMain->HelpBtn->click();
        Touche(FormMain->StartBtn, Qt::Key_F1, Qt::NoModifier);
        if (c.ouvert.isEmpty()) {
            EXPECT_EQ(
                temoin.Messages,
                QStringList({"Le guide de l'utilisateur n'est pas installé.\nGuide cherché : " +
                             guide + "\nFichier vexopc.CHM non trouvé : " + chm}));
            EXPECT_TRUE(ouverte.urls.isEmpty());
        } else {
            // The guide opens at the start page's section; a help file has no sections.
            QUrl url = QUrl::fromLocalFile(c.ouvert);
            if (c.ouvert == guide)
                url.setFragment("reveil");
            EXPECT_TRUE(temoin.Messages.isEmpty()) << c.ouvert.toStdString();
            EXPECT_EQ(ouverte.urls, QList<QUrl>({url, url}));
        }
    }
    QDesktopServices::unsetUrlHandler("file");
}

TEST_F(Fenetre, TheAboutBoxNamesTheProductAndItsModels) {
    CreeAvecInstrument();
    AboutBox = new TAboutBox;
    QStringList textes;
    QWidget* vue = nullptr;
    // AboutBtn->click() returns only when the box is closed, so the checks inside it are queued
    // beforehand and run in its event loop. The labels are read while the box is open because
    // isVisible() would be false for them afterwards.
    QTimer::singleShot(0, [&] {
        vue = QApplication::activeModalWidget();
        for (QLabel* l : AboutBox->findChildren<QLabel*>())
            if (l->isVisible())
                textes << l->text();
        // Without this the box would stay open and the click below would never return.
        AboutBox->OKButton->click();
    });
    FormMain->AboutBtn->click();
    EXPECT_EQ(vue, AboutBox);
    EXPECT_EQ(AboutBox->windowTitle(), "A propos");
    EXPECT_EQ(textes, QStringList({"Spectrophotomètres Rivorid", "Version 3.04", "12/09/2023",
                                   "V.exo I/PC ; Vozi Dururuva ; Raze Deruz"}));
    delete AboutBox;
    AboutBox = nullptr;
}

TEST_F(Fenetre, ClosingWritesTheSettingsOnlyAfterAVerifiedStart) {
    struct Cas {
        const char* demarrage;
        bool ecrit;
    };
    // "direct" opens the port without an answer from the instrument and so does not count as
    // verified; "verifie" waits for the "O".
    const Cas cas[] = {{"aucun", false}, {"direct", false}, {"verifie", true}};
    for (const Cas& c : cas) {
        CreeAvecInstrument();
        const QByteArray avant = OctetsReglages();
        FormMain->ListeSpectro->setCurrentIndex(4); // not written unless the start is verified
        // The wrapping in QByteArray compares the characters, where == on two const char* would
        // compare addresses.
        if (QByteArray(c.demarrage) == "direct")
            FormMain->DirectBtnClick();
        if (QByteArray(c.demarrage) == "verifie") {
            FormMain->StartBtnClick();
            instrument->envoie("O");
            ASSERT_TRUE(Attend([] { return FormMain->SpectroPret; }));
        }
        FormMain->ExitBtn->click();
        EXPECT_FALSE(FormMain->VoieSerie->IsOpen());
        const QByteArray apres = OctetsReglages();
        // Two checks, because a file could change without holding the new entry: when ecrit is
        // false the file must stay identical byte for byte.
        EXPECT_EQ(apres != avant, c.ecrit) << c.demarrage;
        EXPECT_EQ(apres.contains("NumeroSpectro=4"), c.ecrit) << c.demarrage;
        // The next round creates its own window over fresh settings, so this one must not live on
        // beside it.
        delete FormMain;
        FormMain = nullptr;
    }
}

TEST_F(Fenetre, ComingToTheForegroundFocusesTheMeasurementWindowInUse) {
    CreeAvecInstrument();
    QWidget cinetique;
    FormMain->FenetreCinetique = &cinetique;
    FormMain->show();
    cinetique.show();
    for (Tmode mode : {mNone, mCinetique}) {
        // Each round starts from the main window, so that in the second one the measurement window
        // becomes active through the change of state and not because it was already in front.
        FormMain->activateWindow();
        Attend([] { return QApplication::activeWindow() == FormMain; }, 500);
        FormMain->SetMode(mode);
        // Emits the application's own signal directly, because a test cannot make the window
        // system bring the program to the foreground.
        QMetaObject::invokeMethod(qApp, "applicationStateChanged", Qt::DirectConnection,
                                  Q_ARG(Qt::ApplicationState, Qt::ApplicationActive));
        // With no mode running the main window keeps the focus, otherwise the window of the
        // current mode takes it.
        QWidget* attendue = mode == mNone ? static_cast<QWidget*>(FormMain) : &cinetique;
        EXPECT_TRUE(Attend([&] { return QApplication::activeWindow() == attendue; }, 1000)) << mode;
    }
    FormMain->FenetreCinetique = nullptr;
}

TEST_F(Fenetre, ClosingWritesAnActiveTraceToItsFile) {
    CreeAvecInstrument();
    FormMain->ListeSpectro->setCurrentIndex(3);
    // No "O" is sent, so the start stays unverified: the trace must be written even when the
    // settings are not.
    FormMain->StartBtnClick();
    FormMain->VoieSerie->Tracing = true;
    // Sent after Tracing is switched on, so the trace has bytes to hold.
    FormMain->VoieSerie->PutString("\x1bZ");
    const QString trace = DataFolder + "Rozo.trc";
    // A trace left by an earlier run would make the check pass without anything being written.
    QFile::remove(trace);
    FormMain->close();
    EXPECT_TRUE(QFile::exists(trace));
    QFile::remove(trace);
}
