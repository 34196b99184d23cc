// The program's start: the application's texts and font, every window created and hidden, the
// seams between the main window and the others, and the message given without a display.
#include "Vexopc.h"
#include "config/Vexocfg.h"
#include "config/Vexocom.h"
#include "export/Vexocst.h"
#include "export/Vexodde.h"
#include "link/Vexoabout.h"
#include "link/Vexomain.h"
#include "modes/auto/Vexoauto.h"
#include "modes/beer/ModeBeer.h"
#include "modes/beer/Vexobeer.h"
#include "modes/cinetique/Vexocinet.h"
#include "modes/manuel/Vexomanu.h"
#include "platform/IniFile.h"
#include "platform/PortMap.h"
#include "support/Fenetres.h"
#include "util/Talutil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The Demarrage tests read the global windows and paths as the inherited fixture leaves them, then
// drive the main window through its mode buttons. They create none of the program's windows
// themselves, so they depend on the fixture's setup having run. The Affichage tests need no
// fixture: one passes hand-built environments to AffichageDisponible, the other starts the built
// program as a child process and judges it by its exit code, its error output and the settings
// file it must not create.
class Demarrage : public FenetresDuProgramme {};

} // namespace

TEST_F(Demarrage, TheApplicationSpeaksFrenchInCalibri) {
    EXPECT_EQ(QApplication::applicationDisplayName(), "Spectromètre Rivorid V.exo PC");
    // The box is built but not shown: its standard buttons exist from construction, so their texts
    // can be read without a modal loop. Removing '&' drops the shortcut marker, so "&Oui" and
    // "Oui" both pass.
    QMessageBox boite(QMessageBox::Question, "", "",
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(boite.button(QMessageBox::Yes)->text().remove('&'), "Oui");
    EXPECT_EQ(boite.button(QMessageBox::No)->text().remove('&'), "Non");
    EXPECT_EQ(boite.button(QMessageBox::Cancel)->text().remove('&'), "Annuler");
    // QFontInfo gives the family really matched, where QFont would repeat the one requested.
    // Carlito, which has Calibri's metrics, must therefore be installed where the test runs.
    EXPECT_EQ(QFontInfo(FormMain->font()).family(), "Carlito");
    EXPECT_EQ(DataFolder, QDir::homePath() + "/Documents/Kurvana/");
    EXPECT_EQ(SettingsFile, DataFolder + "vexo.ini");
}

TEST_F(Demarrage, EveryWindowExistsHiddenWithItsCaption) {
    struct Cas {
        QWidget* fenetre;
        QString titre;
    };
    const Cas cas[] = {
        {FormMain, "Acquisition avec Rivorid VexoPC"},
        {AboutBox, "A propos"},
        {FormDDE, "Acquisition"},
        {ComCfgDlg, "Configuration spectrophotomètre Rivorid"},
        {CinetiqueForm, "Cinétique avec Rivorid V.exoPC"},
        {ConstanteDlg, "Renseignements sur la page courante"},
        {SpectreManuel, "Tracé de spectre avec le Rivorid V.exoPC"},
        {SpectreForm, "Tracé automatique de spectre avec Rivorid VexoPC (380 à 660 nm)"},
        {BeerForm, "Loi de Beer-Lambert avec Rivorid V.exoPC"},
        {ModeBeerDlg, "Utilisation de la loi de Beer-Lambert"},
    };
    for (const Cas& c : cas) {
        // A null pointer ends the test here, since the checks below dereference it.
        ASSERT_NE(c.fenetre, nullptr) << c.titre.toStdString();
        EXPECT_EQ(c.fenetre->windowTitle(), c.titre);
        EXPECT_FALSE(c.fenetre->isVisible()) << c.titre.toStdString();
        EXPECT_TRUE(c.fenetre->isWindow());
    }
}

TEST_F(Demarrage, EachModeButtonShowsItsWindowAndClosingItGivesTheModesBack) {
    FormMain->show();
    // Set by hand, so that the modes open with no instrument and no handshake.
    FormMain->SpectroPret = true;
    FormMain->SetMode(mNone);
    struct Cas {
        QPushButton* bouton;
        QWidget* fenetre;
        Tmode mode;
    };
    const Cas cas[] = {{FormMain->SpectreAutoBtn, SpectreForm, mSpectreAuto},
                       {FormMain->SpectreMinMaxBtn, SpectreManuel, mSpectreMinMax},
                       {FormMain->CinetiqueBtn, CinetiqueForm, mCinetique},
                       {FormMain->BeerBtn, BeerForm, mBeer}};
    for (const Cas& c : cas) {
        // Put back on each pass: otherwise the item left by the first mode change would let the
        // later passes succeed without any change of their own.
        ConstanteDlg->SetNewPageCBItemIndex(TConstanteDlg::ItemNouvellePage);
        c.bouton->click();
        EXPECT_TRUE(c.fenetre->isVisible());
        EXPECT_EQ(FormMain->AcquisitionEnCours, c.mode);
        // A mode change starts a new file in the analysis program.
        EXPECT_EQ(ConstanteDlg->NewPageCBItemIndex(), TConstanteDlg::ItemNouveauFichier);
        c.fenetre->close();
        EXPECT_FALSE(c.fenetre->isVisible());
        EXPECT_EQ(FormMain->AcquisitionEnCours, mNone);
        // Every mode button is checked after each closing, not just the one clicked.
        for (const Cas& autre : cas)
            EXPECT_TRUE(autre.bouton->isVisible());
    }
}

TEST(Affichage, IsNeededAndSaidPlainlyWhenMissing) {
    struct Cas {
        QStringList variables;
        bool disponible;
    };
    const Cas cas[] = {{{}, false},
                       {{"DISPLAY=:0"}, true},
                       {{"WAYLAND_DISPLAY=wayland-0"}, true},
                       {{"QT_QPA_PLATFORM=offscreen"}, true},
                       {{"DISPLAY="}, false}};
    for (const Cas& c : cas) {
        QProcessEnvironment env;
        // Cuts at the first '=': "DISPLAY=:0" gives DISPLAY and ":0", while "DISPLAY=" gives a
        // variable that is set but empty, which must count as no display.
        for (const QString& v : c.variables)
            env.insert(v.section('=', 0, 0), v.section('=', 1));
        EXPECT_EQ(AffichageDisponible(env), c.disponible) << c.variables.join(' ').toStdString();
    }
    EXPECT_TRUE(MessageSansAffichage().contains("xvfb-run"));
}

TEST(Affichage, TheProgramWithoutADisplayExitsWithCode2) {
    const QString programme = VEXO_TOOLS_DIR "/../vexopc";
    if (!QFile::exists(programme))
        GTEST_SKIP() << "vexopc is not built";
    const QString reglages = QDir::homePath() + "/Documents/Kurvana/vexo.ini";
    // A file left by an earlier test would make the last check fail wrongly.
    QFile::remove(reglages);
    QProcess p;
    // Starts empty and receives HOME alone, so the display variables of the session running the
    // tests do not reach the child.
    QProcessEnvironment env;
    env.insert("HOME", QDir::homePath());
    p.setProcessEnvironment(env);
    p.start(programme);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_EQ(QString::fromLocal8Bit(p.readAllStandardError()), MessageSansAffichage());
    EXPECT_FALSE(QFile::exists(reglages)) << "nothing written without a display";
}
