// The line back in step after an exchange was given up: the rest of its reply taken off the line
// before the next command goes out.
#include "link/Vexomain.h"
#include "platform/ComPort.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

// A reply of unknown length has ended once the line has been quiet this long: far more than the
// gap between two bytes of a reply at the slowest line speed of the catalogue.
constexpr int CalmeMs = 100;
// A reply of known length still owed is waited for no longer than this silence: a silent
// instrument never holds a new command back for more than about a second.
constexpr int SilenceMaxMs = 1000;
// Bytes that keep coming are taken off for no longer than this: the longest reply, a scan block
// of 569 bytes, lasts 1.2 s at 4800 bauds.
constexpr int VidangeMaxMs = 2000;

} // namespace

void TFormMain::ReponseAbandonnee(qint32 octetsDus) {
    ++abandons_;
    if (octetsDus == 0)
        return;
    // Two replies given up one after the other: the line is in step once both have passed.
    if (!horsPhase_ || (octetsDus_ > 0 && octetsDus > 0))
        octetsDus_ = horsPhase_ ? octetsDus_ + octetsDus : octetsDus;
    else
        octetsDus_ = -1;
    horsPhase_ = true;
}

bool TFormMain::RemetEnPhase() {
    enRetard_ = 0;
    if (!horsPhase_)
        return true;
    horsPhase_ = false;
    const qint32 dus = octetsDus_;
    const quint32 abandons = abandons_;
    octetsDus_ = 0;
    ComPort* port = VoieSerie;
    if (!port->IsOpen())
        return true;

    QEventLoop boucle;
    QTimer silence;
    silence.setSingleShot(true);
    connect(&silence, &QTimer::timeout, &boucle, &QEventLoop::quit);
    QElapsedTimer depuis;
    depuis.start();
    qint32 recus = 0;
    const auto avant = port->OnTriggerAvail;
    const auto declencheurs = port->OnTriggerData;
    const auto vide = [&](ComPort* CP, quint16) {
        while (CP->CharReady()) {
            CP->GetChar();
            ++recus;
        }
        if ((dus > 0 && recus >= dus) || depuis.elapsed() >= VidangeMaxMs)
            boucle.quit();
        else
            silence.start(dus > 0 ? SilenceMaxMs : CalmeMs);
    };
    // No trigger of the window in use fires on the old reply.
    port->OnTriggerData = [](ComPort*, quint16) {};
    port->OnTriggerAvail = vide;
    QEventLoop* const precedente = attente_;
    attente_ = &boucle;
    vide(port, 0);
    if (!(dus > 0 && recus >= dus))
        boucle.exec();
    attente_ = precedente;
    enRetard_ = dus > recus ? dus - recus : 0;
    // Closing the window meanwhile gave the line to the main window: its handlers stay.
    const bool garde = port->OnTriggerAvail.target<decltype(vide)>() != nullptr;
    if (garde) {
        port->OnTriggerAvail = avant;
        port->OnTriggerData = declencheurs;
    }
    port->FlushInBuffer();
    return garde && port->IsOpen() && !abandon_ && abandons_ == abandons;
}
