// The in-memory INI file: names without regard to case, file order, encodings, line endings and
// atomic writes.
#include "platform/IniFile.h"

#include "Fichiers.h"
#include "support/DisqueDeTest.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Each test gets a temporary folder of its own, which is deleted with the fixture. The tests that
// list the folder's files rely on it being empty at the start.
class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    QString Chemin(const char* nom) const { return dossier.filePath(QString::fromLatin1(nom)); }
};

// Lookups ignore case, while sections() and keys() give the names back in the spelling and order
// of the file.
TEST_F(IniFileTest, LitSansEgardALaCasseEtGardeLOrdreDuFichier) {
    const QString chemin = Chemin("a.ini");
    // The blanks around "Com" and "3" belong to neither the name nor the value: the key is read as
    // "Com" and its value as "3".
    EcritOctets(chemin, "; commentaire\n[Spectro]\nVitesse=5\n  Com = 3 \n\n[Save]\nKW3=1\n");
    IniFile ini;
    ASSERT_TRUE(ini.load(chemin));
    EXPECT_EQ(ini.readInteger("SPECTRO", "vitesse", 0), 5);
    EXPECT_EQ(ini.readString("spectro", "COM", "?"), "3");
    // A missing key and a missing section both give the caller's default.
    EXPECT_EQ(ini.readString("Spectro", "Absente", "défaut"), "défaut");
    EXPECT_EQ(ini.readString("Absente", "Com", "défaut"), "défaut");
    EXPECT_EQ(ini.sections(), QStringList({"Spectro", "Save"}));
    EXPECT_EQ(ini.keys("spectro"), QStringList({"Vitesse", "Com"}));
    EXPECT_TRUE(ini.sectionExists("SAVE"));
    EXPECT_TRUE(ini.valueExists("save", "kw3"));
    EXPECT_FALSE(ini.valueExists("save", "kw4"));
}

TEST_F(IniFileTest, EcritEnPlaceOuALaFinEtGardeLesCommentaires) {
    const QString chemin = Chemin("b.ini");
    EcritOctets(chemin, "; garde\n[Spectro]\nVitesse=5\n; note\nCom=3\n[Save]\nKW3=1\n");
    IniFile ini;
    ASSERT_TRUE(ini.load(chemin));
    // The line is changed where it stands and keeps the file's spelling of the key, "Vitesse", not
    // the one used for writing.
    ini.writeInteger("spectro", "VITESSE", 7);
    // A new key goes after the last key of its section. Its value may hold "=", as the name ends
    // at the first one.
    ini.writeString("Spectro", "Nouvelle", "x=y");
    // A section that does not exist yet is made at the end of the file, and true is written as 1.
    ini.writeBool("Beer", "Clavier", true);
    ini.eraseSection("save");
    ASSERT_TRUE(ini.save(chemin));
    // The comments stay beside the keys they stood by, the erased section goes with its key, and a
    // blank line closes the sections that were written to.
    EXPECT_EQ(LitOctets(chemin), "; garde\n[Spectro]\nVitesse=7\n; note\nCom=3\nNouvelle=x=y\n\n"
                                 "[Beer]\nClavier=1\n\n");
}

// Integers may be decimal or hexadecimal with "$" or "0x": "$1F" is 16 + 15 = 31. A text that is
// no whole number, or one that does not fit 32 bits, gives the default.
TEST_F(IniFileTest, EntiersEtBooleens) {
    struct Cas {
        const char* texte;
        qint32 entier;
        bool booleen;
    };
    // The smallest integer is written as -2147483647 - 1 because 2147483648 does not fit an int
    // before the minus sign is applied.
    const Cas cas[] = {
        {"12", 12, true},
        {"-5", -5, true},
        {"0", 0, false},
        {"$1F", 31, true},
        {"0x10", 16, true},
        {"abc", -99, true},
        {"", -99, true},
        {"99999999999", -99, true},
        {"2147483647", 2147483647, true},
        {"-2147483648", -2147483647 - 1, true},
        {"7.5", -99, true},
    };
    const QString chemin = Chemin("c.ini");
    for (const Cas& c : cas) {
        EcritOctets(chemin, QByteArray("[S]\nK=") + c.texte + "\n");
        IniFile ini;
        ASSERT_TRUE(ini.load(chemin));
        EXPECT_EQ(ini.readInteger("S", "K", -99), c.entier) << c.texte;
        // The default is true, so the unreadable texts come out true here; of the readable ones, 0
        // alone is false.
        EXPECT_EQ(ini.readBool("S", "K", true), c.booleen) << c.texte;
    }
}

// The encoding and the line endings found on loading are used again on saving. A file of plain
// ASCII counts as UTF-8, so the first accented letter written to it takes two bytes.
TEST_F(IniFileTest, EncodageEtFinsDeLigneDuFichierLu) {
    struct Cas {
        const char* nom;
        QByteArray octets;
        IniFile::Encoding encodage;
        const char* lu;
        QByteArray ecrit; // after writing Nom=Réglé
    };
    const Cas cas[] = {
        {"cp1252 crlf", "[A]\r\nNom=Vexo \xE9teint\r\n", IniFile::Encoding::Cp1252, "Vexo éteint",
         "[A]\r\nNom=R\xE9gl\xE9\r\n\r\n"},
        {"utf8 lf", "[A]\nNom=Vexo \xC3\xA9teint\n", IniFile::Encoding::Utf8, "Vexo éteint",
         "[A]\nNom=R\xC3\xA9gl\xC3\xA9\n\n"},
        {"utf8 bom", "\xEF\xBB\xBF[A]\nNom=Vexo \xC3\xA9teint\n", IniFile::Encoding::Utf8WithBom,
         "Vexo éteint", "\xEF\xBB\xBF[A]\nNom=R\xC3\xA9gl\xC3\xA9\n\n"},
        {"ascii crlf", "[A]\r\nNom=Vexo eteint\r\n", IniFile::Encoding::Utf8, "Vexo eteint",
         "[A]\r\nNom=R\xC3\xA9gl\xC3\xA9\r\n\r\n"},
    };
    const QString chemin = Chemin("d.ini");
    for (const Cas& c : cas) {
        EcritOctets(chemin, c.octets);
        IniFile ini;
        ASSERT_TRUE(ini.load(chemin));
        EXPECT_EQ(ini.encoding(), c.encodage) << c.nom;
        EXPECT_EQ(ini.readString("A", "Nom", ""), QString::fromUtf8(c.lu)) << c.nom;
        ini.writeString("A", "Nom", "Réglé");
        ASSERT_TRUE(ini.save(chemin));
        EXPECT_EQ(LitOctets(chemin), c.ecrit) << c.nom;
    }
}

// Files as editors leave them: the letters read, then the bytes a save writes (after writing
// Nom=Réglé when `ecrit` says so) and the letters read back from them.
TEST_F(IniFileTest, LeCodageSeDecideLigneParLigneEtUneSauvegardeNeChangeAucuneLettre) {
    // Each line is decoded by itself: as UTF-8 when its bytes are valid UTF-8, otherwise as code
    // page 1252. In the bytes C3 A9 74 E9 the last one breaks UTF-8, so the whole line is read in
    // the code page and C3 A9 becomes "Ã©" rather than "é".
    struct Cas {
        const char* nom;
        QByteArray octets;
        const char* ligne1; // [A] Ligne1 as read
        const char* ligne2; // [A] Ligne2 as read
        bool ecrit;         // Nom=Réglé written before the save
        QByteArray sauve;
    };
    // Untouched lines keep their bytes even when encodings are mixed, and a byte-order mark is not
    // written back once a line is not UTF-8. A lone CR inside a value turns into a blank, and one
    // at either end of a value is dropped.
    const Cas cas[] = {
        {"utf8 with a Latin-1 comment",
         "; modifi\xE9 \xE0 la main\n[A]\nLigne1=V\xC3\xA9rifier que Vexo est \xC3\xA9teint\n"
         "Ligne2=pr\xC3\xAAt\n",
         "Vérifier que Vexo est éteint", "prêt", true,
         "; modifi\xE9 \xE0 la main\n[A]\nLigne1=V\xC3\xA9rifier que Vexo est \xC3\xA9teint\n"
         "Ligne2=pr\xC3\xAAt\nNom=R\xC3\xA9gl\xC3\xA9\n\n"},
        // A file with UTF-8 letters gets its new lines in UTF-8.
        {"cp1252 with one utf8 line", "[A]\r\nLigne1=\xE9teint\r\nLigne2=\xC3\xA9teint\r\n",
         "éteint", "éteint", true,
         "[A]\r\nLigne1=\xE9teint\r\nLigne2=\xC3\xA9teint\r\nNom=R\xC3\xA9gl\xC3\xA9\r\n\r\n"},
        {"cp1252 beginning with EF BB BF",
         "\xEF\xBB\xBF[A]\r\nLigne1=V\xE9rifier\r\nLigne2=\xE0 la main\r\n", "Vérifier",
         "à la main", false, "[A]\r\nLigne1=V\xE9rifier\r\nLigne2=\xE0 la main\r\n\r\n"},
        {"utf8 with a byte-order mark and a cp1252 line",
         "\xEF\xBB\xBF[A]\nLigne1=\xC3\xA9\nLigne2=\xE9\n", "é", "é", false,
         "[A]\nLigne1=\xC3\xA9\nLigne2=\xE9\n\n"},
        {"cp1252 line with bytes of utf8 in it", "[A]\r\nLigne1=\xC3\xA9t\xE9\r\nLigne2=x\r\n",
         "Ã©té", "x", false, "[A]\r\nLigne1=\xC3\xA9t\xE9\r\nLigne2=x\r\n\r\n"},
        {"lone CR inside a value, CR LF file", "[A]\r\nLigne1=a\rb\r\nLigne2=c\r\r\n", "a b", "c",
         false, "[A]\r\nLigne1=a b\r\nLigne2=c\r\n\r\n"},
        {"byte-order mark inside the file", "[A]\n\r\xEF\xBB\xBFLigne1=x\nLigne2=y\n", "x", "y",
         false, "[A]\nLigne1=x\nLigne2=y\n\n"},
        {"lone CR inside a value, LF file", "[A]\nLigne1=a\rb\nLigne2=\rc\n", "a b", "c", true,
         "[A]\nLigne1=a b\nLigne2=c\nNom=R\xC3\xA9gl\xC3\xA9\n\n"},
    };
    const QString chemin = Chemin("lignes.ini");
    for (const Cas& c : cas) {
        EcritOctets(chemin, c.octets);
        IniFile ini;
        ASSERT_TRUE(ini.load(chemin)) << c.nom;
        EXPECT_EQ(ini.readString("A", "Ligne1", ""), QString::fromUtf8(c.ligne1)) << c.nom;
        EXPECT_EQ(ini.readString("A", "Ligne2", ""), QString::fromUtf8(c.ligne2)) << c.nom;
        if (c.ecrit)
            ini.writeString("A", "Nom", "Réglé");
        ASSERT_TRUE(ini.save(chemin)) << c.nom;
        EXPECT_EQ(LitOctets(chemin), c.sauve) << c.nom;
        // Loading the saved file again shows that the bytes written still decode to the same
        // letters, which matters because the choice of encoding is made anew for each line.
        IniFile relu;
        ASSERT_TRUE(relu.load(chemin)) << c.nom;
        EXPECT_EQ(relu.readString("A", "Ligne1", ""), QString::fromUtf8(c.ligne1)) << c.nom;
        EXPECT_EQ(relu.readString("A", "Ligne2", ""), QString::fromUtf8(c.ligne2)) << c.nom;
        // When nothing was written the key must be absent, so the empty default comes back.
        EXPECT_EQ(relu.readString("A", "Nom", ""), c.ecrit ? "Réglé" : "") << c.nom;
    }
}

TEST_F(IniFileTest, LesFichiersTemporairesDUneSauvegardeInterrompueSontRetires) {
    const QString chemin = Chemin("vexo.ini");
    EcritOctets(chemin, "[A]\nNom=x\n");
    // A leftover is recognised by the full file name, a dot and exactly six letters or digits.
    const QStringList restes = {"vexo.ini.ryhcmM", "vexo.ini.A1b2C3"};
    // These names each miss the pattern in one way: three characters, seven characters, another
    // file name, and a hyphen among the six.
    const QStringList gardes = {"vexo.ini.bak", "vexo.ini.abcdefg", "autre.ini.ryhcmM",
                                "vexo.ini.ab-def"};
    for (const QStringList& noms : {restes, gardes})
        for (const QString& nom : noms)
            EcritOctets(dossier.filePath(nom), "[A]\nNom=moiti");
    IniFile::removeStaleTemporaries(chemin);
    // The folder is listed by name, so the expected names are put in order before the comparison.
    QStringList attendus = gardes + QStringList{"vexo.ini"};
    attendus.sort();
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files, QDir::Name), attendus);
    EXPECT_EQ(LitOctets(chemin), "[A]\nNom=x\n");
}

TEST_F(IniFileTest, UnTexteHorsDuCodePageSEcritEnUtf8SansPerte) {
    const QString chemin = Chemin("e.ini");
    EcritOctets(chemin, "[A]\r\nNom=\xE9\r\n");
    IniFile ini;
    ASSERT_TRUE(ini.load(chemin));
    // Code page 1252 has no λ, so writing this value in the encoding of the loaded file would lose
    // the letter.
    ini.writeString("A", "Unite", "λ en nm");
    // In the code page these letters are the bytes of "é" in UTF-8: they would read back as it.
    ini.writeString("A", "Sigle", "Ã©");
    ASSERT_TRUE(ini.save(chemin));
    IniFile relu;
    ASSERT_TRUE(relu.load(chemin));
    EXPECT_EQ(relu.readString("A", "Nom", ""), "é");
    EXPECT_EQ(relu.readString("A", "Unite", ""), "λ en nm");
    EXPECT_EQ(relu.readString("A", "Sigle", ""), "Ã©");
}

TEST_F(IniFileTest, UnSautDeLigneDansUneValeurNeCreeNiCleNiSection) {
    const QString chemin = Chemin("f.ini");
    IniFile ini;
    // Written as it is, this value would add a section [Spectro] and a key NbreSpectro when the
    // file is read again.
    ini.writeString("Aide0", "Ligne1", "a\r\n[Spectro]\nNbreSpectro=17");
    ini.writeString("Aide0", "Ligne2", "a\rb");
    ASSERT_TRUE(ini.save(chemin));
    IniFile relu;
    ASSERT_TRUE(relu.load(chemin));
    EXPECT_EQ(relu.sections(), QStringList({"Aide0"}));
    EXPECT_EQ(relu.keys("Aide0"), QStringList({"Ligne1", "Ligne2"}));
    // A lone CR is a blank on the way out as on the way in.
    EXPECT_EQ(relu.readString("Aide0", "Ligne2", ""), "a b");
}

TEST_F(IniFileTest, NouveauFichierEnUtf8AvecLf) {
    const QString chemin = Chemin("g.ini");
    IniFile ini;
    // Loading reports the missing file, but the object can still be filled and saved; it then uses
    // UTF-8 and LF.
    EXPECT_FALSE(ini.load(chemin));
    ini.writeString("Aide0", "Nom", "V.exo \"récent\"");
    ASSERT_TRUE(ini.save(chemin));
    // The literal is split after \xA9 because the "c" that follows is a hexadecimal digit and
    // would be taken into the escape.
    EXPECT_EQ(LitOctets(chemin), "[Aide0]\nNom=V.exo \"r\xC3\xA9"
                                 "cent\"\n\n");
}

TEST_F(IniFileTest, UneEcritureEchoueeLaisseLAncienFichier) {
    const QString chemin = Chemin("h.ini");
    const QByteArray ancien = "[Save]\nKW3=1\n";
    EcritOctets(chemin, ancien);
    IniFile ini;
    ASSERT_TRUE(ini.load(chemin));
    ini.writeString("Spectro", "Nom", "un texte bien plus long que la limite");
    {
        // The limit of 8 bytes holds to the end of this block. The object also ignores SIGXFSZ,
        // which would otherwise end the test program instead of letting the write fail.
        DisquePlein plein;
        EXPECT_FALSE(ini.save(chemin));
    }
    EXPECT_EQ(LitOctets(chemin), ancien);
    // The failed save must not leave its temporary file beside the old one.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList({"h.ini"}));
    // Saving does not create a missing folder: it fails and leaves the disk as it was.
    EXPECT_FALSE(ini.save(Chemin("absent/h.ini")));
    EXPECT_FALSE(QFile::exists(Chemin("absent")));
}

// The settings on a file system with no room left, and on a device that is always full.
TEST_F(IniFileTest, UnDisquePleinDonneSaRaisonEtLaisseLAncienFichier) {
    TDisqueDeTest disque;
    DISQUE_DE_TEST_OU_PASSE(disque);
    const QString chemin = disque.Chemin("vexo.ini");
    const QByteArray ancien = "[Save]\nKurvana=1\n";
    EcritOctets(chemin, ancien);
    ASSERT_TRUE(disque.Remplit());
    IniFile ini;
    ASSERT_TRUE(ini.load(chemin));
    ini.writeString("Spectro", "Nom", QString(5000, 'x'));
    const QString plein = QString::fromLocal8Bit(std::strerror(ENOSPC));
    for (const QString& nom : {chemin, QStringLiteral("/dev/full")}) {
        QString raison;
        EXPECT_FALSE(ini.save(nom, &raison)) << nom.toStdString();
        EXPECT_EQ(raison, plein);
    }
    EXPECT_EQ(LitOctets(chemin), ancien);
    EXPECT_EQ(QDir(disque.Dossier()).entryList(QDir::Files),
              QStringList({"remplissage", "vexo.ini"}));
}

} // namespace
