/*
 * Builds a window whose title shows the filter range read from Spectro, so Spectro must exist
 * first. Closing it accepts the event, then sets FormMain to mNone.
 */
#include "modes/Vexoauto.h"

#include "config/Vexocfg.h"
#include "link/Vexomain.h"

#include <QCloseEvent>

TSpectreForm* SpectreForm = nullptr;

TSpectreForm::TSpectreForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SpectreForm"));
    setWindowTitle(QStringLiteral("Tracé automatique de spectre avec Rivorid VexoPC (%1 à %2 nm)")
                       .arg(Spectro->LambdaFiltreIR)
                       .arg(Spectro->LambdaFiltreUV));
}

void TSpectreForm::closeEvent(QCloseEvent* event) {
    event->accept();
    FormMain->SetMode(mNone);
}
