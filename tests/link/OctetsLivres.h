#pragma once

#include "platform/ComPort.h"

#include <QtGlobal>

// Counts the bytes the port hands to its data-available handler (the exchange engine), so that a
// test on a manual clock moves it on only once the instrument's bytes are in.
struct OctetsLivres {
    qsizetype total = 0;

    void Branche(ComPort& port) {
        port.OnTriggerAvail = [this, suivant = port.OnTriggerAvail](ComPort* cp, quint16 n) {
            total += cp->InBuffUsed();
            if (suivant)
                suivant(cp, n);
        };
    }
};
