#pragma once

#include "support/VirtualInstrument.h"

#include <QObject>
#include <QTimer>
#include <functional>

// Runs `pendant` once, from the event loop, as soon as the instrument has received one more
// `commande` than now: what the user does while the window waits for that command's answer.
inline void QuandCommande(QObject* contexte, const VirtualInstrument& instrument,
                          const QString& commande, std::function<void()> pendant) {
    const qsizetype avant = instrument.commandNames().count(commande);
    auto* regard = new QTimer(contexte);
    QObject::connect(regard, &QTimer::timeout, contexte, [=, &instrument] {
        if (instrument.commandNames().count(commande) > avant) {
            regard->stop();
            regard->deleteLater();
            pendant();
        }
    });
    regard->start(5);
}

// The enabled state of each control, in order.
inline QList<bool> Actifs(const QList<QWidget*>& controles) {
    QList<bool> actifs;
    for (const QWidget* w : controles)
        actifs << w->isEnabled();
    return actifs;
}
