/*
 * Titles the Beer-Lambert window; closing it accepts the event and then sets FormMain, which must
 * exist by then, to mNone.
 */
#include "modes/Vexobeer.h"

#include "link/Vexomain.h"

#include <QCloseEvent>

TBeerForm* BeerForm = nullptr;

TBeerForm::TBeerForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BeerForm"));
    setWindowTitle(QStringLiteral("Loi de Beer-Lambert avec Rivorid V.exoPC"));
}

void TBeerForm::closeEvent(QCloseEvent* event) {
    event->accept();
    FormMain->SetMode(mNone);
}
