// A measurement window's place and size, kept in the settings file from one run to the next.
#include "modes/commun/PlaceFenetre.h"

#include "FenetresFixture.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace {

class PlaceFenetre : public FenetresTest {
protected:
    // A window as the program makes one: named, with its smallest size.
    static std::unique_ptr<QWidget> Fenetre() {
        auto fenetre = std::make_unique<QWidget>();
        fenetre->setObjectName("Essai");
        fenetre->setMinimumSize(300, 200);
        fenetre->resize(400, 300);
        return fenetre;
    }
};

TEST_F(PlaceFenetre, AWindowComesBackWhereAndAsLargeAsItWasLeft) {
    auto premiere = Fenetre();
    RestaurePlace(premiere.get()); // nothing stored yet: as made
    EXPECT_EQ(premiere->size(), QSize(400, 300));
    premiere->setGeometry(40, 50, 640, 480);
    EcritPlace(premiere.get());
    IniFile reglages;
    reglages.load(SettingsFile);
    EXPECT_FALSE(reglages.readString("Fenetres", "Essai", "").isEmpty());

    auto suivante = Fenetre();
    RestaurePlace(suivante.get());
    EXPECT_EQ(suivante->geometry(), QRect(40, 50, 640, 480));
}

TEST_F(PlaceFenetre, APlaceOffTheScreenComesBackOntoItAndASizeNeverGoesBelowTheSmallest) {
    auto ailleurs = Fenetre();
    ailleurs->setMinimumSize(0, 0);
    ailleurs->setGeometry(5000, 5000, 100, 80);
    EcritPlace(ailleurs.get());
    auto revenue = Fenetre();
    RestaurePlace(revenue.get());
    EXPECT_TRUE(QApplication::primaryScreen()->geometry().intersects(revenue->geometry()))
        << revenue->geometry().x() << "," << revenue->geometry().y();
    EXPECT_EQ(revenue->size(), QSize(300, 200));
}

} // namespace
