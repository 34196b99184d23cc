// The instrument catalogue and its settings file.
#include "config/Vexocfg.h"

#include "Fichiers.h"
#include "platform/IniFile.h"
#include "platform/PortMap.h"
#include "util/Talutil.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Gives each test a new TSpectro, no settings file and the default port map. The settings file
// lies at its real place under the documents folder, not in a temporary folder, so it is deleted
// both before and after each test.
class VexocfgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // InitTalutil comes first because it creates the folder that holds the settings file.
        InitTalutil();
        InitVexocfg();
        QFile::remove(SettingsFile);
        ResetPortMap();
        spectro = std::make_unique<TSpectro>();
    }
    void TearDown() override {
        QFile::remove(SettingsFile);
        ResetPortMap();
    }

    // Loads a settings file made of these lines.
    void Charge(const QByteArray& contenu) {
        // The file is overwritten but the TSpectro is kept, so tests that call this in a loop also
        // show that nothing of the previous row survives a load.
        EcritOctets(SettingsFile, contenu);
        spectro->chargeConfig();
    }

    // The shared lock is taken when the fixture is built and held until after TearDown. A test of
    // this fixture must not create a FichierBesideProgramme: its exclusive lock would wait for
    // this one without end.
    VerrouIniProgramme verrou{false};
    std::unique_ptr<TSpectro> spectro;
};

// The ".ini" beside the program, removed at the end of the test.
class FichierBesideProgramme {
public:
    // Writes the given bytes beside the program and keeps other test programs away from them for
    // as long as the object lives.
    explicit FichierBesideProgramme(const QByteArray& contenu)
        : chemin_(VerrouIniProgramme::CheminIniProgramme()) {
        EcritOctets(chemin_, contenu);
    }
    ~FichierBesideProgramme() { QFile::remove(chemin_); }
    const QString& chemin() const { return chemin_; }

private:
    // Declared before the path so that it is built first and destroyed last: the file is written
    // and deleted while the exclusive lock is held.
    VerrouIniProgramme verrou_{true};
    QString chemin_;
};

TEST_F(VexocfgTest, ValeursALaCreation) {
    // Nothing is loaded here: until a catalogue or a file is read there is a single entry, and
    // neither a port nor a baud rate is set.
    const TSpectro s;
    EXPECT_EQ(s.MiniAbs, 0);
    EXPECT_EQ(s.MaxiAbs, 3.0);
    EXPECT_EQ(s.MiniLambda, 334);
    EXPECT_EQ(s.MaxiLambda, 900);
    EXPECT_EQ(s.LambdaFiltreIR, 380);
    EXPECT_EQ(s.LambdaFiltreUV, 660);
    EXPECT_EQ(s.IntervalGOTO, 7);
    EXPECT_EQ(s.Baud, 0);
    EXPECT_EQ(s.vitesse, 5);
    EXPECT_EQ(s.vitesseMax, 8);
    EXPECT_EQ(s.NbreSpectro, 1);
    EXPECT_EQ(s.NumeroSpectro, 0);
    EXPECT_TRUE(s.RetirerZero);
    EXPECT_EQ(s.ComNumber, 0);
    EXPECT_EQ(GotoTrailer, 330);
    EXPECT_EQ(SettingsFile, QDir::homePath() + "/Documents/Kurvana/vexo.ini");
}

// The pair is a signed count of ten-thousandths with the high byte first: 127, 255 is 127 * 256 +
// 255 = 32 767, hence 3.2767. From a first byte of 128 on, 65 535 is taken off: 128, 0 gives 32
// 768 - 65 535 = -32 767. A first byte of 255 gives 0 whatever the second byte is in these rows.
TEST_F(VexocfgTest, WordToAbs) {
    struct Cas {
        quint16 v1, v2;
        double a;
    };
    const Cas cas[] = {
        {0, 100, 0.01}, {127, 255, 3.2767}, {128, 0, -3.2767}, {254, 255, -0.0256}, {255, 0, 0},
        {255, 255, 0},  {0, 0, 0},          {1, 0, 0.0256},    {127, 254, 3.2766},
    };
    for (const Cas& c : cas)
        EXPECT_NEAR(spectro->WordToAbs(c.v1, c.v2), c.a, 1e-12) << c.v1 << "," << c.v2;
}

TEST_F(VexocfgTest, CatalogueParDefaut) {
    spectro->setDefaut();
    struct Cas {
        const char* nom;
        qint32 baud;
        bool retirerZero;
        quint16 vitesseMax;
        const char* ligne1;
    };
    // The array takes its size from NbreDefauts. If the catalogue grows, the row left out here is
    // filled with zeros and fails the comparison.
    const Cas cas[NbreDefauts] = {
        {"V.exo \"ancien\"", 4800, true, 8, "Vérifier que Vexo est éteint et son porte-cuve vide"},
        {"V.exo I/PC", 4800, true, 8, "Vérifier que Vexo est éteint et son porte-cuve vide"},
        {"V.exo \"récent\"", 4800, true, 8, "Vérifier que Vexo est éteint et son porte-cuve vide"},
        {"Rozo Z", 9600, false, 3, "Vérifier que Rozo Z est éteint et son porte-cuve vide"},
        {"Vozi Dururuva", 9600, true, 3,
         "Vérifier que Vozi Dururuva est éteint et son porte-cuve vide"},
        {"Vazu Varod", 9600, true, 3, "Vérifier que Vazu Varod est éteint et son porte-cuve vide"},
        {"Rirevozu", 9600, false, 3, "Allumer le spectro (O/I), porte-cuve vide"},
    };
    for (int i = 0; i < NbreDefauts; ++i) {
        const TCfgSpectro& e = spectro->Spectros[i];
        EXPECT_EQ(e.Nom, QString::fromUtf8(cas[i].nom));
        EXPECT_EQ(e.BaudC, cas[i].baud);
        EXPECT_EQ(e.RetirerZeroC, cas[i].retirerZero);
        EXPECT_EQ(e.VitesseMaxC, cas[i].vitesseMax);
        EXPECT_EQ(e.MiniLambdaC, 334);
        EXPECT_EQ(e.MaxiLambdaC, 900);
        // Help lines are counted from 1, as in the keys Ligne1 to Ligne8 of the file.
        EXPECT_EQ(e.Aide[1], QString::fromUtf8(cas[i].ligne1));
        EXPECT_EQ(e.Aide[7], "");
        EXPECT_EQ(e.Aide[8], "");
    }
    EXPECT_EQ(spectro->Spectros[0].Aide[5], "Appuyer sur le bouton gauche \"->/o\"  du Vexo");
    EXPECT_EQ(spectro->Spectros[5].Aide[3], "Le Vozi Dururuva est prêt quand \"PC\" disparaît");
    EXPECT_EQ(spectro->Spectros[6].Aide[6],
              "ou sur le spectro \"Config RS232\", appuyer sur \"val\"");
    // The catalogue fills seven entries but counts six. The last one, index 6, comes into use when
    // a settings file asks for seven.
    EXPECT_EQ(spectro->NbreSpectro, 6);
    EXPECT_EQ(spectro->NumeroSpectro, 0);
    EXPECT_EQ(spectro->ComNumber, 1);
    // The baud rate of the instrument is that of the current entry, number 0.
    EXPECT_EQ(spectro->Baud, 4800);
}

// Every wake-up line of the default catalogue, blank lines, quotation marks and double blanks
// included: these are the texts the main window shows around its start button.
TEST_F(VexocfgTest, LignesAideParDefaut) {
    spectro->setDefaut();
    const char* const lignes[NbreDefauts][6] = {
        {"Vérifier que Vexo est éteint et son porte-cuve vide",
         "Allumer le Vexo, \"tESt\" apparaît", "Attendre disparition de \"tESt\" sur le Vexo",
         "\"PC\" apparaît sur le Vexo", "Appuyer sur le bouton gauche \"->/o\"  du Vexo", ""},
        {"Vérifier que Vexo est éteint et son porte-cuve vide", "",
         "Allumer le Vexo et attendre environ 30 secondes",
         "Attendre disparition de \"tESt\" sur le Vexo", "Le Vexo est alors prêt", ""},
        {"Vérifier que Vexo est éteint et son porte-cuve vide",
         "Allumer le Vexo, \"tESt\" apparaît", "Attendre disparition de \"tESt\" sur le Vexo",
         "Le Vexo est alors prêt", "", ""},
        {"Vérifier que Rozo Z est éteint et son porte-cuve vide", "",
         "Allumer le Rozo Z et attendre environ 30 secondes", "", "", ""},
        {"Vérifier que Vozi Dururuva est éteint et son porte-cuve vide",
         "Allumer le Vozi Dururuva et attendre l'apparition de \"PC\"",
         "Le Vozi Dururuva est prêt quand \"PC\" disparaît", "", "", ""},
        {"Vérifier que Vazu Varod est éteint et son porte-cuve vide",
         "Allumer le Vazu Varod et attendre l'apparition de \"PC\"",
         "Le Vozi Dururuva est prêt quand \"PC\" disparaît", "", "", ""},
        {"Allumer le spectro (O/I), porte-cuve vide",
         "Faire effectuer l'autotest au spectro, puis l'éteindre (O/I)", "Le spectro se rallume",
         "", "Cliquer ci-dessous pour accéder au menu",
         "ou sur le spectro \"Config RS232\", appuyer sur \"val\""},
    };
    // The help lines count from 1 and the columns of the table from 0, hence j - 1.
    for (int i = 0; i < NbreDefauts; ++i)
        for (int j = 1; j <= 6; ++j)
            EXPECT_EQ(spectro->Spectros[i].Aide[j], QString::fromUtf8(lignes[i][j - 1]))
                << "entry " << i << ", line " << j;
}

// Without a settings file, and with none beside the program, loading takes the default catalogue
// and writes it out at once.
TEST_F(VexocfgTest, PremierDemarrageCreeLeFichierDesReglages) {
    spectro->chargeConfig();
    const QByteArray octets = LitOctets(SettingsFile);
    // The raw bytes are compared, so the order of the keys, the LF line endings and the UTF-8
    // letters are all fixed by this test.
    EXPECT_TRUE(octets.startsWith("[Spectro]\nMaxiA=3\nFiltreUV=660\nFiltreIR=380\nNbreSpectro=6\n"
                                  "NumeroSpectro=0\nCom=1\nVitesse=5\nVitesseMax=8\n\n[Aide0]\n"))
        << octets.left(200).toStdString();
    EXPECT_TRUE(
        octets.contains("[Aide0]\nLigne1=V\xC3\xA9rifier que Vexo est \xC3\xA9teint et son "
                        "porte-cuve vide\nLigne2=Allumer le Vexo, \"tESt\" appara\xC3\xAEt\n"));
    // Empty help lines are written as well, and RetirerZeroC is stored under the key ZeroManuel, 1
    // for true.
    EXPECT_TRUE(octets.contains("Ligne5=Appuyer sur le bouton gauche \"->/o\"  du Vexo\nLigne6=\n"
                                "Ligne7=\nLigne8=\nNom=V.exo \"ancien\"\nBaud=4800\nZeroManuel=1\n"
                                "MaxiL=900\nMiniL=334\nVitesseMaxi=8\n\n[Aide1]\n"));
    IniFile ini;
    ASSERT_TRUE(ini.load(SettingsFile));
    // Six sections for six counted entries: the seventh default entry is not saved.
    EXPECT_EQ(ini.sections(),
              QStringList({"Spectro", "Aide0", "Aide1", "Aide2", "Aide3", "Aide4", "Aide5"}));
    const QStringList cles = {"Ligne1",     "Ligne2", "Ligne3", "Ligne4",     "Ligne5",
                              "Ligne6",     "Ligne7", "Ligne8", "Nom",        "Baud",
                              "ZeroManuel", "MaxiL",  "MiniL",  "VitesseMaxi"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ini.keys(QStringLiteral("Aide%1").arg(i)), cles);
    EXPECT_EQ(ini.readString("Aide3", "Nom", ""), "Rozo Z");
    EXPECT_EQ(ini.readString("Aide3", "ZeroManuel", ""), "0");
}

// MaxiA is written with the decimal separator of the user's locale, so the same 2.5 gives "2,5" or
// "2.5". A whole number such as 3 has no separator at all.
TEST_F(VexocfgTest, MaxiAAvecLeSeparateurRegional) {
    struct Cas {
        QLocale locale;
        double maxiAbs;
        const char* ligne;
    };
    const Cas cas[] = {
        {QLocale(QLocale::French, QLocale::France), 2.5, "[Spectro]\nMaxiA=2,5\nFiltreUV="},
        {QLocale(QLocale::English, QLocale::UnitedStates), 2.5, "[Spectro]\nMaxiA=2.5\nFiltreUV="},
        {QLocale(QLocale::French, QLocale::France), 3.0, "[Spectro]\nMaxiA=3\nFiltreUV="},
    };
    for (const Cas& c : cas) {
        QLocale::setDefault(c.locale);
        // Without the old file, [Spectro] is the first section written, which the comparison with
        // the start of the file needs.
        QFile::remove(SettingsFile);
        spectro->MaxiAbs = c.maxiAbs;
        spectro->sauveConfig();
        EXPECT_TRUE(LitOctets(SettingsFile).startsWith(c.ligne)) << c.ligne;
    }
    // The default locale belongs to the whole process and is put back for the tests that follow.
    // The loop uses EXPECT, which does not leave the function, so this line is reached even when a
    // row fails.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

// The file lacks most of the keys, yet loading does not complete it on disk: the bytes stay the
// same, unlike at a first start.
TEST_F(VexocfgTest, UnFichierExistantEstLuSansEtreReecrit) {
    const QByteArray contenu = "[Spectro]\nCom=7\nNbreSpectro=2\n[Aide1]\nNom=Mien\n";
    Charge(contenu);
    EXPECT_EQ(spectro->ComNumber, 7);
    EXPECT_EQ(spectro->NbreSpectro, 2);
    EXPECT_EQ(spectro->Spectros[1].Nom, "Mien");
    EXPECT_EQ(LitOctets(SettingsFile), contenu);
}

// A kill between writing the settings and renaming them over the file leaves the temporary file
// beside it: the next start removes it and reads the settings file as it was.
TEST_F(VexocfgTest, LeDemarrageRetireLeFichierTemporaireDUneSauvegardeInterrompue) {
    // The suffix has the six letters and digits by which a leftover is recognised.
    const QString reste = SettingsFile + ".Xq3bZ9";
    EcritOctets(reste, "[Spectro]\nCom=9\n[Aide");
    Charge("[Spectro]\nCom=7\n");
    // Com is 9 in the leftover and 7 in the settings file, so the value tells which of them was
    // read.
    EXPECT_EQ(spectro->ComNumber, 7);
    EXPECT_FALSE(QFile::exists(reste));
}

// Stands outside the fixture because it needs the exclusive lock, which the shared lock of
// VexocfgTest would block. It therefore does the initialisation and the clean-up itself.
TEST(ImportVexocfg, ImporteLIniDuProgrammeAuPremierDemarrage) {
    InitTalutil();
    InitVexocfg();
    // The file beside the program is read just when there is no settings file.
    QFile::remove(SettingsFile);
    const QByteArray beside = "[Spectro]\nNbreSpectro=2\nNumeroSpectro=1\nVitesse=4\nCom=5\n"
                              "[Aide0]\nNom=Import\xC3\xA9\n[Aide1]\nNom=Second\nBaud=9600\n"
                              "[Save]\nKW3=1\n";
    const FichierBesideProgramme fichier(beside);
    TSpectro spectro;
    spectro.chargeConfig();
    EXPECT_EQ(spectro.NbreSpectro, 2);
    EXPECT_EQ(spectro.NumeroSpectro, 1);
    EXPECT_EQ(spectro.vitesse, 4);
    EXPECT_EQ(spectro.ComNumber, 5);
    EXPECT_EQ(spectro.Spectros[0].Nom, "Importé");
    // The baud rate is that of [Aide1], since NumeroSpectro=1 makes it the current entry.
    EXPECT_EQ(spectro.Baud, 9600);
    // Importing leaves the source file as it was.
    EXPECT_EQ(LitOctets(fichier.chemin()), beside);
    IniFile ini;
    ASSERT_TRUE(ini.load(SettingsFile));
    EXPECT_EQ(ini.readString("Aide0", "Nom", ""), "Importé");
    EXPECT_EQ(ini.readInteger("Spectro", "Com", 0), 5);
    // The [Save] section of the source is not carried over.
    EXPECT_EQ(ini.sections(), QStringList({"Spectro", "Aide0", "Aide1"}));

    // The next start reads the settings file, not the file beside the program.
    EcritOctets(fichier.chemin(), "[Spectro]\nCom=9\n");
    TSpectro suivant;
    suivant.chargeConfig();
    EXPECT_EQ(suivant.ComNumber, 5);
    QFile::remove(SettingsFile);
}

TEST_F(VexocfgTest, VitessesBornees) {
    struct Cas {
        const char* lignes;
        quint16 vitesse;
        quint16 vitesseMax;
    };
    // VitesseMax is brought into 3..8 and Vitesse may not exceed it: 7 with a maximum of 3 becomes
    // 3. A speed of 0 becomes 3 while 2 is kept. With -1 both values end at the upper bound 8, not
    // at the lower one, and a text that is no number gives the defaults 5 and 8.
    const Cas cas[] = {
        {"", 5, 8},
        {"VitesseMax=12\n", 5, 8},
        {"VitesseMax=1\nVitesse=2\n", 2, 3},
        {"Vitesse=7\nVitesseMax=3\n", 3, 3},
        {"Vitesse=0\n", 3, 8},
        {"Vitesse=6\nVitesseMax=5\n", 5, 5},
        {"Vitesse=-1\nVitesseMax=-1\n", 8, 8},
        {"Vitesse=x\nVitesseMax=y\n", 5, 8},
    };
    for (const Cas& c : cas) {
        Charge(QByteArray("[Spectro]\n") + c.lignes);
        EXPECT_EQ(spectro->vitesse, c.vitesse) << c.lignes;
        EXPECT_EQ(spectro->vitesseMax, c.vitesseMax) << c.lignes;
    }
}

TEST_F(VexocfgTest, NombreEtNumeroRestentDansLeCatalogue) {
    struct Cas {
        const char* lignes;
        qint32 nombre;
        qint32 numero;
    };
    // The count is kept within 1..17 and the number within 0..count - 1. With 40 and 30 the count
    // becomes 17 and the number 16; a count of -3 becomes 1, which then forces the number 5 down
    // to 0.
    const Cas cas[] = {
        {"", 1, 0},
        {"NbreSpectro=7\nNumeroSpectro=6\n", 7, 6},
        {"NbreSpectro=40\nNumeroSpectro=30\n", 17, 16},
        {"NbreSpectro=-3\nNumeroSpectro=5\n", 1, 0},
        {"NbreSpectro=0\n", 1, 0},
        {"NbreSpectro=3\nNumeroSpectro=-1\n", 3, 0},
        {"NbreSpectro=3\nNumeroSpectro=3\n", 3, 2},
    };
    for (const Cas& c : cas) {
        Charge(QByteArray("[Spectro]\n") + c.lignes);
        EXPECT_EQ(spectro->NbreSpectro, c.nombre) << c.lignes;
        EXPECT_EQ(spectro->NumeroSpectro, c.numero) << c.lignes;
        // The corrected values are the ones written, and the sections run from Aide0 to count - 1:
        // a count of 17 ends with Aide16.
        spectro->sauveConfig();
        IniFile ini;
        ASSERT_TRUE(ini.load(SettingsFile));
        EXPECT_EQ(ini.readInteger("Spectro", "NbreSpectro", 0), c.nombre);
        EXPECT_TRUE(ini.sectionExists(QStringLiteral("Aide%1").arg(c.nombre - 1)));
        EXPECT_FALSE(ini.sectionExists(QStringLiteral("Aide%1").arg(NbreSlots)));
    }
}

// The file asks for seven entries but describes none, so the seventh comes whole from the default
// catalogue, with its baud rate and its RetirerZero.
TEST_F(VexocfgTest, SeptEntreesAmenentRirevozu) {
    Charge("[Spectro]\nNbreSpectro=7\nNumeroSpectro=6\n");
    EXPECT_EQ(spectro->Spectros[6].Nom, "Rirevozu");
    EXPECT_EQ(spectro->Baud, 9600);
    EXPECT_FALSE(spectro->RetirerZero);
    EXPECT_EQ(spectro->Spectros[5].Nom, "Vazu Varod");
}

// A section that exists but leaves keys out is not completed from the default entry alone. The
// name, the baud rate and ZeroManuel fall back to fixed values, "Vexo", 4800 and true, where the
// default entry has "Rozo Z", 9600 and false. Missing help lines and the maximum speed do keep
// those of the default entry.
TEST_F(VexocfgTest, UneEntreeSansNomSAppelleVexo) {
    Charge("[Spectro]\nNbreSpectro=4\nNumeroSpectro=3\n[Aide3]\nLigne1=Seule ligne\n"
           "[Aide9]\nNom=Hors du compte\n");
    const TCfgSpectro& e = spectro->Spectros[3];
    EXPECT_EQ(e.Nom, "Vexo");
    EXPECT_EQ(e.Aide[1], "Seule ligne");
    EXPECT_EQ(e.Aide[3], "Allumer le Rozo Z et attendre environ 30 secondes");
    EXPECT_EQ(e.BaudC, 4800);
    EXPECT_TRUE(e.RetirerZeroC);
    EXPECT_EQ(e.VitesseMaxC, 3);
    EXPECT_EQ(spectro->Baud, 4800);
    // [Aide9] lies beyond the count of 4 and is not read.
    EXPECT_EQ(spectro->Spectros[9].Nom, "");
}

// Entry 7 has no default behind it, so its values can come from the file alone. Those of the
// current entry are copied to the instrument's own fields.
TEST_F(VexocfgTest, LEntreeCouranteDonneLesReglagesDeLInstrument) {
    Charge("[Spectro]\nNbreSpectro=8\nNumeroSpectro=7\n[Aide7]\nNom=Perso\nBaud=9600\n"
           "ZeroManuel=0\nMiniL=340\nMaxiL=800\nVitesseMaxi=4\n");
    EXPECT_EQ(spectro->Baud, 9600);
    EXPECT_FALSE(spectro->RetirerZero);
    EXPECT_EQ(spectro->MiniLambda, 340);
    EXPECT_EQ(spectro->MaxiLambda, 800);
    EXPECT_EQ(spectro->Spectros[7].VitesseMaxC, 4);
    // The absorbance limit and the filter wavelengths are not part of an entry: they belong to
    // [Spectro] and take their defaults when it does not give them.
    EXPECT_EQ(spectro->MaxiAbs, 3.0);
    EXPECT_EQ(spectro->LambdaFiltreUV, 660);
}

// A save rewrites [Spectro] and the counted entries and leaves the other sections in place and in
// order. That includes [Aide5], which lies beyond the count of 2.
TEST_F(VexocfgTest, SauverGardeLesAutresSections) {
    Charge("[Save]\nCinetique=2\nSpectre=1\n\n[Beer]\nSymbole=c\n\n[Ports]\nCOM1=/dev/null\n\n"
           "[Spectro]\nNbreSpectro=2\nVitesse=4\n\n[Aide0]\nNom=A\n\n[Aide1]\nNom=B\n\n"
           "[Aide5]\nNom=Ancienne\n\n");
    spectro->vitesse = 6;
    spectro->Spectros[1].Nom = "B modifié";
    spectro->sauveConfig();
    IniFile ini;
    ASSERT_TRUE(ini.load(SettingsFile));
    EXPECT_EQ(ini.sections(),
              QStringList({"Save", "Beer", "Ports", "Spectro", "Aide0", "Aide1", "Aide5"}));
    EXPECT_EQ(ini.readString("Save", "Cinetique", ""), "2");
    EXPECT_EQ(ini.readString("Save", "Spectre", ""), "1");
    EXPECT_EQ(ini.readString("Beer", "Symbole", ""), "c");
    EXPECT_EQ(ini.readString("Ports", "COM1", ""), "/dev/null");
    EXPECT_EQ(ini.readString("Aide5", "Nom", ""), "Ancienne");
    EXPECT_EQ(ini.readString("Aide1", "Nom", ""), "B modifié");
    EXPECT_EQ(ini.readInteger("Spectro", "Vitesse", 0), 6);
}

TEST_F(VexocfgTest, UnEnregistrementQuiEchoueLaisseLAncienFichier) {
    const QByteArray ancien = "[Save]\nCinetique=2\n";
    Charge(ancien);
    {
        // The file may not grow past 8 bytes in this block, so the save cannot complete. Comparing
        // the bytes afterwards is how the failure shows.
        DisquePlein plein;
        spectro->sauveConfig();
    }
    EXPECT_EQ(LitOctets(SettingsFile), ancien);
}

TEST_F(VexocfgTest, LePortEnregistreEstCeluiDuDemarrageSuivant) {
    // This first load creates the settings file with Com=1; the save below must replace that
    // value.
    spectro->chargeConfig();
    spectro->ComNumber = 7;
    spectro->sauveConfig();
    // A second object stands for the next start: it knows nothing but what is in the file.
    TSpectro suivant;
    suivant.chargeConfig();
    EXPECT_EQ(suivant.ComNumber, 7);
}

TEST_F(VexocfgTest, UnFichierDuProgrammeOriginalSeLitEtGardeSonEncodage) {
    const QByteArray original = LitOctets(VEXO_TESTS_SOURCE_DIR "/config/fixtures/vexo-cp1252.ini");
    // LitOctets gives an empty array when it cannot open the file, so a missing fixture stops the
    // test here.
    ASSERT_FALSE(original.isEmpty());
    Charge(original);
    EXPECT_EQ(spectro->NbreSpectro, 2);
    EXPECT_EQ(spectro->NumeroSpectro, 1);
    EXPECT_EQ(spectro->ComNumber, 3);
    EXPECT_EQ(spectro->vitesse, 4);
    EXPECT_EQ(spectro->Spectros[0].Nom, "V.exo \"récent\"");
    EXPECT_EQ(spectro->Spectros[0].Aide[1], "Vérifier que Vexo est éteint et son porte-cuve vide");
    EXPECT_EQ(spectro->Spectros[0].Aide[2], "Allumer le Vexo, \"tESt\" apparaît");
    EXPECT_EQ(spectro->Spectros[1].Nom, "Rozo Z à 9600 bauds");
    EXPECT_EQ(spectro->Baud, 9600);
    EXPECT_FALSE(spectro->RetirerZero);
    EXPECT_EQ(spectro->MiniLambda, 340);
    EXPECT_EQ(spectro->MaxiLambda, 850);

    // Loading and saving without a change gives back the same bytes, so the code page, the CR LF
    // endings and the order of the keys all survive.
    spectro->sauveConfig();
    EXPECT_EQ(LitOctets(SettingsFile), original);
    spectro->Spectros[1].Nom = "Rozo Z réglé";
    spectro->sauveConfig();
    const QByteArray ecrit = LitOctets(SettingsFile);
    // The new name is written in the code page of the file: é is the single byte E9, not the two
    // bytes of UTF-8.
    EXPECT_TRUE(ecrit.contains("\r\nNom=Rozo Z r\xE9gl\xE9\r\n"));
    EXPECT_TRUE(ecrit.contains("\r\n[Save]\r\nCinetique=1\r\n"));
}

TEST_F(VexocfgTest, LaSectionPortsDonneLaCarteDesPorts) {
    // A pseudo-terminal provides a device that exists on the machine running the test. The master
    // stays open until the checks are done, because the slave device goes away with it.
    int maitre = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(maitre, 0);
    ASSERT_EQ(grantpt(maitre), 0);
    ASSERT_EQ(unlockpt(maitre), 0);
    const QByteArray esclave = ptsname(maitre);
    const QString absent = QDir::homePath() + "/absent-tty";
    // The key names are read without regard to case, as "com3" shows. COMX has no number and COM4
    // no path, so neither of them makes a port.
    Charge("[Ports]\nCOM1=/dev/null\nCOM2=" + absent.toUtf8() + "\ncom3=" + esclave +
           "\nCOMX=/dev/null\nCOM4=\n");
    struct Cas {
        quint32 com;
        bool present;
    };
    // 17 has a device in the default map but not here, since a [Ports] section replaces the whole
    // map.
    for (const Cas c : {Cas{0, false}, Cas{1, true}, Cas{2, false}, Cas{3, true}, Cas{4, false},
                        Cas{5, false}, Cas{17, false}})
        EXPECT_EQ(PortExists(c.com), c.present) << c.com;
    EXPECT_EQ(PortDeviceName(3), QString::fromUtf8(esclave));
    // The name is given even when no such device exists; PortExists is the one that looks for it.
    EXPECT_EQ(PortDeviceName(2), absent);
    EXPECT_EQ(PortDeviceName(12), "");
    ::close(maitre);

    // Loading a file without [Ports] brings the default map back, so 12 is ttyS11 again.
    Charge("[Spectro]\nCom=2\n");
    EXPECT_EQ(PortDeviceName(12), "/dev/ttyS11");
    EXPECT_EQ(PortDeviceName(1), "/dev/ttyS0");
}

TEST_F(VexocfgTest, LesVoiesPresentesSeVoientSansOuvrirLeurPeripherique) {
    QTemporaryDir dossier;
    // A socket file cannot be opened: it counts all the same, its file being there.
    const QByteArray prise = QFile::encodeName(dossier.filePath("prise"));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    std::strncpy(adresse.sun_path, prise.constData(), sizeof adresse.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    const QString pendant = dossier.filePath("pendant");
    ASSERT_TRUE(QFile::link(dossier.filePath("parti"), pendant));
    Charge("[Ports]\nCOM1=/dev/null\nCOM2=" + QFile::encodeName(dossier.filePath("absent")) +
           "\nCOM3=" + QFile::encodeName(pendant) + "\nCOM4=" + prise + "\nCOM60=/dev/null\n");
    EXPECT_EQ(PortFilesPresent(50), QList<quint32>({1, 4}));
    EXPECT_FALSE(PortExists(4));
    ::close(fd);
}

TEST(GreekToSymbolFont, LettresGrecquesVersLesCodesDeLaPolice) {
    struct Cas {
        const char* lettre;
        ushort code;
    };
    // The codes do not follow the alphabet, so each letter has its own row. κ becomes 107, the
    // plain letter k, and μ becomes 181, the micro sign.
    const Cas cas[] = {
        {"α", 128}, {"β", 129}, {"γ", 134}, {"δ", 131}, {"ε", 132}, {"ζ", 149}, {"η", 135},
        {"θ", 140}, {"κ", 107}, {"λ", 136}, {"μ", 181}, {"ν", 138}, {"ξ", 147}, {"π", 139},
        {"ρ", 141}, {"σ", 142}, {"τ", 143}, {"φ", 133}, {"χ", 130}, {"ψ", 148}, {"ω", 144},
        {"Γ", 152}, {"Δ", 150}, {"Θ", 155}, {"Λ", 153}, {"Ξ", 158}, {"Π", 154}, {"Σ", 156},
        {"Φ", 151}, {"Ψ", 159}, {"Ω", 157},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(GreekToSymbolFont(QString::fromUtf8(c.lettre)), QString(QChar(c.code)))
            << c.lettre;
    // λ becomes code 136, which is \x88, and the other characters pass through as they are.
    EXPECT_EQ(GreekToSymbolFont("λ (nm)").toLatin1(), QByteArray("\x88 (nm)"));
    // The expected text holds the micro sign, a different character from the Greek μ of the input
    // although they look alike.
    EXPECT_EQ(GreekToSymbolFont("κ=2 μm"), "k=2 µm");
    // Greek letters without a code, such as ς or the capital Α, stay as they are, and so do
    // accented Latin letters and the empty text.
    for (const char* inchange : {"Longueur d'onde", "ς ϑ ι ο υ Α Β", "", "été"})
        EXPECT_EQ(GreekToSymbolFont(QString::fromUtf8(inchange)), QString::fromUtf8(inchange));
}

} // namespace
