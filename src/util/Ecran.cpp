/*
 * Subtracts the window's own centre from the work area's; without a primary screen nothing moves.
 */
#include "util/Ecran.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreSurEcran(QWidget* fenetre) {
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        fenetre->move(ecran->availableGeometry().center() - fenetre->rect().center());
}
