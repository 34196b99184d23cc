// The KW3 data files and ASCII tables of the four windows, byte for byte.
#include "export/Fichiers.h"

#include "Graphes.h"
#include "export/FichierAscii.h"
#include "export/FichierKW3.h"

#include <QList>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The NaN sits in slot 502, whose wavelength is set, so the writer meets a measured slot without a
// numeric absorbance inside the 500 to 502 range the test asks for.
std::unique_ptr<Tgraphe> SpectreAuto1() {
    return Spectre(1, {{500, {0.8}}, {501, {0.7985}}, {502, {NaN}}});
}

std::unique_ptr<Tgraphe> SpectreAuto3() {
    // Slot 501 holds no wavelength: the automatic spectrum writes it at its own wavelength.
    auto graphe = Spectre(3, {{500, {0.8, 0.4512, 0.0000012}}});
    // Stored directly, curve first and slot second, because Spectre would also set valeurX[501].
    // The three values put a negative number, a zero and a number with seven integer digits on the
    // same line of output.
    graphe->valeurY[1][501] = -0.005;
    graphe->valeurY[2][501] = 0;
    graphe->valeurY[3][501] = 1234567.8;
    return graphe;
}

std::unique_ptr<Tgraphe> SpectreManuel1() {
    return Spectre(1, {{400, {0.25}}, {410, {0.5}}, {420, {0.75}}});
}

// Slot 410 is left out between the two measured wavelengths, and the third curve has a NaN at 400,
// so both a gap in the slots and a gap in one curve are covered.
std::unique_ptr<Tgraphe> SpectreManuel3() {
    return Spectre(3, {{400, {0.25, 0.5, NaN}}, {420, {0.75, 1, 2}}});
}

// The marker numbers 5 and 10 equal the abscissae of the second and third points. The variant
// without markers also has one point fewer, so the two plots cannot share a fixture.
std::unique_ptr<Tgraphe> Cinetique(bool reperes) {
    if (!reperes)
        return Points({{0, 0.1}, {5, 0.125}});
    return Points({{0, 0.1}, {5, 0.125}, {10, 0.0000012}},
                  {{5, QStringLiteral("ajout")}, {10, QStringLiteral("fin")}});
}

std::unique_ptr<Tgraphe> Beer() {
    auto graphe = Points({{1, 0.2}, {2, 0.4}, {3, 0.61}});
    NommeAxes(*graphe, QStringLiteral("C"), QStringLiteral("mol/L"),
              QStringLiteral("Concentration"));
    return graphe;
}

// The accents and the degree sign make the expected bytes depend on the encoding as well as on the
// layout. The value is text, so its decimal comma is given as typed, unlike the numbers of the
// plots.
const TInfoPage ConstanteSpectre =
    Constante(QStringLiteral("T"), QStringLiteral("°C"), QStringLiteral("Température"),
              QStringLiteral("25,5"), QStringLiteral("Essai été"));
const TInfoPage ConstanteCinetique =
    Constante(QStringLiteral("c"), QStringLiteral("mol/L"), QStringLiteral("concentration"),
              QStringLiteral("0,01"));

// Holding a function rather than finished lines delays building the plot and writing the text
// until the test body runs, so nothing is exported while the static table is being initialised.
struct CasFichier {
    const char* fixture;
    std::function<QStringList()> ecrit;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasFichier. Without it a failing case would be described by the raw bytes of the struct instead
// of its fixture name.
void PrintTo(const CasFichier& cas, std::ostream* os) {
    *os << cas.fixture;
}

class FichierDeDonnees : public ::testing::TestWithParam<CasFichier> {};

// If the fixture cannot be opened, Fixture returns a placeholder text, so the comparison fails
// rather than matching an empty result. The hexadecimal dump shows the bytes that a text message
// would hide, such as line ends and accents.
TEST_P(FichierDeDonnees, ReproduitLeFichierAttenduOctetPourOctet) {
    const QByteArray attendu = Fixture(QString::fromLatin1(GetParam().fixture));
    const QByteArray ecrit = OctetsFichier(GetParam().ecrit());
    EXPECT_EQ(ecrit, attendu) << "écrit :\n" << ecrit.toHex(' ').constData();
}

// Each plot built by a helper inside a call is a temporary that lives until the end of the full
// expression, so the reference passed to the writer stays valid throughout. Writers return QString
// lines; OctetsFichier turns them into bytes in the test body.
const CasFichier Fichiers[] = {
    {"spectre_auto_1courbe.kw3",
     [] { return KW3SpectreAuto(*SpectreAuto1(), Contexte(SansConstante()), 500, 502); }},
    {"spectre_auto_3courbes.kw3",
     [] { return KW3SpectreAuto(*SpectreAuto3(), Contexte(ConstanteSpectre), 500, 501); }},
    {"spectre_manuel_1courbe.kw3",
     [] { return KW3SpectreManuel(*SpectreManuel1(), Contexte(SansConstante())); }},
    {"spectre_manuel_3courbes.kw3",
     [] {
         return KW3SpectreManuel(*SpectreManuel3(),
                                 Contexte(SansConstante(QStringLiteral("Trois courbes"))));
     }},
    {"cinetique_reperes_constante.kw3",
     [] { return KW3Cinetique(*Cinetique(true), Contexte(ConstanteCinetique)); }},
    {"cinetique_simple.kw3",
     [] {
         return KW3Cinetique(*Cinetique(false),
                             Contexte(SansConstante(QStringLiteral("Cinétique A"))));
     }},
    // The page constant and comment of the dialog never reach a Beer-Lambert file.
    {"beer.kw3", [] { return KW3Beer(*Beer(), Contexte(ConstanteSpectre)); }},
    {"spectre_auto.txt",
     [] {
         auto graphe = Spectre(2, {{500, {0.8, 0.4512}}, {501, {0.7985, 0.45}}});
         return AsciiSpectreAuto(*graphe, Contexte(ConstanteSpectre), 500, 501);
     }},
    {"spectre_manuel.txt",
     [] {
         auto graphe = Spectre(2, {{400, {0.25, 0.5}}, {420, {0.75, 1}}});
         return AsciiSpectreManuel(*graphe, Contexte(ConstanteSpectre));
     }},
    {"cinetique.txt",
     [] { return AsciiCinetique(*Cinetique(true), Contexte(ConstanteCinetique)); }},
    {"beer.txt", [] { return AsciiBeer(*Beer(), Contexte(ConstanteSpectre)); }},
};

INSTANTIATE_TEST_SUITE_P(QuatreFenetres, FichierDeDonnees, ::testing::ValuesIn(Fichiers),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must be unique. Keeping the extension does that: beer.kw3
                             // becomes beer_kw3 and beer.txt becomes beer_txt.
                             QString nom = QString::fromLatin1(info.param.fixture);
                             return nom.replace('.', '_').toStdString();
                         });

// Every section line announces exactly the lines that follow it, up to the next section line.
void VerifieComptes(const QStringList& lignes) {
    for (int i = 1; i < lignes.size();) {
        const QString& section = lignes[i];
        ASSERT_TRUE(section.startsWith(QChar(0xA3)) || section.startsWith('&')) << i;
        // For "&281 VALEUR VAR" this drops the "&", takes the text before the first space and
        // gives 281. Text that is not a number gives 0, which then fails unless the section is
        // empty.
        const int compte = section.mid(1).section(' ', 0, 0).toInt();
        int suivantes = 0;
        while (i + 1 + suivantes < lignes.size() &&
               !lignes[i + 1 + suivantes].startsWith(QChar(0xA3)) &&
               !lignes[i + 1 + suivantes].startsWith('&'))
            ++suivantes;
        EXPECT_EQ(compte, suivantes) << section.toStdString();
        // Steps over the section line and its content, at least one line, so the loop ends even
        // when a section announces 0.
        i += 1 + suivantes;
    }
}

// Both bounds are included: 660 - 380 + 1 = 281 lines. Only the two end slots are filled, so the
// slots between them must still produce a line.
TEST(FichierKW3, SpectreAutomatiqueDesReglagesParDefautAnnonceEtPorte281Lignes) {
    auto graphe = Spectre(1, {{380, {0.1}}, {660, {0.2}}});
    const QStringList lignes = KW3SpectreAuto(*graphe, Contexte(SansConstante()), 380, 660);
    const qsizetype section = lignes.indexOf(QStringLiteral("&281 VALEUR VAR"));
    // indexOf gives -1 when the section is missing, and the indexed reads below would then look at
    // the wrong lines, hence an assertion that stops the test.
    ASSERT_GE(section, 0);
    EXPECT_EQ(lignes[section + 1], QStringLiteral("380 0.1"));
    EXPECT_EQ(lignes[section + 281], QStringLiteral("660 0.2"));
    EXPECT_EQ(lignes.size(), section + 282);
    VerifieComptes(lignes);
}

// The bounds -20 and 5000 are brought back to 0 and 1024, the first and last slots, which makes
// 1025 lines.
TEST(FichierKW3, BornesDuFiltreHorsDuVecteurRestentDansLeVecteur) {
    auto graphe = Spectre(1, {{0, {0.5}}, {1024, {0.7}}});
    const QStringList lignes = KW3SpectreAuto(*graphe, Contexte(SansConstante()), -20, 5000);
    EXPECT_TRUE(lignes.contains(QStringLiteral("&1025 VALEUR VAR")));
    EXPECT_EQ(lignes.last(), QStringLiteral("1024 0.7"));
    VerifieComptes(lignes);
}

// The spectrum without curves and the kinetics without points cover sections that may have nothing
// to announce; the count must agree there too.
TEST(FichierKW3, ChaqueCompteEgaleLesLignesQuiSuivent) {
    const QList<QStringList> fichiers = {
        KW3SpectreAuto(*SpectreAuto3(), Contexte(ConstanteSpectre), 500, 501),
        KW3SpectreManuel(*Spectre(0, {}), Contexte(SansConstante())),
        KW3Cinetique(*Cinetique(true), Contexte(ConstanteCinetique)),
        KW3Cinetique(*Points({}), Contexte(SansConstante())),
        KW3Beer(*Beer(), Contexte(ConstanteSpectre)),
    };
    for (const QStringList& lignes : fichiers)
        VerifieComptes(lignes);
}

struct CasOctets {
    QString texte;
    QByteArray octets;
};

class EncodageFichier : public ::testing::TestWithParam<CasOctets> {};

TEST_P(EncodageFichier, PageDeCode1252EtCrLf) {
    EXPECT_EQ(OctetsFichier({GetParam().texte}), GetParam().octets);
}

// The byte literals are split after \xA3 and \xE9 because the following 1 or e is itself a
// hexadecimal digit and would be read as part of the escape. The euro sign becomes 0x80, the
// control character U+0088 keeps its value as a byte, lambda has no place in code page 1252 and
// becomes a question mark, and an empty line still gets its CR LF.
INSTANTIATE_TEST_SUITE_P(Caracteres, EncodageFichier,
                         ::testing::Values(CasOctets{QStringLiteral("£1"), QByteArray("\xA3"
                                                                                      "1\r\n")},
                                           CasOctets{QStringLiteral("durée"), QByteArray("dur\xE9"
                                                                                         "e\r\n")},
                                           CasOctets{QString(QChar(0x88)), QByteArray("\x88\r\n")},
                                           CasOctets{QStringLiteral("€"), QByteArray("\x80\r\n")},
                                           CasOctets{QStringLiteral("λ=1"), QByteArray("?=1\r\n")},
                                           CasOctets{QString(), QByteArray("\r\n")}));

// No line at all differs from one empty line, which gives two bytes in the cases above.
TEST(EncodageFichier, SansLigneRienNEstEcrit) {
    EXPECT_TRUE(OctetsFichier({}).isEmpty());
}

struct CasNom {
    const char* nom;
    bool kw3;
};

class GenreDuFichier : public ::testing::TestWithParam<CasNom> {};

// The case of the letters does not matter, but the extension must end the file name itself:
// neither a folder called dossier.kw3 nor essai.kw3.txt counts.
TEST_P(GenreDuFichier, ExtensionChoisitLeGenre) {
    EXPECT_EQ(EstNomKW3(QString::fromUtf8(GetParam().nom)), GetParam().kw3);
}

INSTANTIATE_TEST_SUITE_P(Noms, GenreDuFichier,
                         ::testing::Values(CasNom{"essai.kw3", true}, CasNom{"ESSAI.KW3", true},
                                           CasNom{"essai.Kw3", true},
                                           CasNom{"/tmp/a.b/essai.kw3", true},
                                           CasNom{"essai.dat", false}, CasNom{"essai", false},
                                           CasNom{"essai.kw3.txt", false},
                                           CasNom{"/tmp/dossier.kw3/essai", false},
                                           CasNom{"essai.kw", false}));

} // namespace
