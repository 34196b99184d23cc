/*
 * Finds the corner among the grid's child buttons, searched recursively, and names each.
 */
#include "util/Grilles.h"

#include <QAbstractButton>
#include <QTableView>

void NommeCoin(QTableView* grille) {
    for (QAbstractButton* coin : grille->findChildren<QAbstractButton*>())
        coin->setAccessibleName(QStringLiteral("Tout sélectionner"));
}
