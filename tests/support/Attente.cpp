#include "Attente.h"

#include <QEventLoop>
#include <QTimer>

namespace {

constexpr int RegardMs = 5; // how often the condition is looked at

} // namespace

bool WaitFor(const std::function<bool()>& condition, int limitMs) {
    if (condition())
        return true;
    QEventLoop boucle;
    QTimer regard;
    QObject::connect(&regard, &QTimer::timeout, &boucle, [&] {
        if (condition())
            boucle.quit();
    });
    QTimer::singleShot(limitMs, &boucle, &QEventLoop::quit);
    regard.start(RegardMs);
    boucle.exec();
    return condition();
}

void RunEventsFor(int ms) {
    WaitFor([] { return false; }, ms);
}
