// The ports of a real PC: each says which device it is, the group follows the ports plugged in and
// pulled out while the start page is shown, a port that will not open says why and what to do, and
// the port open is the program's only until it lets go.
#include "FenetrePrincipale.h"
#include "config/Vexocfg.h"
#include "link/Vexomain.h"
#include "platform/AutreProgramme.h"
#include "platform/ComPort.h"
#include "platform/PortAccess.h"
#include "util/Talutil.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;
constexpr quint32 ComAdaptateur = 20;

QStringList Items() {
    QStringList textes;
    for (QAbstractButton* b : FormMain->ComportsItems->buttons())
        textes << b->text();
    return textes;
}

QString Choisi() {
    QAbstractButton* b = FormMain->ComportsItems->checkedButton();
    return b ? b->text() : QString();
}

QAbstractButton* Item(const QString& texte) {
    for (QAbstractButton* b : FormMain->ComportsItems->buttons())
        if (b->text() == texte)
            return b;
    return nullptr;
}

// The start page after a refusal: nothing is looked for.
void AttendAttente() {
    EXPECT_EQ(FormMain->LabelWait->text(), "");
    EXPECT_TRUE(FormMain->StartBtn->isVisibleTo(FormMain));
    EXPECT_FALSE(FormMain->Timer->isActive());
    EXPECT_FALSE(FormMain->VoieSerie->IsOpen());
}

QString Occupee(const QString& debut) {
    return "Problème voie série COM50\nVoie occupée : " + debut +
           " ; fermez ce programme ou choisissez une autre voie.";
}

// The pseudo-terminal a link leads to.
QString Pty(const QString& lien) {
    return QFileInfo(lien).canonicalFilePath();
}

bool FlockLibre(const QString& peripherique) {
    const int fd =
        ::open(QFile::encodeName(peripherique).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    const bool libre = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return libre;
}

} // namespace

using Voies = FenetrePrincipale;

TEST_F(Voies, APortAnotherProgramHoldsIsBusyAndTheLineSaysWhichProgram) {
    struct Cas {
        const char* nom;
        int prise;
        bool avecVerrou;
        bool sansSysAdmin;
        QString texte; // after the program's name and PID
    };
    const Cas cas[] = {
        {"minicom", AutreProgramme::FichierVerrou, true, false, " la tient (verrou %1)"},
        {"picocom", AutreProgramme::Flock, false, false, " la verrouille"},
        {"cu", AutreProgramme::Exclusif, false, true, " l'a ouverte en usage exclusif"},
    };
    for (const Cas& c : cas) {
        CreeAvecInstrument();
        const QString verrou = SerialLockFiles(instrument->device()).front();
        AutreProgramme autre(c.nom, instrument->device(), c.prise,
                             c.avecVerrou ? verrou : QString());
        ASSERT_TRUE(autre.Pret()) << c.nom;
        temoin.Messages.clear();
        if (c.sansSysAdmin) {
            const SansCapacites utilisateur({CAP_SYS_ADMIN});
            FormMain->StartBtn->click();
        } else {
            FormMain->StartBtn->click();
        }
        const QString qui = QStringLiteral("%1 (PID %2)").arg(c.nom).arg(autre.Pid());
        const QString comment = c.avecVerrou ? c.texte.arg(verrou) : c.texte;
        EXPECT_EQ(temoin.Messages, QStringList({Occupee(qui + comment)}));
        AttendAttente();
        // Once the other program has let go, the port opens.
        autre.Termine();
        temoin.Messages.clear();
        FormMain->StartBtn->click();
        EXPECT_TRUE(temoin.Messages.isEmpty()) << c.nom;
        EXPECT_TRUE(FormMain->VoieSerie->IsOpen()) << c.nom;
        delete FormMain;
        FormMain = nullptr;
    }
}

TEST_F(Voies, AUserOutsideThePortsGroupIsToldTheCommandThatPutsHimIn) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving the device to another user needs root";
    CreeAvecInstrument();
    const QByteArray peripherique = QFile::encodeName(instrument->device());
    ASSERT_EQ(::chown(peripherique.constData(), Nobody, ::getgrnam("dialout")->gr_gid), 0);
    ASSERT_EQ(::chmod(peripherique.constData(), 0660), 0);
    {
        const SansCapacites utilisateur({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH});
        FormMain->StartBtn->click();
    }
    EXPECT_EQ(temoin.Messages,
              QStringList({"Problème voie série COM50\nAccès refusé à " + instrument->device() +
                           " : ajoutez-vous au groupe dialout avec « sudo usermod -aG dialout "
                           "$USER », puis fermez la session et rouvrez-la (l'ajout ne vaut qu'à "
                           "la connexion suivante)."}));
    AttendAttente();
}

TEST_F(Voies, AnAdapterPulledOutAfterTheListWasMadeIsSaidToBeGone) {
    CreeAvecInstrument();
    ASSERT_EQ(Items(), QStringList({"COM50"}));
    const QString peripherique = instrument->device();
    instrument->raccroche();
    FormMain->DirectBtn->click();
    EXPECT_EQ(temoin.Messages,
              QStringList({"Problème voie série sur COM50\nVoie absente : " + peripherique +
                           " n'existe pas ou plus (adaptateur débranché ?) ; rebranchez-le, sa "
                           "voie reviendra dans « Voie série »."}));
    EXPECT_FALSE(FormMain->SpectroPret);
}

TEST_F(Voies, EachPortTellsItsDeviceInItsHint) {
    instrument = std::make_unique<PtyPeer>();
    const QString lien = DataFolder + "adaptateur";
    ASSERT_TRUE(QFile::link(instrument->device(), lien));
    EcritReglages({{ComAdaptateur, lien}, {ComInstrument, instrument->device()}}, ComInstrument);
    CreeFenetre();
    QFile::remove(lien);
    const struct {
        QString item;
        QString indice;
    } cas[] = {{"COM20", lien + " (" + Pty(instrument->device()) + ")"},
               {"COM50", instrument->device() + " (" + Pty(instrument->device()) + ")"}};
    ASSERT_EQ(Items(), QStringList({"COM20", "COM50"}));
    for (const auto& c : cas) {
        EXPECT_EQ(Item(c.item)->toolTip(), c.indice);
        EXPECT_EQ(Item(c.item)->accessibleDescription(), c.indice);
    }
}

TEST_F(Voies, WhileTheStartPageIsShownTheGroupFollowsThePortsPluggedInAndPulledOut) {
    instrument = std::make_unique<PtyPeer>();
    PtyPeer adaptateur;
    const QString lien = DataFolder + "usb0";
    QFile::remove(lien);
    EcritReglages({{ComAdaptateur, lien}, {ComInstrument, instrument->device()}}, ComInstrument);
    CreeFenetre();
    EXPECT_TRUE(FormMain->VeillePorts->isActive());
    EXPECT_EQ(FormMain->VeillePorts->interval(), 1000);
    FormMain->VeillePorts->setInterval(10); // the test need not wait a second each time
    ASSERT_EQ(Items(), QStringList({"COM50"}));

    // Plugged in: listed, the selection stays.
    ASSERT_TRUE(QFile::link(adaptateur.device(), lien));
    ASSERT_TRUE(Attend([] { return Items() == QStringList({"COM20", "COM50"}); }));
    EXPECT_EQ(Choisi(), "COM50");
    EXPECT_EQ(Item("COM20")->toolTip(), lien + " (" + Pty(adaptateur.device()) + ")");

    // Chosen, then pulled out: no port is selected, and starting says the port is gone.
    Item("COM20")->click();
    QFile::remove(lien);
    ASSERT_TRUE(Attend([] { return Items() == QStringList({"COM50"}); }));
    EXPECT_EQ(Choisi(), "");
    FormMain->StartBtn->click();
    EXPECT_EQ(temoin.Messages, QStringList({"Problème voie série COM20\nVoie absente : " + lien +
                                            " n'existe pas ou plus (adaptateur débranché ?) ; "
                                            "rebranchez-le, sa voie reviendra dans « Voie "
                                            "série »."}));

    // Plugged in again: the port chosen is chosen again.
    ASSERT_TRUE(QFile::link(adaptateur.device(), lien));
    ASSERT_TRUE(Attend([] { return Choisi() == "COM20"; }));
    EXPECT_EQ(FormMain->VoieSerie->ComNumber(), ComAdaptateur);
    EXPECT_EQ(Spectro->ComNumber, ComAdaptateur);

    // The mode page does not look.
    Item("COM50")->click();
    FormMain->DirectBtn->click();
    ASSERT_TRUE(PagePret());
    EXPECT_FALSE(FormMain->VeillePorts->isActive());
    QFile::remove(lien);
}

TEST_F(Voies, OnAPcWithoutPortsTheFirstAdapterPluggedInIsThePort) {
    instrument = std::make_unique<PtyPeer>();
    const QString lien = DataFolder + "usb0";
    QFile::remove(lien);
    EcritReglages({{ComAdaptateur, lien}}, 1);
    CreeFenetre();
    ASSERT_EQ(FormMain->VoieSerie->ComNumber(), 0u);
    FormMain->VeillePorts->setInterval(10);
    ASSERT_TRUE(QFile::link(instrument->device(), lien));
    ASSERT_TRUE(Attend([] { return Choisi() == "COM20"; }));
    FormMain->StartBtn->click();
    EXPECT_TRUE(temoin.Messages.isEmpty());
    EXPECT_EQ(Choisi(), "COM20");
    EXPECT_TRUE(FormMain->VoieSerie->IsOpen());
    EXPECT_EQ(FormMain->VoieSerie->ComNumber(), ComAdaptateur);
    QFile::remove(lien);
}

TEST_F(Voies, ThePolledPortPulledOutEndsThePoll) {
    instrument = std::make_unique<PtyPeer>();
    const QString lien = DataFolder + "usb0";
    ASSERT_TRUE(QFile::link(instrument->device(), lien));
    EcritReglages({{ComAdaptateur, lien}}, ComAdaptateur);
    CreeFenetre();
    FormMain->VeillePorts->setInterval(10);
    FormMain->StartBtn->click();
    ASSERT_TRUE(FormMain->VoieSerie->IsOpen());
    QFile::remove(lien);
    ASSERT_TRUE(Attend([] { return FormMain->StartBtn->isVisibleTo(FormMain); }));
    EXPECT_EQ(FormMain->LabelWait->text(), "Liaison interrompue sur COM20");
    EXPECT_FALSE(FormMain->VoieSerie->IsOpen());
    EXPECT_FALSE(FormMain->Timer->isActive());
    EXPECT_TRUE(Items().isEmpty());
}

TEST_F(Voies, ThePortIsLetGoWhenTheWindowCloses) {
    CreeAvecInstrument();
    FormMain->StartBtn->click();
    ASSERT_TRUE(FormMain->VoieSerie->IsOpen());
    const QString verrou = SerialLockFiles(instrument->device()).front();
    EXPECT_TRUE(QFile::exists(verrou));
    EXPECT_FALSE(FlockLibre(instrument->device()));
    FormMain->close();
    EXPECT_FALSE(QFile::exists(verrou));
    EXPECT_TRUE(FlockLibre(instrument->device()));
}
