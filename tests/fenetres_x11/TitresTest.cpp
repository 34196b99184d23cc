// The titles a window manager reads on a real X server (_NET_WM_NAME): every caption exactly as
// the window writes it, the message boxes titled with the application's title.
#include "Vexopc.h"
#include "config/Vexocfg.h"
#include "config/Vexocom.h"
#include "link/Vexoabout.h"
#include "link/Vexomain.h"
#include "platform/IniFile.h"
#include "platform/PortMap.h"
#include "support/KurvanaPeer.h"
#include "util/Talutil.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Initialised before main runs, so the application object finds the private session already in
// place.
[[maybe_unused]] const bool SessionPrivee = StartPrivateSession();

// Bounds a single xprop run as well as the whole wait for a title.
constexpr int LectureMs = 5000;

// The window's _NET_WM_NAME as xprop reads it from the server; "" when it has none.
QString NomLuParLeServeur(const QWidget* fenetre) {
    QProcess xprop;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // In a UTF-8 locale xprop prints accented letters as they are, not as escapes, which the
    // decoding below relies on.
    env.insert("LC_ALL", "C.UTF-8");
    xprop.setProcessEnvironment(env);
    // winId() creates the native window if there is none yet. With -notype the answer reads
    // _NET_WM_NAME = "A propos".
    xprop.start("xprop", {"-id", QString::number(fenetre->winId()), "-notype", "_NET_WM_NAME"});
    if (!xprop.waitForFinished(LectureMs))
        return QString();
    const QString ligne = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype debut = ligne.indexOf('"');
    if (debut < 0 || !ligne.endsWith('"'))
        return QString();
    // Drops both quotes: in that example the line has 25 characters and the first quote is at 15,
    // which leaves 25 - 15 - 2 = 8, the length of "A propos". The replacements undo xprop's
    // escapes.
    return ligne.mid(debut + 1, ligne.size() - debut - 2)
        .replace(QStringLiteral("\\\""), QStringLiteral("\""))
        .replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
}

// Waits until the server holds `attendu` (the title reaches it when the events have run); the
// last title read.
QString TitreSurLeServeur(const QWidget* fenetre, const QString& attendu) {
    // Filled by each attempt, so that after a timeout the caller's comparison shows the title
    // really found.
    QString lu;
    WaitFor(
        [&] {
            lu = NomLuParLeServeur(fenetre);
            return lu == attendu;
        },
        LectureMs);
    return lu;
}

class Titres : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display";
        DemarreApplication();
        IniFile ini;
        // The settings must be saved before CreeFenetres, so that the windows start with this port
        // map.
        ini.writeString("Ports", "COM49", DataFolder + "absent");
        ASSERT_TRUE(ini.save(SettingsFile));
        CreeFenetres();
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when there are no windows to destroy.
        if (FormMain)
            DetruitFenetres();
        ResetPortMap();
        QFile::remove(SettingsFile);
    }
};

// Qt can append the application's display name to a title on its way to the server; windowTitle()
// would not show it, so the server is asked.
TEST_F(Titres, ChaqueFenetreMontreSaLegendeTelleQuelle) {
    struct Cas {
        QWidget* fenetre;
        QString titre;
    };
    const Cas cas[] = {
        {FormMain, "Acquisition avec Rivorid VexoPC"},
        {AboutBox, "A propos"},
        {ComCfgDlg, "Configuration spectrophotomètre Rivorid"},
    };
    for (const Cas& c : cas) {
        c.fenetre->show();
        EXPECT_EQ(TitreSurLeServeur(c.fenetre, c.titre), c.titre);
        c.fenetre->hide();
    }
}

TEST_F(Titres, LaLegendeQuEcritUneBulleEstMontreeTelleQuelle) {
    FormMain->show();
    FormMain->SpectroPret = true;
    FormMain->SetMode(mNone);
    QEnterEvent entree(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // The hint is triggered by a synthetic enter event, so no real pointer has to move.
    QApplication::sendEvent(FormMain->CinetiqueBtn, &entree);
    // The two spaces after "en" count: the title must arrive without being collapsed.
    const QString attendu = "Absorbance en  fonction du temps";
    ASSERT_EQ(FormMain->windowTitle(), attendu);
    EXPECT_EQ(TitreSurLeServeur(FormMain, attendu), attendu);
}

TEST_F(Titres, LesBoitesGardentLeTitreDeLApplication) {
    QMessageBox boite(QMessageBox::Critical, QApplication::applicationDisplayName(),
                      "Fichier Vexo.chm non trouvé", QMessageBox::Ok);
    // show() returns at once, where exec() would block the test.
    boite.show();
    const QString attendu = "Spectromètre Rivorid V.exo PC";
    EXPECT_EQ(TitreSurLeServeur(&boite, attendu), attendu);
}

} // namespace
