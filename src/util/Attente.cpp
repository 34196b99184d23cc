#include "util/Attente.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {

constexpr int RegardMs = 5; // how often the condition is looked at

} // namespace

bool Attend(const std::function<bool()>& condition, int limiteMs) {
    if (condition())
        return true;
    QEventLoop boucle;
    QTimer regard;
    QObject::connect(&regard, &QTimer::timeout, &boucle, [&] {
        if (condition())
            boucle.quit();
    });
    QTimer::singleShot(limiteMs, &boucle, &QEventLoop::quit);
    regard.start(RegardMs);
    boucle.exec();
    return condition();
}

bool AttendEvenements(const std::function<bool()>& condition, QDeadlineTimer fin) {
    // Nothing but the end may come: this timer's own event wakes the sleep then. A timer that
    // fires a little early is started again for the rest.
    QTimer reveil;
    reveil.setSingleShot(true);
    reveil.setTimerType(Qt::PreciseTimer);
    while (!condition()) {
        if (fin.hasExpired())
            return false;
        if (!fin.isForever() && !reveil.isActive())
            reveil.start(
                int(std::min<qint64>(fin.remainingTime(), std::numeric_limits<int>::max())));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
