/*
 * Gives the dialog its object name and French title; the global pointer starts null and the
 * constructor does not set it.
 */
#include "modes/ModeBeer.h"

TModeBeerDlg* ModeBeerDlg = nullptr;

TModeBeerDlg::TModeBeerDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ModeBeerDlg"));
    setWindowTitle(QStringLiteral("Utilisation de la loi de Beer-Lambert"));
}
