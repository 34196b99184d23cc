// The build installed under /usr as the package installs it: the desktop entry, its icon and the
// metadata as the desktop and the software centres read them, the manual pages against --help,
// the guide and "Aide" opening it, the test tool kept out of the PATH.
#include "Installation.h"

#include "config/VexocfgDefauts.h"
#include "config/Vexocom.h"
#include "export/Sauvegarde.h"
#include "export/Vexocst.h"
#include "link/Vexoabout.h"
#include "link/Vexomain.h"
#include "modes/auto/Vexoauto.h"
#include "modes/beer/ModeBeer.h"
#include "modes/beer/Vexobeer.h"
#include "modes/cinetique/Vexocinet.h"
#include "modes/manuel/Vexomanu.h"
#include "support/Attente.h"
#include "support/Clavier.h"
#include "support/Fenetres.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The main categories of the freedesktop.org menus: an entry names exactly one.
const QStringList CategoriesPrincipales{
    "AudioVideo", "Audio",  "Video",   "Development", "Education", "Game",   "Graphics",
    "Network",    "Office", "Science", "Settings",    "System",    "Utility"};

// A missing or unreadable file gives an empty string, not an error. Callers rely on it: a search
// in the text then fails, and a journal not yet written counts as no lines.
QString Lit(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Takes the angle brackets off the help's placeholders and turns each run of blanks into one
// space, so that a match depends neither on them nor on where lines wrap.
QString Simplifie(QString texte) {
    return texte.remove('<').remove('>').simplified();
}

// The --help text cut where the manual page shows it: the synopsis, each paragraph, each
// option's name and value, each option's text; wrapped lines joined.
QStringList MorceauxDeLAide(const QString& aide) {
    QStringList morceaux;
    QString courant;
    // Closes the paragraph gathered so far. A blank one adds nothing, so calling it twice in a row
    // does no harm.
    const auto fin = [&] {
        if (!courant.trimmed().isEmpty())
            morceaux << Simplifie(courant);
        courant.clear();
    };
    for (const QString& ligne : aide.split('\n')) {
        if (ligne.startsWith("Utilisation : ")) {
            // 14 is the length of "Utilisation : "; the rest of the line is the synopsis.
            morceaux << Simplifie(ligne.mid(14));
        } else if (ligne.isEmpty() || ligne == "Options :" || ligne.startsWith("  -")) {
            // The pending text is closed before the option's line is added, which keeps the pieces
            // in the help's order and the option's name apart from the text of the one before it.
            fin();
            if (ligne.startsWith("  -"))
                morceaux << Simplifie(ligne);
        } else {
            // The added space keeps the last word of one line from running into the first of the
            // next.
            courant += ' ' + ligne;
        }
    }
    // A last paragraph with no empty line after it is still pending here and would be lost.
    fin();
    return morceaux;
}

// The options a text names ("--time-scale").
QSet<QString> Options(const QString& texte) {
    QSet<QString> options;
    // The look-behind refuses dashes that follow a word character or another dash, so "a--b" and
    // "---b" name no option. The repeated group takes "--time-scale" whole instead of stopping at
    // "--time".
    QRegularExpression option("(?<![\\w-])--[a-z]+(-[a-z]+)*");
    for (const QRegularExpressionMatch& m : option.globalMatch(texte))
        options.insert(m.captured());
    return options;
}

// The section of a rendered manual page under `titre`, up to the next heading.
QString Section(const QString& page, const QString& titre) {
    // The line breaks on both sides make the title match only as a whole line, not as a word
    // within the text.
    const qsizetype debut = page.indexOf('\n' + titre + '\n');
    if (debut < 0)
        return QString();
    const QRegularExpression titreSuivant("\n[A-Z]");
    // `debut` is the line break before the title; adding the title's length and 2 goes past both
    // breaks, so the search cannot find the title itself. The page's text is indented, and a
    // capital in the first column therefore marks the next heading.
    const qsizetype fin = page.indexOf(titreSuivant, debut + titre.size() + 2);
    // In the last section no heading follows, and a length of -1 takes everything to the end.
    return page.mid(debut, fin < 0 ? -1 : fin - debut);
}

// Each test gets an installation of its own: the member's constructor runs the install before
// SetUp, which only checks the outcome. A failed ASSERT in SetUp keeps the test's body from
// running.
class Installe : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(installation.Reussie()) << installation.Journal().texte.toStdString()
                                            << installation.Journal().erreurs.toStdString();
    }

    Installation installation;
};

} // namespace

TEST_F(Installe, TheDesktopEntryStartsTheProgramWithTheInstalledIconInOneMainCategory) {
    QSettings entree(installation.Chemin("/share/applications/vexopc.desktop"),
                     QSettings::IniFormat);
    entree.beginGroup("Desktop Entry");
    EXPECT_EQ(entree.value("Type").toString(), "Application");
    EXPECT_EQ(entree.value("Exec").toString(), "vexopc");
    EXPECT_TRUE(QFileInfo(installation.Chemin("/bin/vexopc")).isExecutable());
    const QString icone = entree.value("Icon").toString();
    EXPECT_EQ(icone, "vexopc");
    // The entry names its icon without folder or extension, as icon themes expect, so the file has
    // to be where the hicolor theme looks for that name.
    const QString svg =
        Lit(installation.Chemin("/share/icons/hicolor/scalable/apps/" + icone + ".svg"));
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
    QStringList principales;
    // Categories is cut from the raw text because the INI format gives ';' a meaning of its own.
    // "Categories=Science;Qt;" yields "Science" and "Qt", of which only the first is a main
    // category.
    for (const QString& c : QString(Lit(installation.Chemin("/share/applications/vexopc.desktop")))
                                .section("Categories=", 1)
                                .section('\n', 0, 0)
                                .split(';', Qt::SkipEmptyParts))
        if (CategoriesPrincipales.contains(c))
            principales << c;
    EXPECT_EQ(principales.size(), 1) << principales.join(';').toStdString();

    const QString meta = Lit(installation.Chemin("/share/metainfo/fr.rivorid.vexopc.metainfo.xml"));
    EXPECT_TRUE(meta.contains("<launchable type=\"desktop-id\">vexopc.desktop</launchable>"));
    EXPECT_TRUE(
        meta.contains("<summary>Acquisition avec les spectrophotomètres Rivorid</summary>"));
}

// The software centres show the project's address and, as screenshots, pictures of the guide as
// it is published there: each one the installed guide holds.
TEST_F(Installe, TheMetadataGiveTheProjectsAddressAndScreenshotsFromTheGuide) {
    const QString meta = Lit(installation.Chemin("/share/metainfo/fr.rivorid.vexopc.metainfo.xml"));
    EXPECT_TRUE(meta.contains("<url type=\"homepage\">" VEXO_ADRESSE "</url>"));
    const QRegularExpression image("<image>([^<]*)</image>");
    int images = 0;
    for (const QRegularExpressionMatch& m : image.globalMatch(meta)) {
        const QString url = m.captured(1);
        ASSERT_TRUE(url.startsWith(VEXO_ADRESSE "guide/")) << url.toStdString();
        const QString nom = url.section('/', -1);
        EXPECT_FALSE(QImage(installation.Chemin("/share/vexopc/guide/" + nom)).isNull())
            << nom.toStdString();
        ++images;
    }
    EXPECT_GE(images, 4);
    EXPECT_EQ(meta.count("<screenshot type=\"default\">"), 1);
}

// The demonstration run whose picture the guide shows: the caption and the --help text give the
// count of points the run stored (its file, written beside the picture by the build).
TEST_F(Installe, TheGuideAndTheHelpCountThePointsOfTheDemonstrationRun) {
    const QString kw3 =
        Lit(VEXO_BUILD_DIR "/doc/acquisitions/cinetique/maison/Documents/Kurvana/cinetique.kw3");
    const QRegularExpressionMatch valeurs =
        QRegularExpression("\n&(\\d+) VALEUR VAR\r\n").match(kw3);
    ASSERT_TRUE(valeurs.hasMatch()) << kw3.left(300).toStdString();
    const QString points = valeurs.captured(1) + " points";
    const QString guide = Lit(installation.Chemin("/share/vexopc/guide/index.html"));
    const QString figure =
        guide.section("<img src=\"cinetique.png\"", 1).section("</figure>", 0, 0);
    EXPECT_TRUE(figure.simplified().contains(points)) << figure.toStdString();
    const QString aide = Execute(installation.Chemin("/bin/vexopc"), {"--help"}).texte;
    const QString option = aide.section("--acquisition-cinetique", 1).section("\n  -", 0, 0);
    EXPECT_TRUE(option.simplified().contains("(" + points)) << option.toStdString();
    // And no other count beside it.
    const QString textes = figure.simplified() + ' ' + option.simplified();
    for (const QRegularExpressionMatch& m : QRegularExpression("\\d+ points").globalMatch(textes))
        EXPECT_EQ(m.captured(), points);
}

TEST_F(Installe, TheDesktopEntryAndTheMetadataPassTheirValidators) {
    const QString entree = Outil("desktop-file-validate");
    const QString meta = Outil("appstreamcli");
    if (entree.isEmpty() || meta.isEmpty())
        GTEST_SKIP()
            << "desktop-file-validate ou appstreamcli manque (scripts/deps.sh les installe)";
    const Sortie e = Execute(entree, {installation.Chemin("/share/applications/vexopc.desktop")});
    EXPECT_EQ(e.code, 0);
    // Any output counts as a failure, so a mere warning or hint fails the test even when the exit
    // code is 0.
    EXPECT_EQ(e.texte + e.erreurs, "");
    // --no-net keeps the result from depending on a connection; --pedantic reports the smallest
    // remarks too.
    const Sortie m =
        Execute(meta, {"validate", "--no-net", "--pedantic",
                       installation.Chemin("/share/metainfo/fr.rivorid.vexopc.metainfo.xml")});
    EXPECT_EQ(m.code, 0) << m.texte.toStdString() << m.erreurs.toStdString();
}

TEST_F(Installe, EachManualPageSaysWhatTheProgramsHelpSays) {
    const QString man = Outil("man");
    if (man.isEmpty())
        GTEST_SKIP() << "man manque (scripts/deps.sh installe man-db)";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A fixed locale and width make the rendering independent of the machine's language and of the
    // terminal.
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("MANWIDTH", "100");
    for (const QString programme : {"vexopc", "vexo-instrument"}) {
        SCOPED_TRACE(programme.toStdString());
        const Sortie aide = Execute(installation.Chemin("/bin/" + programme), {"--help"});
        ASSERT_EQ(aide.code, 0);
        const Sortie page = Execute(man,
                                    {"--warnings", "-E", "UTF-8", "-l",
                                     installation.Chemin("/share/man/man1/" + programme + ".1.gz")},
                                    env);
        ASSERT_EQ(page.code, 0) << page.erreurs.toStdString();
        // --warnings sends formatting complaints to the error output, where the exit code alone
        // would not show them.
        EXPECT_EQ(page.erreurs, "");
        const QString texte = page.texte.simplified();
        EXPECT_TRUE(texte.startsWith(programme.toUpper() + "(1)")) << texte.left(80).toStdString();
        for (const QString& morceau : MorceauxDeLAide(aide.texte))
            EXPECT_TRUE(texte.contains(morceau)) << morceau.toStdString();
        // No option in the page's list that --help does not give.
        EXPECT_EQ(Options(Section(page.texte, "OPTIONS")),
                  Options(aide.texte.section("\nOptions :\n", 1)));
    }
}

TEST_F(Installe, TheTestToolGoesOnlyIntoTheTestComponentOutsideThePath) {
    EXPECT_TRUE(installation.Fichiers().filter("kurvana-peer").isEmpty());
    // A second object means a second DESTDIR: the list below holds what the component "test"
    // installs and nothing from the fixture's installation.
    const Installation outils("test");
    ASSERT_TRUE(outils.Reussie()) << outils.Journal().erreurs.toStdString();
    EXPECT_EQ(outils.Fichiers(), QStringList({"/usr/libexec/vexopc/kurvana-peer"}));
}

namespace {

// The windows of the program over an installation of its build.
class GuideInstalle : public FenetresDuProgramme {
protected:
    // The windows first: their TearDown runs whatever happens here.
    void SetUp() override {
        FenetresDuProgramme::SetUp();
        ASSERT_TRUE(installation.Reussie()) << installation.Journal().erreurs.toStdString();
        guide = Lit(installation.Chemin("/share/vexopc/guide/index.html"));
    }

    Installation installation;
    QString guide;
};

} // namespace

TEST_F(GuideInstalle, ShowsEachWindowByItsCaptionWithThePictureOfItsScriptedAcquisition) {
    EXPECT_TRUE(guide.contains("<html lang=\"fr\">"));
    for (QWidget* fenetre : {FormMain->FenetreSpectreAuto, FormMain->FenetreSpectreMinMax,
                             FormMain->FenetreCinetique, FormMain->FenetreBeer,
                             static_cast<QWidget*>(ComCfgDlg), static_cast<QWidget*>(ConstanteDlg),
                             static_cast<QWidget*>(ModeBeerDlg), static_cast<QWidget*>(AboutBox)})
        EXPECT_TRUE(guide.simplified().contains("« " + fenetre->windowTitle() + " »"))
            << fenetre->windowTitle().toStdString();
    // One picture per scripted acquisition the program offers, shown by the guide.
    const QSet<QString> acquisitions =
        Options(Execute(installation.Chemin("/bin/vexopc"), {"--help"}).texte);
    int images = 0;
    for (const QString& option : acquisitions) {
        if (!option.startsWith("--acquisition-"))
            continue;
        const QString nom = option.mid(14);
        const QImage image(installation.Chemin("/share/vexopc/guide/" + nom + ".png"));
        EXPECT_GE(image.width(), 300) << nom.toStdString();
        EXPECT_GE(image.height(), 150) << nom.toStdString();
        EXPECT_TRUE(guide.contains("<img src=\"" + nom + ".png\"")) << nom.toStdString();
        ++images;
    }
    EXPECT_GE(images, 1);
    // And the pictures of what no acquisition shows: the main window's two pages, the "Sauver"
    // menu open, each dialog, the kinetics analysis and the band maxima.
    for (const QString nom : {"depart", "mesure", "instruments", "apropos", "sauver",
                              "renseignements", "mode-beer", "analyse", "maxima"}) {
        const QImage image(installation.Chemin("/share/vexopc/guide/" + nom + ".png"));
        EXPECT_GE(image.width(), 200) << nom.toStdString();
        EXPECT_GE(image.height(), 100) << nom.toStdString();
        EXPECT_TRUE(guide.contains("<img src=\"" + nom + ".png\"")) << nom.toStdString();
    }
    // And no picture the installation lacks.
    QRegularExpression source("<img src=\"([^\"]+)\"");
    for (const QRegularExpressionMatch& m : source.globalMatch(guide))
        EXPECT_TRUE(QFileInfo::exists(installation.Chemin("/share/vexopc/guide/" + m.captured(1))))
            << m.captured(1).toStdString();
}

TEST_F(GuideInstalle, SaysWhatToDoWhenNothingHappensAndHowToGetTheTraceFiles) {
    const QString texte = guide.simplified();
    for (const QString section : {"id=\"rien\"", "id=\"sans-reponse\"", "id=\"mauvaise-voie\"",
                                  "id=\"voie-occupee\"", "id=\"sans-kurvana\"", "id=\"traces\""})
        EXPECT_TRUE(guide.contains(section)) << section.toStdString();
    // The start page's line after ten seconds of silence, the messages a user then meets.
    for (const QString message :
         {"Pas de réponse du spectro depuis 10 secondes : vérifiez le câble, la voie série choisie",
          "Problème voie série COM", "Impossible de lancer Kurvana",
          "Réponse \"N\" : spectro non initialisé", "<pre>vexopc --trace</pre>"})
        EXPECT_TRUE(texte.contains(message)) << message.toStdString();
    // The switch the guide gives is the program's own.
    EXPECT_TRUE(Execute(installation.Chemin("/bin/vexopc"), {"--help"}).texte.contains("--trace"));
}

TEST_F(GuideInstalle, GivesTheWakeUpLinesOfEveryCatalogueModel) {
    for (int i = 0; i < NbreDefauts; ++i) {
        const TCfgSpectro modele = DefautSpectro(i);
        // The search takes in the whole table cell, so a model whose name begins another's is not
        // found by mistake in the longer one.
        EXPECT_TRUE(guide.contains("<td>" + modele.Nom + "</td>")) << modele.Nom.toStdString();
        for (const QString& ligne : modele.Aide) {
            if (!ligne.isEmpty()) {
                EXPECT_TRUE(guide.contains(ligne)) << ligne.toStdString();
            }
        }
    }
}

// The desktop's opener of documents, as Qt finds it on the PATH: it notes each URL it is given.
class XdgOpen {
public:
    XdgOpen() {
        QFile script(dossier_.filePath("xdg-open"));
        script.open(QIODevice::WriteOnly);
        // The script appends its first argument as one line to the journal; the single quotes keep
        // the shell from interpreting the path.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + QFile::encodeName(Journal()) +
                     "'\n");
        script.close();
        // A new file is not executable, and a search of the PATH passes over it until this bit is
        // set.
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        // The folder goes in front so that this script is found before a desktop's own xdg-open;
        // the rest of the PATH stays usable.
        qputenv("PATH", QFile::encodeName(dossier_.path()) + ':' + qgetenv("PATH"));
    }
    // The URLs opened so far, once `n` of them have come (or after a few seconds).
    QList<QUrl> Ouvertes(int n) const {
        QList<QUrl> urls;
        // The opener is a process of its own and may write after the click has returned, hence the
        // polling. Each round reads the whole journal again, so the list is emptied first or URLs
        // would be doubled. On a timeout the list comes back short and the caller's comparison
        // shows what is missing.
        WaitFor([&] {
            urls.clear();
            for (const QString& ligne : Lit(Journal()).split('\n', Qt::SkipEmptyParts))
                urls << QUrl(ligne);
            return urls.size() >= n;
        });
        return urls;
    }

private:
    QString Journal() const { return dossier_.filePath("ouvertes"); }
    // Qt splits the opener's command line at blanks: a folder without any.
    QTemporaryDir dossier_{QDir::tempPath() + "/xdg-open-XXXXXX"};
};

TEST_F(GuideInstalle, AideAndF1OpenTheInstalledGuideInTheBrowserUnlessAHelpFileSitsBeside) {
    const XdgOpen bureau;
    const QString programme = installation.Chemin("/bin/vexopc");
    const QString chm = installation.Chemin("/bin/vexopc.CHM");
    QUrl guideUrl = QUrl::fromLocalFile(installation.Chemin("/share/vexopc/guide/index.html"));
    guideUrl.setFragment("reveil");
    FormMain->show();
    // The path is passed in because the running executable is the test, not the installed program.
    FormMain->ChercheAide(programme);
    FormMain->HelpBtn->click();
    // The whole list is compared here and below, so a click that opened two documents would fail
    // as well.
    EXPECT_EQ(bureau.Ouvertes(1), QList<QUrl>({guideUrl}));
    Touche(FormMain->StartBtn, Qt::Key_F1);
    EXPECT_EQ(bureau.Ouvertes(2), QList<QUrl>({guideUrl, guideUrl}));

    QFile f(chm);
    // An empty file will do: only its presence beside the program is at stake.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The search is repeated now that the file exists. The button then opens the .CHM file, with
    // no section in its URL.
    FormMain->ChercheAide(programme);
    FormMain->HelpBtn->click();
    EXPECT_EQ(bureau.Ouvertes(3), QList<QUrl>({guideUrl, guideUrl, QUrl::fromLocalFile(chm)}));
}

TEST_F(GuideInstalle, F1OpensTheGuideAtTheSectionOfTheWindowOrDialogInUse) {
    const XdgOpen bureau;
    FormMain->ChercheAide(installation.Chemin("/bin/vexopc"));
    struct Cas {
        QWidget* fenetre;
        QString section;
    };
    // The order matters: FormMain comes twice, first on its start page, then on its mode page, and
    // the switch between them happens at the second entry.
    const Cas cas[] = {{FormMain, "reveil"},
                       {FormMain, "demarrage"},
                       {SpectreForm, "spectre"},
                       {SpectreManuel, "manuel"},
                       {CinetiqueForm, "cinetique"},
                       {BeerForm, "beer"},
                       {ModeBeerDlg, "mode-beer"},
                       {ConstanteDlg, "renseignements"},
                       {ComCfgDlg, "instruments"},
                       {AboutBox, "demarrage"},
                       {CinetiqueForm->Sauvegarde->SavePopupMenu, "sauver"}};
    QList<QUrl> attendues;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.section.toStdString());
        // The main window's mode page once the instrument is ready.
        if (attendues.size() == 1) {
            FormMain->SpectroPret = true;
            FormMain->SetMode(mNone);
        }
        QUrl url = QUrl::fromLocalFile(installation.Chemin("/share/vexopc/guide/index.html"));
        url.setFragment(c.section);
        attendues << url;
        // The key goes to the widget that has the focus, as a user's would, so it must find its
        // way from there to the window's help; a window without one gets it directly.
        QWidget* focus = c.fenetre->focusWidget() ? c.fenetre->focusWidget() : c.fenetre;
        Touche(focus, Qt::Key_F1);
        // `attendues` keeps growing because the journal is never emptied; its size is the number
        // of URLs to wait for.
        EXPECT_EQ(bureau.Ouvertes(attendues.size()), attendues);
        EXPECT_TRUE(guide.contains("id=\"" + c.section + "\"")) << "no such section in the guide";
        if (c.fenetre != FormMain)
            c.fenetre->hide();
    }
    // The dialogs' own "Aide" buttons.
    for (const auto& [bouton, section] : {std::pair{ConstanteDlg->HelpBtn, "renseignements"},
                                          std::pair{ModeBeerDlg->HelpBtn, "mode-beer"}}) {
        QUrl url = QUrl::fromLocalFile(installation.Chemin("/share/vexopc/guide/index.html"));
        url.setFragment(section);
        attendues << url;
        bouton->click();
        EXPECT_EQ(bureau.Ouvertes(attendues.size()), attendues);
    }
}
