// The wait that sleeps between the thread's events.
#include "util/Attente.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// An event posted from another thread (as the window system posts the user's input) and a timer
// each end the wait that looks for what they did.
TEST(AttendEvenements, EndsOnTheEventThatMakesItsConditionHold) {
    QObject cible;
    bool recu = false;
    std::thread autre([&] {
        std::this_thread::sleep_for(20ms);
        QMetaObject::invokeMethod(
            &cible, [&] { recu = true; }, Qt::QueuedConnection);
    });
    EXPECT_TRUE(AttendEvenements([&] { return recu; }, QDeadlineTimer(10000)));
    autre.join();

    bool echu = false;
    QTimer::singleShot(30, [&] { echu = true; });
    EXPECT_TRUE(AttendEvenements([&] { return echu; }, QDeadlineTimer(10000)));
}

// With nothing happening it sleeps to its end, looking at the condition on waking only.
TEST(AttendEvenements, ReturnsFalseAtItsEndWithoutLookingInBetween) {
    int regards = 0;
    EXPECT_FALSE(AttendEvenements(
        [&] {
            ++regards;
            return false;
        },
        QDeadlineTimer(200)));
    EXPECT_LE(regards, 3);
}

TEST(AttendEvenements, AConditionAlreadyHeldRunsNoEvent) {
    bool couru = false;
    QTimer::singleShot(0, [&] { couru = true; });
    EXPECT_TRUE(AttendEvenements([] { return true; }, QDeadlineTimer(1000)));
    EXPECT_FALSE(couru);
    QCoreApplication::processEvents();
    EXPECT_TRUE(couru);
}

} // namespace
