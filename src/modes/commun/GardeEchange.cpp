#include "modes/commun/GardeEchange.h"

#include "link/Echangeur.h"
#include "link/Vexomain.h"

#include <QEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

TGardeEchange::TGardeEchange(QObject* parent, TEchangeur* echanges) : QObject(parent) {
    if (!echanges && FormMain)
        echanges = FormMain->Echanges;
    if (echanges)
        connect(echanges, &TEchangeur::occupe, this, &TGardeEchange::Suit);
}

TGardeEchange::~TGardeEchange() {
    Rend();
}

void TGardeEchange::Tient(std::initializer_list<QWidget*> controles) {
    for (QWidget* w : controles) {
        controles_.append(TControle{w});
        w->installEventFilter(this);
    }
}

void TGardeEchange::Suit(bool occupe) {
    if (occupe == tenu_)
        return;
    tenu_ = occupe;
    if (!occupe) {
        Rend();
        return;
    }
    // The main window's mode buttons and its instrument list (Shift+F8 included) would take the
    // line or the mode from under the exchange.
    if (FormMain)
        for (QWidget* w : std::initializer_list<QWidget*>{
                 FormMain->ComBtn, FormMain->CinetiqueBtn, FormMain->SpectreAutoBtn,
                 FormMain->SpectreMinMaxBtn, FormMain->BeerBtn})
            if (w && std::none_of(controles_.cbegin(), controles_.cend(),
                                  [w](const TControle& c) { return c.controle == w; }))
                Tient({w});
    for (TControle& c : controles_)
        if (c.controle)
            Retient(c);
}

void TGardeEchange::Retient(TControle& c) {
    // WA_ForceDisabled tells whether the control itself was disabled. isEnabled() would also be
    // false under a disabled parent, and the control would then stay disabled after the exchange.
    c.souhait = !c.controle->testAttribute(Qt::WA_ForceDisabled);
    c.tenu = true;
    applique_ = true;
    c.controle->setEnabled(false);
    applique_ = false;
}

void TGardeEchange::Rend() {
    applique_ = true;
    for (TControle& c : controles_) {
        // The QPointer is null if the control was destroyed during the exchange.
        if (c.controle && c.tenu)
            c.controle->setEnabled(c.souhait);
        c.tenu = false;
    }
    applique_ = false;
}

// A control the window enables during the exchange is disabled again at once; the window's wish
// is kept for the end.
bool TGardeEchange::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !applique_ && tenu_)
        for (TControle& c : controles_)
            if (c.tenu && c.controle == watched && c.controle->isEnabled()) {
                c.souhait = true;
                applique_ = true;
                c.controle->setEnabled(false);
                applique_ = false;
            }
    return QObject::eventFilter(watched, event);
}
