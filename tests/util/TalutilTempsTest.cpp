// Time values, the error box, series bounds and folders.
#include "util/Interactions.h"
#include "util/Talutil.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

// A time is a fraction of a day, so one second is 1/86400 and noon is 0.5.
constexpr double SecondeJour = 1.0 / 86400.0;

// Checks the number itself, then its text. For example 50709 = 14 × 3600 + 5 × 60 + 9 gives
// 14:05:09.
TEST(SecondsToTime, EncodeHeuresMinutesSecondes) {
    struct Cas {
        qint32 secondes;
        const char* texte;
    };
    const Cas cas[] = {
        {0, "00:00:00"},     {3725, "01:02:05"},  {59, "00:00:59"},
        {50709, "14:05:09"}, {86399, "23:59:59"},
    };
    for (const Cas& c : cas) {
        EXPECT_DOUBLE_EQ(SecondsToTime(c.secondes), c.secondes * SecondeJour) << c.secondes;
        EXPECT_EQ(TempsTexte(SecondsToTime(c.secondes)), QString::fromLatin1(c.texte));
    }
}

// 86399 is the last second of a day; from 86400 on, and below zero, the conversion must throw
// instead of wrapping round.
TEST(SecondsToTime, RefuseVingtQuatreHeuresEtPlus) {
    for (qint32 secondes : {86400, 90000, -1, std::numeric_limits<qint32>::max()})
        EXPECT_THROW(SecondsToTime(secondes), EConvertError) << secondes;
}

TEST(TempsTexte, FormatLongDeLaLangueSansFuseau) {
    // German is the default for a single call and French is back before the first expectation, so
    // a failure cannot leave the wrong language to later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString allemand = TempsTexte(SecondsToTime(50709));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(allemand, QStringLiteral("14:05:09"));
    // The whole part counts days and must not show: 1.0 plus a time gives the same text as the
    // time alone.
    EXPECT_EQ(TempsTexte(1.0 + SecondsToTime(50709)), QStringLiteral("14:05:09"));
}

// Part seconds are dropped, so 10.9 gives 10, yet a span of 10 seconds must not fall to 9 through
// binary rounding. An end smaller than the start means midnight was passed: from 5 seconds before
// it to 3 seconds after it makes 8.
TEST(SecondesEntre, CompteLesSecondesEntieresEtPasseMinuit) {
    struct Cas {
        double debut;
        double fin;
        qint32 secondes;
    };
    const Cas cas[] = {
        {0.5, 0.5, 0},
        {0.5, 0.5 + 10 * SecondeJour, 10},
        {0.5, 0.5 + 10.9 * SecondeJour, 10},
        {SecondsToTime(3600), SecondsToTime(3725), 125},
        {1 - 5 * SecondeJour, 3 * SecondeJour, 8},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(SecondesEntre(c.debut, c.fin), c.secondes) << c.debut << " " << c.fin;
}

TEST(ElapsedSeconds, ComptePuisLeDebutDonne) {
    const double debut = HeureCourante() - 3600 * SecondeJour;
    // During the first hour of the day the start is negative; adding 1 and keeping the fraction
    // moves it to the evening before. At 00:30, about -0.021 becomes 0.979. The upper bound of
    // 3700 leaves 100 seconds for a slow run.
    const qint32 ecoule = ElapsedSeconds(std::fmod(debut + 1, 1.0));
    EXPECT_GE(ecoule, 3600);
    EXPECT_LT(ecoule, 3700);
    EXPECT_GE(HeureCourante(), 0.0);
    EXPECT_LT(HeureCourante(), 1.0);
}

TEST(Erreur, MontreLaFlechePuisRendLeCurseurOccupe) {
    struct Cas {
        bool occupe;
    };
    // Runs once with a wait cursor already set and once with none, as the state to give back
    // differs.
    for (const Cas c : {Cas{true}, Cas{false}}) {
        if (c.occupe)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        QString message;
        // A start value that is neither the arrow nor the wait cursor, so the check below fails if
        // the box is never called.
        Qt::CursorShape pendant = Qt::BlankCursor;
        TInteractions interactions;
        // Takes the place of the message box: no window opens, and the text and the cursor are
        // noted at the moment the user would see the box.
        interactions.Boite = [&](QWidget*, QMessageBox::Icon, const QString&, const QString& texte,
                                 QMessageBox::StandardButtons) {
            message = texte;
            pendant = QApplication::overrideCursor()->shape();
            return QMessageBox::Ok;
        };
        interactions.Erreur(QStringLiteral("Problème voie série COM3"));
        EXPECT_EQ(message, QStringLiteral("Problème voie série COM3"));
        EXPECT_EQ(pendant, Qt::ArrowCursor);
        if (c.occupe) {
            // An ASSERT, because the next line reads through this pointer.
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            // Takes off the cursor this test pushed. The last check then expects an empty stack in
            // both cases, which shows that Erreur leaves none of its own behind.
            QApplication::restoreOverrideCursor();
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// Covers a single value, equal values and extremes at either end. A NaN between two numbers has no
// effect on the bounds.
TEST(MinMaxSeries, BornesDeLaSerie) {
    constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
    struct Cas {
        std::vector<double> serie;
        double mini;
        double maxi;
    };
    const Cas cas[] = {
        {{4.5}, 4.5, 4.5},   {{5, 3, 9, -1}, -1, 9}, {{3, 1, 2}, 1, 3},
        {{1, Nan, 2}, 1, 2}, {{-2, -2, -2}, -2, -2},
    };
    for (const Cas& c : cas) {
        double mini = 0, maxi = 0;
        MinMaxSeries(c.serie.data(), quint16(c.serie.size()), mini, maxi);
        EXPECT_EQ(mini, c.mini);
        EXPECT_EQ(maxi, c.maxi);
    }
}

// The place of the NaN matters: in last position it becomes the maximum, while the minimum stays
// 1. Callers must not take the maximum for a number without checking it.
TEST(MinMaxSeries, UneValeurNonNombreEnDernierDevientLeMaximum) {
    const double serie[] = {1, 2, std::numeric_limits<double>::quiet_NaN()};
    double mini = 0, maxi = 0;
    MinMaxSeries(serie, 3, mini, maxi);
    EXPECT_EQ(mini, 1);
    EXPECT_TRUE(std::isnan(maxi));
}

// An empty folder stays empty, since adding the separator would turn it into the root.
TEST(WithTrailingBackslash, AjouteLeSeparateurUneSeuleFois) {
    struct Cas {
        const char* dossier;
        const char* resultat;
    };
    const Cas cas[] = {
        {"", ""},
        {"/", "/"},
        {"/home/u", "/home/u/"},
        {"/home/u/", "/home/u/"},
        {"Kurvana", "Kurvana/"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(WithTrailingBackslash(QString::fromLatin1(c.dossier)),
                  QString::fromLatin1(c.resultat));
}

TEST(SpecialFolderPath, DonneLeDossierDocumentsAvecSeparateur) {
    // Starts with a text of its own, so that a call that writes nothing is noticed.
    QString chemin = QStringLiteral("inchangé");
    SpecialFolderPath(QStandardPaths::DocumentsLocation, chemin);
    EXPECT_EQ(chemin, QDir::homePath() + QStringLiteral("/Documents/"));
}

TEST(InitTalutil, CreeLeDossierKurvanaDansLesDocuments) {
    const QString attendu = QDir::homePath() + QStringLiteral("/Documents/Kurvana/");
    // Deletes the folder under the current HOME with all it holds, so that the first InitTalutil
    // has to create it. The second call finds it there and must give the same result.
    QDir(attendu).removeRecursively();
    InitTalutil();
    EXPECT_EQ(DataFolder, attendu);
    EXPECT_TRUE(QDir(attendu).exists());
    InitTalutil();
    EXPECT_EQ(DataFolder, attendu);
}

// A home of its own for one test; the test program's home comes back afterwards.
class AutreMaison {
public:
    // The members are built before the body runs, so the old HOME is saved and the temporary
    // folder exists before the variable changes.
    AutreMaison() : ancienne_(qgetenv("HOME")) { qputenv("HOME", dossier_.path().toLocal8Bit()); }
    // HOME has to come back before InitTalutil, which works out DataFolder again from it. The
    // temporary folder is removed after this body, when DataFolder no longer points into it.
    ~AutreMaison() {
        qputenv("HOME", ancienne_);
        InitTalutil();
    }
    QString Chemin(const QString& nom) const { return dossier_.filePath(nom); }

private:
    QTemporaryDir dossier_;
    QByteArray ancienne_;
};

TEST(InitTalutil, CreeToutLeCheminSurUnCompteSansDocuments) {
    const AutreMaison maison;
    const QString attendu = maison.Chemin(QStringLiteral("Documents/Kurvana/"));
    // An empty text means success; a failure returns the message to show.
    EXPECT_EQ(InitTalutil(), QString());
    EXPECT_EQ(DataFolder, attendu);
    EXPECT_TRUE(QFileInfo(attendu).isDir());
}

TEST(InitTalutil, DitQuelDossierNaPasPuEtreCreeEtPourquoi) {
    const AutreMaison maison;
    // An ordinary file takes the name Documents, so no folder can be created below it and the
    // system answers ENOTDIR.
    QFile documents(maison.Chemin(QStringLiteral("Documents")));
    ASSERT_TRUE(documents.open(QIODevice::WriteOnly));
    documents.close();
    const QString dossier = maison.Chemin(QStringLiteral("Documents/Kurvana"));
    EXPECT_EQ(InitTalutil(),
              QStringLiteral("Impossible de créer le dossier des données %1 : %2.\n"
                             "Les réglages et les mesures ne pourront pas y être enregistrés.")
                  .arg(dossier, QString::fromLocal8Bit(std::strerror(ENOTDIR))));
    // DataFolder is set even when the folder could not be created.
    EXPECT_EQ(DataFolder, dossier + QLatin1Char('/'));
    EXPECT_FALSE(QFileInfo(dossier).exists());
}

} // namespace

// Hours keep counting past 24, unlike SecondsToTime, which refuses 86400: 93605 = 26 × 3600 + 5
// gives 26:00:05.
TEST(Duree, ShowsHoursMinutesAndSecondsEvenBeyondADay) {
    const struct {
        qint32 secondes;
        const char* texte;
    } cas[] = {{0, "00:00:00"},     {128, "00:02:08"},   {14400, "04:00:00"}, {65535, "18:12:15"},
               {86399, "23:59:59"}, {86400, "24:00:00"}, {93605, "26:00:05"}};
    for (const auto& c : cas)
        EXPECT_EQ(TexteDuree(c.secondes).toStdString(), c.texte) << c.secondes;
}
