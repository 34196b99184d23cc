// The one writer of every file: the whole file or nothing, never written in place, every failure
// with the system's reason; and what a window's status line says once a file is written.
#include "util/Ecriture.h"

#include "support/DisqueDeTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QByteArray Ancien = "ancien contenu\n";
const QByteArray Nouveau(20000, 'n'); // more than the small disk holds

QByteArray Octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(illisible)");
}

void Cree(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(octets), octets.size());
}

QString Raison(int erreur) {
    return QString::fromLocal8Bit(std::strerror(erreur));
}

QStringList Contenu(const QString& dossier) {
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

struct stat Etat(const QString& chemin) {
    struct stat etat {};
    ::lstat(QFile::encodeName(chemin).constData(), &etat);
    return etat;
}

TEST(Ecriture, ANewFileIsWholeWithTheUsualRightsAndNothingBesideIt) {
    QTemporaryDir dossier;
    const QString nom = dossier.filePath("essai.kw3");
    QString raison;
    ASSERT_TRUE(EcritFichier(nom, Nouveau, raison)) << raison.toStdString();
    EXPECT_EQ(Octets(nom), Nouveau);
    EXPECT_EQ(Contenu(dossier.path()), QStringList{"essai.kw3"});
    const mode_t masque = ::umask(0);
    ::umask(masque);
    EXPECT_EQ(Etat(nom).st_mode & 0777, 0666 & ~masque);
}

TEST(Ecriture, AnOldFileIsReplacedByANewOneThatKeepsItsRights) {
    QTemporaryDir dossier;
    const QString nom = dossier.filePath("essai.txt");
    const QString lien = dossier.filePath("lien-dur");
    ASSERT_NO_FATAL_FAILURE(Cree(nom, Ancien));
    ASSERT_TRUE(
        QFile::setPermissions(nom, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // A second name of the old file shows whether its bytes were written over.
    ASSERT_EQ(::link(QFile::encodeName(nom).constData(), QFile::encodeName(lien).constData()), 0);
    QString raison;
    ASSERT_TRUE(EcritFichier(nom, Nouveau, raison)) << raison.toStdString();
    EXPECT_EQ(Octets(nom), Nouveau);
    EXPECT_EQ(Octets(lien), Ancien);
    EXPECT_EQ(Etat(nom).st_mode & 0777, 0640u);
    EXPECT_EQ(Contenu(dossier.path()), (QStringList{"essai.txt", "lien-dur"}));
}

TEST(Ecriture, ASymbolicLinkStaysAndItsTargetIsReplaced) {
    QTemporaryDir dossier;
    const QString cible = dossier.filePath("cible.kw3");
    const QString lien = dossier.filePath("lien.kw3");
    ASSERT_NO_FATAL_FAILURE(Cree(cible, Ancien));
    ASSERT_TRUE(QFile::link(cible, lien));
    QString raison;
    ASSERT_TRUE(EcritFichier(lien, Nouveau, raison)) << raison.toStdString();
    EXPECT_TRUE(S_ISLNK(Etat(lien).st_mode));
    EXPECT_EQ(Octets(cible), Nouveau);
}

TEST(Ecriture, ADeviceIsWrittenAndStaysADevice) {
    QString raison;
    EXPECT_TRUE(EcritFichier("/dev/null", Nouveau, raison)) << raison.toStdString();
    EXPECT_TRUE(S_ISCHR(Etat("/dev/null").st_mode));
    EXPECT_FALSE(EcritFichier("/dev/full", Nouveau, raison));
    EXPECT_EQ(raison, Raison(ENOSPC));
    EXPECT_TRUE(S_ISCHR(Etat("/dev/full").st_mode));
}

struct CasEchec {
    const char* nom;
    int erreur;
};

// Every way a write may fail on this system leaves the old file as it was and nothing beside it.
TEST(Ecriture, AWriteThatCannotReachTheDiskWholeLeavesTheOldFileAndSaysWhy) {
    QTemporaryDir ordinaire;
    QDir(ordinaire.path()).mkdir("dossier.kw3");
    const CasEchec cas[] = {{"absent/essai.kw3", ENOENT}, {"dossier.kw3", EISDIR}};
    for (const CasEchec& c : cas) {
        SCOPED_TRACE(c.nom);
        QString raison;
        EXPECT_FALSE(EcritFichier(ordinaire.filePath(c.nom), Nouveau, raison));
        EXPECT_EQ(raison, Raison(c.erreur));
        EXPECT_EQ(Contenu(ordinaire.path()), QStringList{"dossier.kw3"});
    }
    for (const bool lectureSeule : {false, true}) {
        SCOPED_TRACE(lectureSeule ? "lecture seule" : "plein");
        TDisqueDeTest disque;
        DISQUE_DE_TEST_OU_PASSE(disque);
        const QString nom = disque.Chemin("essai.kw3");
        ASSERT_NO_FATAL_FAILURE(Cree(nom, Ancien));
        ASSERT_TRUE(lectureSeule ? disque.LectureSeule() : disque.Remplit());
        const QStringList avant = Contenu(disque.Dossier());
        QString raison;
        EXPECT_FALSE(EcritFichier(nom, Nouveau, raison));
        EXPECT_EQ(raison, Raison(lectureSeule ? EROFS : ENOSPC));
        EXPECT_EQ(Octets(nom), Ancien);
        EXPECT_EQ(Contenu(disque.Dossier()), avant);
        EXPECT_FALSE(EcritFichier(disque.Chemin("nouveau.kw3"), Nouveau, raison));
        EXPECT_EQ(Contenu(disque.Dossier()), avant);
    }
}

TEST(Ecriture, TheMessageNamesTheFileAndGivesTheReason) {
    EXPECT_EQ(MessageEcritureImpossible("/tmp/a.kw3", "No space left on device"),
              "Impossible d'écrire le fichier /tmp/a.kw3 : No space left on device");
    EXPECT_EQ(MessageEcritureImpossible("/tmp/a.kw3", "Read-only file system",
                                        "Erreur d'écriture du fichier"),
              "Erreur d'écriture du fichier /tmp/a.kw3 : Read-only file system");
}

// A window with a status line as wide as its column.
struct FenetreAvecLigne {
    FenetreAvecLigne() {
        auto* colonne = new QVBoxLayout(&fenetre);
        colonne->addWidget(zone);
        colonne->addWidget(ligne);
        ligne->setObjectName(NomLigneEtat);
        fenetre.resize(600, 200);
        fenetre.show();
    }
    QWidget fenetre;
    QWidget* zone = new QWidget;
    QLabel* ligne = new QLabel;
};

TEST(Ecriture, TheStatusLineNamesTheFileAndItsFolder) {
    FenetreAvecLigne f;
    AnnonceEnregistre(f.zone, "Image enregistrée", "/tmp/essais/cinetique.png");
    EXPECT_EQ(f.ligne->text(), "Image enregistrée : cinetique.png dans /tmp/essais");
    AnnonceSurLigneEtat(f.zone, TextePressePapiers);
    EXPECT_EQ(f.ligne->text(), "Copié dans le presse-papiers");
}

// The home reads as "~", so that the words do not depend on whose home it is.
TEST(Ecriture, AFolderUnderTheHomeIsWrittenFromTilde) {
    FenetreAvecLigne f;
    AnnonceEnregistre(f.zone, "Fichier enregistré",
                      QDir::homePath() + "/Documents/Kurvana/run.kw3");
    EXPECT_EQ(f.ligne->text(), "Fichier enregistré : run.kw3 dans ~/Documents/Kurvana");
    AnnonceEnregistre(f.zone, "Fichier enregistré", QDir::homePath() + "/run.kw3");
    EXPECT_EQ(f.ligne->text(), "Fichier enregistré : run.kw3 dans ~");
    AnnonceEnregistre(f.zone, "Fichier enregistré", QDir::homePath() + "-autre/run.kw3");
    EXPECT_EQ(f.ligne->text(), "Fichier enregistré : run.kw3 dans " + QDir::homePath() + "-autre");
}

TEST(Ecriture, ALongFolderIsShortenedInItsMiddleAndTheWindowKeepsItsWidth) {
    FenetreAvecLigne f;
    const QString dossier = "/home/eleve/" + QString("sous-dossier/").repeated(20) + "tp-cinetique";
    AnnonceEnregistre(f.zone, "Fichier enregistré", dossier + "/run.kw3");
    const QString texte = f.ligne->text();
    EXPECT_TRUE(texte.startsWith("Fichier enregistré : run.kw3 dans /home/eleve/"))
        << texte.toStdString();
    EXPECT_TRUE(texte.endsWith("tp-cinetique")) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QChar(0x2026)));
    EXPECT_LE(f.ligne->minimumSizeHint().width(), f.ligne->width());
    EXPECT_EQ(f.fenetre.width(), 600);
}

TEST(Ecriture, AWindowWithoutStatusLineIsLeftAlone) {
    QWidget fenetre;
    auto* etiquette = new QLabel("rien", &fenetre);
    AnnonceEnregistre(&fenetre, "Image enregistrée", "/tmp/a.png");
    AnnonceSurLigneEtat(nullptr, TextePressePapiers);
    EXPECT_EQ(etiquette->text(), "rien");
}

} // namespace
