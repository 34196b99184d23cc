#include "Attente.h"

#include <QEventLoop>
#include <QTimer>

namespace {

constexpr int PollMs = 5; // how often the condition is looked at

} // namespace

bool WaitFor(const std::function<bool()>& condition, int limitMs) {
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(PollMs);
    limit.start(limitMs);
    loop.exec();
    return condition();
}

void RunEventsFor(int ms) {
    WaitFor([] { return false; }, ms);
}
