// Transfers to the analysis program and its macros, with the peer standing in for it on a bus and
// an X clipboard shared between processes.
#include "../export/Graphes.h"
#include "TransfertAvecPair.h"
#include "export/Sauvegarde.h"
#include "support/KurvanaPeer.h"

#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The order expected while the page choice stands on ItemNouveauFichier.
const QString Charge = QStringLiteral("CLIP|LOAD");
// The order expected once the page choice has moved on to ItemNouvellePage.
const QString Ajoute = QStringLiteral("CLIP|ADD");

// Adds to the peer and the windows a graph of two named curves at two wavelengths, small enough
// for the tests to compare its block line by line.
class Transfert : public TransfertAvecPair {
protected:
    void SetUp() override {
        TransfertAvecPair::SetUp();
        // GTEST_SKIP leaves the base SetUp alone, so without this return the rest would run with
        // no windows created.
        if (IsSkipped())
            return;
        // One value per curve at each wavelength: 500 with 0.8 and 0.4512 must come out as the
        // line "500\t0.8\t0.4512". Curve titles count from 1.
        graphe = Spectre(2, {{500, {0.8, 0.4512}}, {501, {0.7985, 0.45}}});
        graphe->Titre[1] = QStringLiteral("Essai 1");
        graphe->Titre[2] = QStringLiteral("Essai 2");
    }

    // Confirms the page dialog by calling its OK handler directly, without opening it. The comment
    // becomes the third line of the block, and name, unit and value its last three; "25,5" keeps
    // its comma.
    void DefinitConstante() {
        ConstanteDlg->NomConstEdit->setText(QStringLiteral("T"));
        ConstanteDlg->UniteConstEdit->setText(QStringLiteral("°C"));
        ConstanteDlg->SignifConstEdit->setText(QStringLiteral("température"));
        ConstanteDlg->ValeurConstEdit->setText(QStringLiteral("25,5"));
        ConstanteDlg->EditComm->setText(QStringLiteral("le commentaire"));
        ConstanteDlg->OKBtnClick();
    }

    // A missing key gives an empty string, so the comparison in the test fails instead of the
    // lookup.
    static QString Ordre(const QJsonObject& o) {
        return o.value(QStringLiteral("order")).toString();
    }
    static QString Texte(const QJsonObject& o) {
        return o.value(QStringLiteral("text")).toString();
    }
    static QString PressePapiers() { return QGuiApplication::clipboard()->text(); }

    std::unique_ptr<Tgraphe> graphe;
};

// The peer is not started beforehand, so the first transfer has to launch it and the second has to
// find it running.
TEST_F(Transfert, PremierTransfertLanceKurvanaUneFoisEtChargeLeSuivantAjoute) {
    DefinitConstante();
    EXPECT_TRUE(FormDDE->EnvoieDonneesSpectre(*graphe, true));
    // Fatal on failure, because the lines below index the list of orders.
    ASSERT_TRUE(peer.WaitForOrders(1));
    EXPECT_EQ(Ordre(peer.Orders()[0]), Charge);
    // The accepted load moves the page choice on, which is what turns the second transfer into an
    // ADD.
    EXPECT_EQ(ConstanteDlg->NewPageCBItemIndex(), TConstanteDlg::ItemNouvellePage);

    const QString texte = Texte(peer.Orders()[0]);
    ASSERT_TRUE(texte.endsWith(QStringLiteral("\r\n")));
    // Without the chop, the final line end would give a thirteenth, empty element.
    const QStringList lignes = texte.chopped(2).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lignes.size(), 12);
    EXPECT_EQ(lignes[0], QCoreApplication::applicationFilePath());
    // The date and time vary from run to run, so this line is checked by its form alone.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Spectre  \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
            .match(lignes[1])
            .hasMatch())
        << lignes[1].toStdString();
    // After the comment come the rows of names, units and meanings, the curve titles serving as
    // meanings; then one row per wavelength, an empty line and the constant.
    const QStringList suite = {QStringLiteral("le commentaire"),
                               QChar(136) + QStringLiteral("\tA1\tA2"),
                               QStringLiteral("nm\t\t"),
                               QStringLiteral("Longueur d'onde\tEssai 1\tEssai 2"),
                               QStringLiteral("500\t0.8\t0.4512"),
                               QStringLiteral("501\t0.7985\t0.45"),
                               QString(),
                               QStringLiteral("T"),
                               QStringLiteral("°C"),
                               QStringLiteral("25,5")};
    EXPECT_EQ(lignes.mid(2), suite);

    FormDDE->EnvoieDonneesSpectre(*graphe, true);
    ASSERT_TRUE(peer.WaitForOrders(2));
    EXPECT_EQ(Ordre(peer.Orders()[1]), Ajoute);
    const QStringList secondes = Texte(peer.Orders()[1]).split(QStringLiteral("\r\n"));
    // The first two lines are left out since the second holds the time, which may differ between
    // the two transfers.
    EXPECT_EQ(secondes.mid(2), texte.split(QStringLiteral("\r\n")).mid(2));
    EXPECT_EQ(peer.Starts(), 1);
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

TEST_F(Transfert, VersPressePapiersNeParleAAucunProgramme) {
    bool sauve = false;
    QWidget fenetre;
    // Works on the fixture's graph and on the local flag by address, so both must outlive it.
    TSauvegarde sauvegarde(&fenetre, SauvegardeSpectreAuto(graphe.get(), &sauve), temoin.Objet);
    sauvegarde.ClipM->trigger();
    EXPECT_TRUE(PressePapiers().contains(QStringLiteral("500\t0.8\t0.4512\r\n")));
    // A copy to the clipboard moves the page choice on as a transfer does, hence ADD as the first
    // order below.
    EXPECT_EQ(ConstanteDlg->NewPageCBItemIndex(), TConstanteDlg::ItemNouvellePage);
    EXPECT_TRUE(sauve);
    // The next transfer to the analysis program is the first order it ever gets.
    FormDDE->EnvoieDonneesSpectre(*graphe, true);
    ASSERT_TRUE(peer.WaitForOrders(1));
    // An order sent by the clipboard copy would be counted here too, giving 2; this avoids waiting
    // for something that must not come.
    EXPECT_EQ(peer.Orders().size(), 1);
    EXPECT_EQ(Ordre(peer.Orders()[0]), Ajoute);
    EXPECT_EQ(peer.Starts(), 1);
}

// "Sauver" with "vers Kurvana": the page dialog first, then the order; the first click loads a
// new file, the next one adds a page to it.
TEST_F(Transfert, SauverVersKurvanaApresOkChargePuisAjoutePage) {
    // The analysis program already runs: the fixed wait for one the program starts itself (see
    // PremierTransfert) is no part of this, and a loaded machine may start the peer slower.
    ASSERT_TRUE(peer.Start());
    bool sauve = false;
    QWidget fenetre;
    TSauvegarde sauvegarde(&fenetre, SauvegardeSpectreAuto(graphe.get(), &sauve), temoin.Objet);
    ASSERT_TRUE(sauvegarde.KurvanaM->isChecked());
    const QString attendus[] = {Charge, Ajoute};
    for (int i = 0; i < 2; ++i) {
        // Queued before the click, because the click does not return until the dialog is
        // confirmed; the timer fires while the dialog is open.
        QTimer::singleShot(0, ConstanteDlg->OKBtn, &QPushButton::click);
        sauvegarde.SaveBtn->click();
        // The count runs over the whole test, so the second pass waits for 2.
        ASSERT_TRUE(peer.WaitForOrders(i + 1));
        EXPECT_EQ(Ordre(peer.Orders()[i]), attendus[i]);
        EXPECT_TRUE(Texte(peer.Orders()[i]).contains(QStringLiteral("\r\n501\t0.7985\t0.45\r\n")))
            << Texte(peer.Orders()[i]).toStdString();
        // The flag is not reset between passes: the first shows that it gets set, the second that
        // it stays so.
        EXPECT_TRUE(sauve);
        EXPECT_EQ(ConstanteDlg->NewPageCBItemIndex(), TConstanteDlg::ItemNouvellePage);
    }
    EXPECT_EQ(peer.Starts(), 1);
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

// A refused order is still recorded by the peer, with "accepted" false, so the test can tell a
// refusal from an order never sent.
TEST_F(Transfert, OrdreRefuseLeDitEtGardeNouveauFichier) {
    ASSERT_TRUE(peer.Start({QStringLiteral("--refuse")}));
    EXPECT_FALSE(FormDDE->EnvoieDonneesSpectre(*graphe, true));
    EXPECT_EQ(temoin.Messages, QStringList{QStringLiteral("Transfert non exécuté")});
    // The page choice must not move on, or the next attempt would add a page to a file that was
    // never loaded.
    EXPECT_EQ(ConstanteDlg->NewPageCBItemIndex(), TConstanteDlg::ItemNouveauFichier);
    ASSERT_EQ(peer.Orders().size(), 1);
    EXPECT_EQ(Ordre(peer.Orders()[0]), Charge);
    EXPECT_FALSE(peer.Orders()[0].value(QStringLiteral("accepted")).toBool());
    EXPECT_EQ(peer.Starts(), 1); // running: not started again
}

TEST_F(Transfert, KurvanaIntrouvableLeDitEtLaisseLesDonneesAuPressePapiers) {
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kurvana"),
              QStringLiteral("Kurvana"))
        .setValue(QStringLiteral("Path"), QStringLiteral("/nonexistent/kurvana"));
    CreeFormDDE();
    FormDDE->EnvoieDonneesSpectre(*graphe, true);
    EXPECT_EQ(temoin.Messages,
              QStringList{QStringLiteral("Impossible de lancer Kurvana\nLes données sont déjà dans "
                                         "le presse-papiers : collez-les dans Kurvana ou dans un "
                                         "tableur.")});
    EXPECT_TRUE(PressePapiers().contains(QStringLiteral("501\t0.7985\t0.45\r\n")));
    EXPECT_EQ(ConstanteDlg->NewPageCBItemIndex(), TConstanteDlg::ItemNouveauFichier);
}

// One macro sent over the bus, with the effects expected in the program.
struct CasMacroBus {
    const char* texte;
    // The reply as text: "true" when the macro is accepted, "false" when refused.
    const char* reponse;
    // The message expected by the witness; an empty string stands for no message at all.
    const char* message;
    // The expected state of FormMain->AppelKurvana afterwards; GETDATA sets it.
    bool appelKurvana;
};

class MacroParLeBus : public Transfert, public ::testing::WithParamInterface<CasMacroBus> {};

TEST_P(MacroParLeBus, LeProgrammeRepondSurSonNomDeService) {
    FormMain->show();
    const CasMacroBus& cas = GetParam();
    EXPECT_EQ(KurvanaPeer::SendMacro(QString::fromUtf8(cas.texte), TFormDDE::NomServiceDde()),
              QString::fromLatin1(cas.reponse));
    const QStringList attendus =
        *cas.message ? QStringList{QString::fromUtf8(cas.message)} : QStringList{};
    EXPECT_EQ(temoin.Messages, attendus);
    EXPECT_EQ(FormMain->AppelKurvana, cas.appelKurvana);
}

// "focus(x)" shows that lower case is accepted. Two macros in one message are refused as a whole:
// the GETDATA on the second line leaves the flag false.
INSTANTIATE_TEST_SUITE_P(
    Macros, MacroParLeBus,
    ::testing::Values(CasMacroBus{"CONFIG|LOAD(abc)", "true", "", false},
                      CasMacroBus{"GETDATA()", "true", "", true},
                      CasMacroBus{"focus(x)", "true", "", false},
                      CasMacroBus{"FOO", "false", "Fonction inconnue : FOO", false},
                      CasMacroBus{"FOCUS\nGETDATA", "false", "Un message à la fois SVP", false}));

// A macro that arrives while a window waits for the instrument is answered at once, and its error
// box stays up without holding the wait.
TEST_F(Transfert, MacroPendantUneAttenteEstRepondueSansBloquerLAttente) {
    FormDDE->DonneInteractions(InteractionsReelles()); // the program's own message box
    QProcess macro;
    QEventLoop attente; // as a window waits for the instrument's reply
    QTimer garde;
    garde.setSingleShot(true);
    bool repondue = false;
    // Runs when the sending process has ended, that is, once it has its reply.
    QObject::connect(&macro, &QProcess::finished, &attente, [&] {
        repondue = true;
        attente.quit();
    });
    // If the error box held the wait in a loop of its own, quitting alone would not end it, so the
    // guard closes the box first. The test then fails below for want of an open box instead of
    // hanging.
    QObject::connect(&garde, &QTimer::timeout, &attente, [&] {
        if (QWidget* boite = QApplication::activeModalWidget())
            boite->close();
        attente.quit();
    });
    macro.start(KurvanaPeer::Program(), {QStringLiteral("--macro"), QStringLiteral("FOO"),
                                         QStringLiteral("--service"), TFormDDE::NomServiceDde()});
    garde.start(8000);
    attente.exec();
    EXPECT_TRUE(repondue);
    EXPECT_EQ(macro.readAllStandardOutput().trimmed(), QByteArray("false"));
    // The box must still be open here: the reply was given and the wait ended without anyone
    // closing it.
    auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(boite, nullptr);
    EXPECT_EQ(boite->text(), QStringLiteral("Fonction inconnue : FOO"));
    boite->close();
}

} // namespace
