// The tests' wait for what changes outside the thread's events: another thread, a file, a process.
#include "support/Attente.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A condition that no event of the thread changes is still seen once it holds, and the thread's
// events run meanwhile.
TEST(WaitFor, EndsOnceAConditionChangedElsewhereHoldsAndRunsTheEventsMeanwhile) {
    std::atomic<bool> fait = false;
    bool evenement = false;
    QTimer::singleShot(0, [&] { evenement = true; });
    std::thread autre([&] {
        std::this_thread::sleep_for(20ms);
        fait = true;
    });
    EXPECT_TRUE(WaitFor([&] { return fait.load(); }, 10000));
    autre.join();
    EXPECT_TRUE(evenement);
}

TEST(WaitFor, ReturnsFalseAtItsLimit) {
    EXPECT_FALSE(WaitFor([] { return false; }, 50));
}

TEST(WaitFor, AConditionAlreadyHeldRunsNoEvent) {
    bool couru = false;
    QTimer::singleShot(0, [&] { couru = true; });
    EXPECT_TRUE(WaitFor([] { return true; }, 1000));
    EXPECT_FALSE(couru);
    QCoreApplication::processEvents();
    EXPECT_TRUE(couru);
}

} // namespace
