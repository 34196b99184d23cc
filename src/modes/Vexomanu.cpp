/*
 * Titles the window once at construction; closing it accepts the event first, then sets FormMain,
 * which must exist by then, to mNone.
 */
#include "modes/Vexomanu.h"

#include "link/Vexomain.h"

#include <QCloseEvent>

TSpectreManuel* SpectreManuel = nullptr;

TSpectreManuel::TSpectreManuel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SpectreManuel"));
    setWindowTitle(QStringLiteral("Tracé de spectre avec le Rivorid V.exoPC"));
}

void TSpectreManuel::closeEvent(QCloseEvent* event) {
    event->accept();
    FormMain->SetMode(mNone);
}
