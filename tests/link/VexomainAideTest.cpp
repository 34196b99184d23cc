// F1 and "Aide" on a desktop that has nothing to open the guide with: a box says so and where the
// guide is, so that the user can open it by hand.
#include "FenetrePrincipale.h"
#include "link/Vexomain.h"
#include "support/Clavier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// No opener of documents on the PATH, as on a machine without a web browser.
class SansNavigateur {
public:
    SansNavigateur() : chemin_(qgetenv("PATH")) { qputenv("PATH", vide_.path().toLocal8Bit()); }
    ~SansNavigateur() { qputenv("PATH", chemin_); }

private:
    QByteArray chemin_;
    QTemporaryDir vide_;
};

class AideSansNavigateur : public FenetrePrincipale {};

TEST_F(AideSansNavigateur, F1AndAideSayThatNothingCanOpenTheGuideAndWhereItIs) {
    QTemporaryDir prefixe;
    const QString guide = prefixe.filePath("share/vexopc/guide/index.html");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(guide).path()));
    QFile f(guide);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    CreeAvecInstrument();
    FormMain->ChercheAide(prefixe.filePath("bin/vexopc"));
    const QString message = "Aucun programme ne peut ouvrir le guide (pas de navigateur web).\n"
                            "Le guide est ici :\n" +
                            guide;
    const SansNavigateur sansNavigateur;
    FormMain->HelpBtn->click();
    EXPECT_EQ(temoin.Messages, QStringList{message});
    Touche(FormMain->StartBtn, Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(temoin.Messages, QStringList({message, message}));
}

} // namespace
