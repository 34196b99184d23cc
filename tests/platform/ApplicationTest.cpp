/*
 * Throws from one timer's handler and checks that the message is reported and a later timer still
 * runs.
 */
#include "platform/Application.h"

#include "support/Temoin.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(Application, ExceptionFromAHandlerIsReportedAndTheLoopGoesOn) {
    Temoin temoin;
    Application::Instance()->DonneInteractions(temoin.Objet);
    bool laterRan = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("Valeur non initialisée"); });
    QTimer::singleShot(10, [&] {
        laterRan = true;
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    // The instance is shared: it must not keep `temoin.Objet` once this test ends.
    Application::Instance()->DonneInteractions(InteractionsReelles());
    EXPECT_TRUE(laterRan);
    EXPECT_EQ(temoin.Messages, QStringList{"Valeur non initialisée"});
}
