#pragma once

#include "link/Vexomain.h"
#include "support/Attente.h"

#include <functional>

// A request of the main window, its outcome waited for in the event loop (as long as WaitFor
// allows); a request that never ended gives a LiaisonCoupee outcome with the reason "sans fin".
inline TResultat
AttendResultat(const std::function<TEchangeur::TTicket(TFormMain::TSuite)>& demande) {
    TResultat resultat;
    bool fini = false;
    demande([&](const TResultat& r) {
        resultat = r;
        fini = true;
    });
    if (!WaitFor([&] { return fini; })) {
        resultat.echec = TEchecCommande::LiaisonCoupee;
        resultat.raison = "sans fin";
    }
    return resultat;
}

// FormMain->GetAbsorbance's value, not-a-number when the reading failed.
inline double LitAbsorbance() {
    return AttendResultat(
               [](TFormMain::TSuite fin) { return FormMain->GetAbsorbance(std::move(fin)); })
        .valeur;
}

// FormMain->setZero: whether the blank was measured.
inline bool FaitZero() {
    return AttendResultat([](TFormMain::TSuite fin) { return FormMain->setZero(std::move(fin)); })
        .Reussi();
}
