// The journal of the measurement windows: its records as bytes, what is read back from a file cut
// short, damaged, of another version or of another program, where it lives, and its file.
#include "export/Journal.h"

#include "export/Restauration.h"
#include "support/DisqueDeTest.h"
#include "support/Journaux.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Record i is "P", then 2i, then i letters x: P0, P2x, P4xx and so on. Contents and lengths all
// differ, so a record lost, swapped or read at a wrong offset shows up in a comparison.
TContenuJournal Exemple(int lectures) {
    TContenuJournal contenu;
    contenu.Entete.Fenetre = "cinetique";
    contenu.Entete.Debut = QDateTime(QDate(2026, 12, 21), QTime(13, 45, 2));
    // The explicit length of 12 keeps the zero byte and what follows it; without it the array
    // would stop at "plan". The header data must survive as binary.
    contenu.Entete.Donnees = QByteArray("plan\0et noms", 12);
    for (int i = 0; i < lectures; ++i)
        contenu.Enregistrements << QByteArray("P") + QByteArray::number(i * 2) + QByteArray(i, 'x');
    return contenu;
}

// The 8 bytes are the frame, a 4-byte length and a 4-byte CRC. For Exemple(5) the last content is
// P8xxxx, 6 bytes, so the result is 14. The journal must hold at least one record.
qsizetype TailleDernier(const TContenuJournal& contenu) {
    return 8 + contenu.Enregistrements.constLast().size();
}

// Replaces any previous content and closes the file on return, so the code under test sees all the
// bytes. The parent folder must exist. A failed assertion leaves this helper but not the calling
// test.
void Ecrit(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

TEST(FormatJournal, ARecordIsItsLengthItsCrcThenItsContent) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u); // the check value of CRC-32
    // Both numbers are stored low byte first: length 3 is 03 00 00 00, and the CRC 0x352441C2 of
    // "abc" is c2 41 24 35. The CRC covers the content without the length, so an empty record is
    // eight zero bytes.
    const QByteArray e = EnregistrementJournal("abc");
    EXPECT_EQ(e.toHex(' '), "03 00 00 00 c2 41 24 35 61 62 63");
    EXPECT_EQ(EnregistrementJournal({}).toHex(' '), "00 00 00 00 00 00 00 00");
}

TEST(FormatJournal, AWholeJournalReadsBackAsWritten) {
    // With 0 readings the journal is a header alone, which must still be readable.
    for (int lectures : {0, 1, 5}) {
        const TContenuJournal contenu = Exemple(lectures);
        const TLectureJournal lu = LitJournal(OctetsJournal(contenu));
        ASSERT_TRUE(lu.Lisible) << lu.Raison.toStdString();
        EXPECT_FALSE(lu.FinEndommagee);
        EXPECT_EQ(lu.Contenu.Entete.Fenetre, "cinetique");
        EXPECT_EQ(lu.Contenu.Entete.Debut, contenu.Entete.Debut);
        EXPECT_EQ(lu.Contenu.Entete.Donnees, contenu.Entete.Donnees);
        EXPECT_EQ(lu.Contenu.Enregistrements, contenu.Enregistrements);
    }
}

// Damage in the middle and damage at the end are reported differently. A bad third record is left
// out and counted in Endommages, and the records after it are still returned; an unusable tail
// sets FinEndommagee and leaves the count at 0.
TEST(FormatJournal, ARecordCutShortOrDamagedIsDroppedWithAllAfterIt) {
    const TContenuJournal contenu = Exemple(5);
    const QByteArray entier = OctetsJournal(contenu);
    const qsizetype dernier = TailleDernier(contenu);
    // Offset of the third record, found by going back from the end over the last three: 14 + 13 +
    // 12 = 39 bytes for contents of 6, 5 and 4 bytes.
    const qsizetype debutTroisieme = entier.size() - dernier -
                                     (8 + contenu.Enregistrements[3].size()) -
                                     (8 + contenu.Enregistrements[2].size());
    struct Cas {
        const char* nom;
        QByteArray octets;
        QList<int> gardes; // the records read back
        bool finEndommagee;
        int endommages;
    };
    // Within a record the length is at offset 0, the CRC at 4 and the content at 8, so each copy
    // below spoils exactly one of the three.
    QByteArray crcFaux = entier;
    crcFaux[debutTroisieme + 4] = char(crcFaux[debutTroisieme + 4] ^ 1);
    QByteArray contenuFaux = entier;
    contenuFaux[debutTroisieme + 8] = 'Q';
    // A length of 0xFFFFFFF0 cannot be used to step to the next record, yet the fourth and fifth
    // are expected back, so the reader has to find the next good record some other way.
    QByteArray longueurFolle = entier;
    qToLittleEndian(quint32(0xFFFFFFF0u), longueurFolle.data() + debutTroisieme);
    // A file that stops exactly between two records shows no damage, since nothing tells that a
    // record is gone. The garbage case has the size of a whole record, length 5 plus 8 bytes of
    // frame, but its CRC does not match; at the end of the file it counts as a damaged tail, not
    // as a damaged record.
    const Cas cas[] = {
        {"cut in the last content", entier.left(entier.size() - 1), {0, 1, 2, 3}, true, 0},
        {"cut after the last frame",
         entier.left(entier.size() - dernier + 8),
         {0, 1, 2, 3},
         true,
         0},
        {"cut inside the last frame",
         entier.left(entier.size() - dernier + 3),
         {0, 1, 2, 3},
         true,
         0},
        {"last record gone whole", entier.left(entier.size() - dernier), {0, 1, 2, 3}, false, 0},
        {"damaged CRC of the third", crcFaux, {0, 1, 3, 4}, false, 1},
        {"damaged content of the third", contenuFaux, {0, 1, 3, 4}, false, 1},
        {"impossible length of the third", longueurFolle, {0, 1, 3, 4}, false, 1},
        {"garbage after the last",
         entier + QByteArray("\x05\x00\x00\x00zzzzzzzzz", 13),
         {0, 1, 2, 3, 4},
         true,
         0},
    };
    for (const Cas& c : cas) {
        const TLectureJournal lu = LitJournal(c.octets);
        ASSERT_TRUE(lu.Lisible) << c.nom;
        QList<QByteArray> attendus;
        for (int i : c.gardes)
            attendus << contenu.Enregistrements[i];
        EXPECT_EQ(lu.Contenu.Enregistrements, attendus) << c.nom;
        EXPECT_EQ(lu.FinEndommagee, c.finEndommagee) << c.nom;
        EXPECT_EQ(lu.Endommages, c.endommages) << c.nom;
    }
}

TEST(FormatJournal, WhatIsNotAJournalOfThisVersionIsNotRead) {
    const QByteArray entier = OctetsJournal(Exemple(3));
    QByteArray versionDeux = entier;
    // The version follows the 15-byte tag of the header's content; its CRC is made again.
    QByteArray entete = versionDeux.mid(8, qFromLittleEndian<quint32>(versionDeux.constData()));
    qToLittleEndian(quint16(2), entete.data() + 15);
    // The header keeps its size, so the records that follow can be copied from the same offset.
    // With a valid CRC the refusal comes from the version number and not from damage.
    versionDeux = EnregistrementJournal(entete) + entier.mid(8 + entete.size());
    QByteArray enteteAbimee = entier;
    // Byte 30 of the file is byte 22 of the header content, after the 15-byte tag and the 2-byte
    // version. The file is still recognised as a journal, so the reason given is damage.
    enteteAbimee[30] = char(enteteAbimee[30] ^ 0x40); // past the tag
    struct Cas {
        const char* nom;
        QByteArray octets;
        const char* raison;
    };
    // The cut at 20 bytes leaves 12 bytes of content, less than the whole tag, and must still be
    // reported as a cut header rather than a foreign file. A well-formed record without the tag is
    // foreign even though its CRC is right.
    const Cas cas[] = {
        {"empty file", {}, "en-tête tronqué ou endommagé"},
        {"header cut", entier.left(20), "en-tête tronqué ou endommagé"},
        {"header damaged", enteteAbimee, "en-tête tronqué ou endommagé"},
        {"other version", versionDeux, "format de la version 2, ce programme lit la version 1"},
        {"text file", "[Spectro]\r\nCom=50\r\n",
         "ce n'est pas un journal de mesures de ce programme"},
        {"a record that is no header", EnregistrementJournal("P123"),
         "ce n'est pas un journal de mesures de ce programme"},
    };
    for (const Cas& c : cas) {
        const TLectureJournal lu = LitJournal(c.octets);
        EXPECT_FALSE(lu.Lisible) << c.nom;
        EXPECT_EQ(lu.Raison, QString::fromUtf8(c.raison)) << c.nom;
    }
}

// One reading changes the whole sentence to the singular, verb, participle and final question
// included, which is why 37 and 1 are both checked in full.
TEST(QuestionRestauration, NamesTheWindowTheReadingsAndWhenTheyBegan) {
    const QDateTime debut(QDate(2026, 12, 21), QTime(13, 45, 2));
    EXPECT_EQ(QuestionRestauration("Cinétique", 37, debut),
              "La fenêtre « Cinétique » contient 37 mesures du 21/12/2026 13:45:02 qui n'ont pas "
              "été sauvegardées : le programme s'est arrêté avant.\nLes restaurer ?");
    EXPECT_EQ(QuestionRestauration("Spectre rapide", 1, debut),
              "La fenêtre « Spectre rapide » contient 1 mesure du 21/12/2026 13:45:02 qui n'a pas "
              "été sauvegardée : le programme s'est arrêté avant.\nLa restaurer ?");
}

// Sets XDG_STATE_HOME for the lifetime of the object and puts the previous value back afterwards,
// even when an assertion leaves the test early.
class VariableEtat {
public:
    explicit VariableEtat(const QByteArray& valeur) : avant_(qgetenv("XDG_STATE_HOME")) {
        qputenv("XDG_STATE_HOME", valeur);
    }
    ~VariableEtat() { qputenv("XDG_STATE_HOME", avant_); }

private:
    QByteArray avant_;
};

TEST(DossierJournaux, IsTheStateFolderOrItsDefault) {
    const QString defaut = QDir::homePath() + "/.local/state/vexopc/";
    // A trailing slash is not doubled, and an empty or relative value falls back to the default
    // folder under the home directory.
    const struct {
        QByteArray variable;
        QString dossier;
    } cas[] = {{"/var/tmp/etat", "/var/tmp/etat/vexopc/"},
               {"/var/tmp/etat/", "/var/tmp/etat/vexopc/"},
               {"", defaut},
               {"relatif/etat", defaut}};
    for (const auto& c : cas) {
        // The object needs a name: an unnamed temporary would restore the variable at the end of
        // this line, before the folder is asked for.
        const VariableEtat variable(c.variable);
        EXPECT_EQ(DossierJournaux(), c.dossier) << c.variable.constData();
        EXPECT_EQ(CheminJournal("beer"), c.dossier + "beer.journal");
    }
}

// The same instant is used twice on purpose. The second file would take the name of the first, so
// it gets the suffix -2 and both contents survive. The original name is free after each move, and
// with no file there the result is an empty string.
TEST(DossierJournaux, ADeclinedJournalGetsADatedNameBesideIt) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("cinetique.journal");
    const QDateTime instant(QDate(2026, 12, 21), QTime(13, 45, 2));
    Ecrit(chemin, "un");
    EXPECT_EQ(MetJournalDeCote(chemin, instant),
              dossier.filePath("cinetique-20261221-134502.journal"));
    Ecrit(chemin, "deux");
    EXPECT_EQ(MetJournalDeCote(chemin, instant),
              dossier.filePath("cinetique-20261221-134502-2.journal"));
    EXPECT_FALSE(QFile::exists(chemin));
    EXPECT_EQ(Octets(dossier.filePath("cinetique-20261221-134502.journal")), "un");
    EXPECT_EQ(Octets(dossier.filePath("cinetique-20261221-134502-2.journal")), "deux");
    EXPECT_EQ(MetJournalDeCote(chemin, instant), QString()) << "nothing to set aside";
}

class FichierJournal : public ::testing::Test {
protected:
    // The journal member is constructed before this runs, so the path must be worked out when it
    // is asked for, not in the constructor.
    void SetUp() override { variable = std::make_unique<VariableEtat>(etat.path().toLocal8Bit()); }

    QTemporaryDir etat;
    std::unique_ptr<VariableEtat> variable;
    // Stands for the data of the window. The journal asks for it through the callback when it
    // writes itself whole, so a test must update it before calling Ajoute or Reecrit. Declared
    // before the journal, it outlives it.
    TContenuJournal donnees = Exemple(0);
    TJournal journal{"essai", [this] { return donnees; }};
};

TEST_F(FichierJournal, HoldsTheHeaderThenEachReadingAppended) {
    const QString chemin = etat.path() + "/vexopc/essai.journal";
    EXPECT_EQ(journal.Chemin(), chemin);
    // Gives the header the start time held in donnees; a start taken from the clock would make the
    // byte comparisons below impossible.
    journal.Restaure(donnees.Entete.Debut); // the folder is made
    EXPECT_EQ(Octets(chemin), OctetsJournal(donnees));
    for (int i = 0; i < 3; ++i) {
        donnees = Exemple(i + 1);
        journal.Ajoute(donnees.Enregistrements.constLast());
        EXPECT_EQ(Octets(chemin), OctetsJournal(donnees));
    }
    // The whole journal is first written under this temporary name, and nothing of it may remain
    // once the write has succeeded.
    EXPECT_FALSE(QFile::exists(chemin + ".tmp"));
    // Neither the group nor other users may read the measurements.
    EXPECT_EQ(QFileInfo(chemin).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
}

// Ajoute receives the last reading alone, yet all four must be in the file. After a clear there is
// nothing to append to, so the content has to come from the callback.
TEST_F(FichierJournal, AReadingAfterAClearWritesTheWholeJournalAgain) {
    journal.Reecrit();
    journal.Efface();
    EXPECT_FALSE(QFile::exists(journal.Chemin()));
    donnees = Exemple(4);
    journal.Ajoute(donnees.Enregistrements.constLast());
    const TLectureJournal lu = LitJournal(Octets(journal.Chemin()));
    EXPECT_EQ(lu.Contenu.Enregistrements, donnees.Enregistrements);
}

// On Unix a file removed while open still accepts writes through its descriptor, and these would
// be lost without an error. The journal therefore has to notice that its path is gone and write
// everything again.
TEST_F(FichierJournal, AFileRemovedFromUnderItIsWrittenAgainWhole) {
    journal.Reecrit();
    QFile::remove(journal.Chemin());
    donnees = Exemple(2);
    journal.Ajoute(donnees.Enregistrements.constLast());
    EXPECT_EQ(LitJournal(Octets(journal.Chemin())).Contenu.Enregistrements,
              donnees.Enregistrements);
}

TEST_F(FichierJournal, AJournalLeftByACrashIsNeitherClearedNorReplacedButSetAside) {
    QDir().mkpath(etat.path() + "/vexopc");
    const QByteArray ancien = OctetsJournal(Exemple(3));
    Ecrit(journal.Chemin(), ancien);
    // This journal has not written anything yet, so the file at its path belongs to an earlier run
    // and a clear must leave it alone.
    journal.Efface();
    EXPECT_EQ(Octets(journal.Chemin()), ancien) << "not this journal's to clear";
    donnees = Exemple(1);
    // The first write needs the path, so the older file is moved to a dated name beforehand. From
    // then on the file at the path is this journal's own, and the last Efface below may delete it.
    journal.Ajoute(donnees.Enregistrements.constLast());
    EXPECT_EQ(JournalSurDisque("essai").Contenu.Enregistrements, donnees.Enregistrements);
    // The hyphen in the pattern matches the dated names and leaves out essai.journal itself.
    const QStringList cote = QDir(etat.path() + "/vexopc").entryList({"essai-*.journal"});
    ASSERT_EQ(cote.size(), 1);
    EXPECT_EQ(Octets(etat.path() + "/vexopc/" + cote[0]), ancien);
    journal.Efface();
    EXPECT_FALSE(QFile::exists(journal.Chemin())) << "its own, once written";
}

// Commence takes the start from the clock, Reecrit keeps it, Restaure replaces it with the one it
// is given, and the first reading after Efface takes the clock again.
TEST_F(FichierJournal, ItsHeaderTellsWhenTheDataBegan) {
    // Reads the file again at each call, so the checks bear on what was written and not on what
    // the journal holds in memory.
    const auto debut = [this] { return LitJournal(Octets(journal.Chemin())).Contenu.Entete.Debut; };
    const QDateTime avant = QDateTime::currentDateTime().addMSecs(-1);
    journal.Commence();
    const QDateTime commence = debut();
    EXPECT_GE(commence, avant);
    EXPECT_LE(commence, QDateTime::currentDateTime());
    donnees = Exemple(2);
    journal.Reecrit();
    EXPECT_EQ(debut(), commence) << "a rewrite keeps it";
    const QDateTime hier = QDateTime(QDate(2026, 12, 20), QTime(9, 0));
    journal.Restaure(hier);
    EXPECT_EQ(debut(), hier);
    journal.Efface();
    journal.Ajoute(donnees.Enregistrements.constLast());
    EXPECT_GE(debut(), commence) << "new data after a clear begin anew";
}

TEST_F(FichierJournal, ANormalQuitClearsItUnlessItsDataAreStillToHandOver) {
    // The answer of the callback decides alone: whether the data were restored makes no
    // difference, and a window that gave no callback has its journal cleared.
    const struct {
        const char* nom;
        bool restaure;
        std::function<bool()> aGarder; // none: the window never said
        bool garde;
    } cas[] = {{"ordinary", false, nullptr, false},
               {"handed over or nothing to hand over", false, [] { return false; }, false},
               {"never handed over", false, [] { return true; }, true},
               {"restored, never handed over", true, [] { return true; }, true},
               {"restored, then handed over", true, [] { return false; }, false}};
    for (const auto& c : cas) {
        journal.GardeSi(c.aGarder);
        journal.Reecrit();
        if (c.restaure)
            journal.Restaure(donnees.Entete.Debut);
        journal.FinNormale();
        EXPECT_EQ(QFile::exists(journal.Chemin()), c.garde) << c.nom;
        // A row that keeps its file would otherwise leave it to the next one, so the callback is
        // dropped and the file cleared before going on.
        journal.GardeSi(nullptr);
        journal.Efface();
    }
}

// A full file system (the temporary file on /dev/full) or a folder that cannot be made: one line,
// once, for the window; the next readings say nothing more.
TEST_F(FichierJournal, AJournalThatCannotBeWrittenSaysSoOnceToTheWindow) {
    const struct {
        const char* nom;
        std::function<void()> prepare;
        const char* quoi;
    } cas[] = {
        {"full file system",
         [this] {
             QDir().mkpath(etat.path() + "/vexopc");
             // Writing to /dev/full fails for lack of space, and the link sends the temporary file
             // there, so opening succeeds and the write is what fails.
             QFile::link("/dev/full", journal.Chemin() + ".tmp");
         },
         "écriture impossible"},
        {"folder that cannot be made",
         [this] { Ecrit(etat.path() + "/vexopc", "a file where the folder should be"); },
         "dossier impossible à créer"},
    };
    for (const auto& c : cas) {
        // The rows need opposite things at the same path, a folder in the first and a plain file
        // in the second, so the state folder is emptied and made again.
        QDir(etat.path()).removeRecursively();
        QDir().mkpath(etat.path());
        // A new journal for each row, because the message is given once per journal and the second
        // row must be able to give its own.
        TJournal plein{"essai", [this] { return donnees; }};
        QStringList lignes;
        plein.SignaleDans([&](const QString& texte) { lignes << texte; });
        c.prepare();
        plein.Reecrit();
        // Two more attempts that fail as well; the single line expected below shows that they stay
        // silent.
        plein.Ajoute("P1");
        plein.Ajoute("P2");
        ASSERT_EQ(lignes.size(), 1) << c.nom;
        EXPECT_TRUE(lignes[0].startsWith("Protection contre les pannes coupée : le journal des "
                                         "mesures " +
                                         plein.Chemin() + " ne peut pas être écrit "))
            << lignes[0].toStdString();
        EXPECT_TRUE(lignes[0].contains("(" + QString::fromUtf8(c.quoi) + " : "))
            << lignes[0].toStdString();
    }
}

// Another program runs with number 1 and writes its journal: this one writes its own, and the
// other's is neither offered nor moved while that program lives; once it has ended, it is.
TEST_F(FichierJournal, EachRunningProgramWritesItsOwnAndALiveOnesJournalIsLeftAlone) {
    const QString dossier = etat.path() + "/vexopc/";
    QDir().mkpath(dossier);
    // A flock lock belongs to the open file description, so this separate open conflicts with the
    // program's own attempt even inside one process. That lets the test play the other program,
    // provided the lock is taken before the instance number is asked for.
    const int autre = ::open(QFile::encodeName(dossier + ".instance-1.lock").constData(),
                             O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(autre, 0);
    ASSERT_EQ(::flock(autre, LOCK_EX | LOCK_NB), 0);
    const QByteArray sien = OctetsJournal(Exemple(2));
    Ecrit(dossier + "essai.journal", sien);

    // Number 1 is held, so this program gets 2 and carries it in its file names; number 1 writes
    // essai.journal without a number.
    EXPECT_EQ(NumeroInstance(), 2);
    EXPECT_EQ(journal.Chemin(), dossier + "essai.2.journal");
    QStringList questions;
    TInteractions interactions;
    // Replaces the message boxes. A box with just an Ok button is information and is not
    // collected; the others are questions, and the answer is No, which declines the restoration.
    interactions.Boite = [&](QWidget*, QMessageBox::Icon, const QString&, const QString& texte,
                             QMessageBox::StandardButtons boutons) {
        if (boutons != QMessageBox::Ok)
            questions << texte;
        return QMessageBox::No;
    };
    const QList<TFenetreJournal> fenetres{
        {"essai", "Essai", [](const TContenuJournal& c) { return int(c.Enregistrements.size()); },
         [](const TContenuJournal&) { return true; }, &journal}};
    ProposeRestaurations(fenetres, interactions);
    EXPECT_TRUE(questions.isEmpty()) << "a live program's journal";
    journal.Reecrit();
    EXPECT_EQ(Octets(dossier + "essai.journal"), sien) << "neither replaced nor moved";
    EXPECT_TRUE(QFile::exists(dossier + "essai.2.journal"));
    // Removes this program's own journal, so the next proposal can concern only the other one.
    journal.Efface();

    ::close(autre); // the other program ends
    ProposeRestaurations(fenetres, interactions);
    // Closing the descriptor released the lock, so the same call that asked nothing before now
    // offers the two readings of the ended program.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith("La fenêtre « Essai » contient 2 mesures"));
    EXPECT_FALSE(QFile::exists(dossier + "essai.journal")) << "declined: set aside";
}

// A state folder on a file system that fills during the run: the readings on disk before it
// filled stay readable, a reading cut by the full disk is dropped at reading, and the window is
// told once, with the system's reason.
TEST_F(FichierJournal, ADiskThatFillsKeepsTheReadingsAlreadyOnItAndSaysSoOnce) {
    TDisqueDeTest disque;
    DISQUE_DE_TEST_OU_PASSE(disque);
    const VariableEtat surLeDisque(QFile::encodeName(disque.Dossier()));
    TJournal plein{"essai", [this] { return donnees; }};
    QStringList lignes;
    plein.SignaleDans([&](const QString& texte) { lignes << texte; });
    donnees = Exemple(2);
    plein.Commence();
    ASSERT_TRUE(lignes.isEmpty());
    ASSERT_TRUE(disque.Remplit());
    for (int i = 0; i < 3; ++i)
        plein.Ajoute(QByteArray(6000, 'g'));
    ASSERT_EQ(lignes.size(), 1);
    EXPECT_TRUE(lignes[0].contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << lignes[0].toStdString();
    const TLectureJournal lu = LitJournal(Octets(plein.Chemin()));
    ASSERT_TRUE(lu.Lisible) << lu.Raison.toStdString();
    EXPECT_EQ(lu.Contenu.Enregistrements, donnees.Enregistrements);
    EXPECT_FALSE(QFile::exists(plein.Chemin() + ".tmp"));
}

// No receiver for messages is set here, so the failure has nowhere to be reported. The calls must
// still return normally, and the file that blocks the folder must be neither deleted nor
// overwritten, even by Efface.
TEST_F(FichierJournal, AStateFolderThatCannotBeMadeNeverStopsTheWindow) {
    Ecrit(etat.path() + "/vexopc", "a file where the folder should be");
    journal.Reecrit();
    journal.Ajoute("P1");
    journal.Efface();
    EXPECT_EQ(Octets(etat.path() + "/vexopc"), "a file where the folder should be");
}

} // namespace
