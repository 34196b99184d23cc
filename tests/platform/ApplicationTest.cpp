#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

#include "platform/Application.h"

namespace {
QStringList reports;
void Collect(const QString& message) { reports << message; }
} // namespace

TEST(Application, ExceptionFromAHandlerIsReportedAndTheLoopGoesOn) {
    reports.clear();
    Application::SetReporter(&Collect);
    bool laterRan = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("Valeur non initialisée"); });
    QTimer::singleShot(10, [&] {
        laterRan = true;
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    Application::SetReporter(nullptr);
    EXPECT_TRUE(laterRan);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.front(), QString("Valeur non initialisée"));
}
