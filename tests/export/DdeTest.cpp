// DDE names over the session bus, macro lines and the running mark.
#include "platform/Dde.h"

#include "platform/RunningMark.h"

#include <QDBusConnection>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

struct CasService {
    const char* service;
    const char* topic;
    const char* busName;
    const char* path;
    // True only when the bus name and the object path are both valid; one bad half is enough to
    // make it false.
    bool valide;
};

class NomsDde : public ::testing::TestWithParam<CasService> {};

// The two builders never refuse their input: they return a name even when it is unusable, and
// callers have to check it with IsValidBusName and IsValidObjectPath.
TEST_P(NomsDde, ServiceEtSujetDonnentLeNomDeBusEtLeChemin) {
    const CasService& cas = GetParam();
    const QString busName = DdeBusName(QString::fromUtf8(cas.service));
    const QString path = DdeObjectPath(QString::fromUtf8(cas.topic));
    EXPECT_EQ(busName, QString::fromUtf8(cas.busName));
    EXPECT_EQ(path, QString::fromUtf8(cas.path));
    EXPECT_EQ(IsValidBusName(busName) && IsValidObjectPath(path), cas.valide);
}

// The service is put in lower case, so "KURVANA" and "Kurvana" reach the same name, but the topic
// keeps its case. A hyphen is allowed in the bus name and not in the path. An empty topic gives
// the root path "/", which is valid, whereas an empty service leaves "dde." with an empty last
// element, which is not.
INSTANTIATE_TEST_SUITE_P(
    Noms, NomsDde,
    ::testing::Values(CasService{"KURVANA", "ServeurDDE", "dde.kurvana", "/ServeurDDE", true},
                      CasService{"Kurvana", "ServeurDDE", "dde.kurvana", "/ServeurDDE", true},
                      CasService{"vexopc", "ServeurDDE", "dde.vexopc", "/ServeurDDE", true},
                      CasService{"tests_export-2", "Sujet_1", "dde.tests_export-2", "/Sujet_1",
                                 true},
                      CasService{"", "ServeurDDE", "dde.", "/ServeurDDE", false},
                      CasService{"mon prog", "ServeurDDE", "dde.mon prog", "/ServeurDDE", false},
                      CasService{"2vexo", "ServeurDDE", "dde.2vexo", "/ServeurDDE", false},
                      CasService{"a..b", "ServeurDDE", "dde.a..b", "/ServeurDDE", false},
                      CasService{"kürvana", "ServeurDDE", "dde.kürvana", "/ServeurDDE", false},
                      CasService{"Kurvana", "Serveur DDE", "dde.kurvana", "/Serveur DDE", false},
                      CasService{"Kurvana", "", "dde.kurvana", "/", true},
                      CasService{"Kurvana", "a/", "dde.kurvana", "/a/", false},
                      CasService{"Kurvana", "a-b", "dde.kurvana", "/a-b", false}));

TEST(NomsDde, NomDeBusTropLongRefuse) {
    // The prefix takes 4 characters, so 251 more reach the D-Bus maximum of 255 and one more
    // exceeds it.
    EXPECT_TRUE(IsValidBusName(QStringLiteral("dde.") + QString(251, 'a')));
    EXPECT_FALSE(IsValidBusName(QStringLiteral("dde.") + QString(252, 'a')));
}

struct CasLignes {
    const char* texte;
    QStringList lignes;
};

class LignesDeMacro : public ::testing::TestWithParam<CasLignes> {};

TEST_P(LignesDeMacro, TexteDevientListeDeLignes) {
    EXPECT_EQ(DdeMacroLines(QString::fromUtf8(GetParam().texte)), GetParam().lignes);
}

// "\r\n", "\n" and a lone "\r" each end one line. A terminator at the end of the text adds no
// empty line after it, so "\n" is one empty line and "" is no line at all.
INSTANTIATE_TEST_SUITE_P(Textes, LignesDeMacro,
                         ::testing::Values(CasLignes{"FOCUS", {"FOCUS"}},
                                           CasLignes{"FOCUS\r\n", {"FOCUS"}},
                                           CasLignes{"FOCUS\nGETDATA", {"FOCUS", "GETDATA"}},
                                           CasLignes{"a\r\nb\rc\n", {"a", "b", "c"}},
                                           CasLignes{"", {}}, CasLignes{"\n", {""}},
                                           CasLignes{"\n\n", {"", ""}}));

// The server only needs to know whether a macro has more than one line: the second holds the rest.
TEST(LignesDeMacro, AuPlusDeuxLignesLaDerniereGardeLeReste) {
    EXPECT_EQ(DdeMacroLines("FOCUS\r\n", 2), QStringList({"FOCUS"}));
    // The split stops after the first line, and the rest keeps its own line endings, the final one
    // included.
    EXPECT_EQ(DdeMacroLines("a\nb\r\nc\n", 2), QStringList({"a", "b\r\nc\n"}));
    EXPECT_EQ(DdeMacroLines("\n\n", 2), QStringList({"", "\n"}));
    // About a million line ends still give two entries, the second holding all the rest.
    EXPECT_EQ(DdeMacroLines(QString(1 << 20, '\n'), 2).size(), 2);
}

// A connection that reaches no bus: the names of a test of its own, never the session bus.
QDBusConnection BusInjoignable() {
    return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/vexo-bus"),
                                         QStringLiteral("injoignable"));
}

TEST(ConversationDde, SansBusLaLiaisonEchoueClairement) {
    DdeClientConv client(BusInjoignable());
    client.SetLink(QStringLiteral("Kurvana"), QStringLiteral("ServeurDDE"));
    // The failure shows in the return value and in ErrorString(). A macro sent without an open
    // link also returns false.
    EXPECT_FALSE(client.OpenLink());
    EXPECT_FALSE(client.IsOpen());
    EXPECT_FALSE(client.ErrorString().isEmpty());
    EXPECT_FALSE(client.ExecuteMacro(QStringLiteral("CLIP|LOAD")));
}

TEST(ConversationDde, NomInvalideEstUneLiaisonRefuseeSansAbandon) {
    DdeClientConv client;
    // The space makes "dde.mon prog" an invalid bus name; the link is refused with an error text
    // and the program carries on.
    client.SetLink(QStringLiteral("mon prog"), QStringLiteral("ServeurDDE"));
    EXPECT_FALSE(client.OpenLink());
    EXPECT_TRUE(client.ErrorString().contains(QStringLiteral("invalid")));
}

TEST(ServeurDde, NomInvalideOuBusInjoignableNEnregistreRien) {
    DdeServerConv invalide(QStringLiteral("mon prog"), QStringLiteral("ServeurDDE"));
    EXPECT_FALSE(invalide.IsRegistered());
    DdeServerConv sansBus(QStringLiteral("vexopc"), QStringLiteral("ServeurDDE"), nullptr,
                          BusInjoignable());
    EXPECT_FALSE(sansBus.IsRegistered());
    // No handler is set on this server, so Execute() reports false.
    EXPECT_FALSE(sansBus.Execute(QStringLiteral("FOCUS")));
}

TEST(ServeurDde, ChaqueRequeteArriveEnLignesAuGestionnaire) {
    // Execute() is called directly, so the handler is reached although this server is not
    // registered on any bus.
    DdeServerConv serveur(QStringLiteral("vexopc"), QStringLiteral("ServeurDDE"), nullptr,
                          BusInjoignable());
    QList<QStringList> recues;
    serveur.OnExecuteMacro = [&recues](const QStringList& lignes) {
        recues << lignes;
        // The handler's answer becomes the result of Execute(): true for the single line, false
        // for the two lines of "A\nB". The refused request is recorded all the same.
        return lignes.size() == 1;
    };
    EXPECT_TRUE(serveur.Execute(QStringLiteral("GETDATA\r\n")));
    EXPECT_FALSE(serveur.Execute(QStringLiteral("A\nB")));
    EXPECT_EQ(recues, (QList<QStringList>{{"GETDATA"}, {"A", "B"}}));
}

// A name used by these tests alone, so a running program cannot make the mark look present. The
// tests share it, so each must leave it released.
const QString Marque = QStringLiteral("MarqueDeTest");

TEST(MarqueDeMarche, PresenteTantQueQuelquUnLaTient) {
    EXPECT_FALSE(RunningMark::isPresent(Marque));
    {
        RunningMark premier(Marque);
        RunningMark second(Marque);
        ASSERT_TRUE(premier.hold());
        EXPECT_TRUE(RunningMark::isPresent(Marque));
        ASSERT_TRUE(second.hold()); // holders share the mark
        premier.release();
        // The first holder has let go, but the second still keeps the mark. It is dropped when
        // second is destroyed at the end of the block, without an explicit release().
        EXPECT_TRUE(RunningMark::isPresent(Marque));
    }
    EXPECT_FALSE(RunningMark::isPresent(Marque));
}

TEST(MarqueDeMarche, FichierDansLeDossierDExecutionDeLUtilisateur) {
    const QString attendu =
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/Kurvana.lock";
    EXPECT_EQ(RunningMark::lockPath(QStringLiteral("Kurvana")), attendu);
    RunningMark marque(QStringLiteral("Kurvana"));
    // The file is looked for while the mark is held, since hold() is what puts it in place.
    ASSERT_TRUE(marque.hold());
    EXPECT_TRUE(QFileInfo::exists(attendu));
}

TEST(MarqueDeMarche, LaVerificationNeLaissePasDeMarque) {
    // The result is ignored on purpose: if the check itself left a mark behind, the next call
    // would find it.
    RunningMark::isPresent(Marque);
    EXPECT_FALSE(RunningMark::isPresent(Marque));
}

} // namespace
