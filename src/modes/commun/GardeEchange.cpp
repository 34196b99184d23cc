/*
 * Disables a set of controls for the length of an exchange and puts them back afterwards. Commence
 * and Termine count the nesting, and only the outermost pair acts; Lache drops the count to zero
 * at once. Each entry remembers the state wished for its control, which the event filter updates
 * while the control is held. applique_ marks the guard's own changes so that the filter ignores
 * them.
 */
#include "modes/commun/GardeEchange.h"

#include "link/Vexomain.h"

#include <QEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

TGardeEchange::TGardeEchange(QObject* parent) : QObject(parent) {}

void TGardeEchange::Tient(std::initializer_list<QWidget*> controles) {
    for (QWidget* w : controles) {
        controles_.append(TControle{w});
        w->installEventFilter(this);
    }
}

void TGardeEchange::Commence() {
    if (profondeur_++ > 0)
        return;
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

void TGardeEchange::Libere(QWidget* controle) {
    applique_ = true;
    for (TControle& c : controles_)
        if (c.tenu && c.controle == controle) {
            // No longer marked as held, the control is left alone by the filter and by Rend for
            // the rest of the exchange.
            c.tenu = false;
            c.controle->setEnabled(c.souhait);
        }
    applique_ = false;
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

void TGardeEchange::Termine() {
    // After Lache, a TEchange still in scope calls this at depth 0; without the test the count
    // would go negative.
    if (profondeur_ == 0)
        return;
    if (--profondeur_ == 0)
        Rend();
}

void TGardeEchange::Lache() {
    if (profondeur_ == 0)
        return;
    profondeur_ = 0;
    Rend();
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
    if (event->type() == QEvent::EnabledChange && !applique_ && profondeur_ > 0)
        for (TControle& c : controles_)
            if (c.tenu && c.controle == watched && c.controle->isEnabled()) {
                c.souhait = true;
                applique_ = true;
                c.controle->setEnabled(false);
                applique_ = false;
            }
    return QObject::eventFilter(watched, event);
}
