/*
 * Reads widgets through Qt's accessible interfaces, as a screen reader would, and lists where a
 * window's spoken texts fall short. The single-widget readers return an empty string when no
 * interface exists, so the list builders need no null checks and report such a widget as saying
 * nothing. An empty list means that nothing was found wrong.
 */
#include "support/Accessibilite.h"

#include "platform/HintWatcher.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Tells whether a widget counts as a control of its own.
bool ControleUtilisateur(const QWidget* w) {
    // The edit box inside a spin box or a list is part of that control.
    if (qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) ||
        qobject_cast<const QComboBox*>(w->parentWidget()))
        return false;
    // Reached only once the parent has been ruled out, since the inner edit of a spin box is
    // itself a QLineEdit and would otherwise be reported separately.
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

} // namespace

QString NomAccessible(QWidget* controle) {
    // Qt keeps ownership of the interface, so it must not be deleted here. A null widget gives a
    // null interface, hence an empty name.
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(controle);
    return interface ? interface->text(QAccessible::Name) : QString();
}

QString DescriptionAccessible(QWidget* controle) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(controle);
    return interface ? interface->text(QAccessible::Description) : QString();
}

QString ValeurAccessible(QWidget* controle) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(controle);
    return interface ? interface->text(QAccessible::Value) : QString();
}

QString CelluleAccessible(QWidget* grille, int ligne, int colonne) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(grille);
    // Each step can yield null: no interface, a widget that is not a table, or no such cell. All
    // of these read as an empty string, the same as an empty cell.
    QAccessibleTableInterface* table = interface ? interface->tableInterface() : nullptr;
    QAccessibleInterface* cellule = table ? table->cellAt(ligne, colonne) : nullptr;
    return cellule ? cellule->text(QAccessible::Name) : QString();
}

QStringList TextesCaches(QWidget* fenetre) {
    QStringList caches;
    // isVisibleTo() ignores whether the window itself is on screen, so the check also works on a
    // window not yet shown; labels hidden within it are skipped.
    for (QLabel* libelle : fenetre->findChildren<QLabel*>())
        if (libelle->isVisibleTo(fenetre) && !libelle->text().isEmpty() &&
            NomAccessible(libelle) != libelle->text())
            caches << libelle->text() + QStringLiteral(" <- ") + NomAccessible(libelle);
    return caches;
}

QStringList IndicesNonDits(QWidget* fenetre) {
    QStringList nonDits;
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        // A widget without the property gives an empty string here. Hidden widgets are examined
        // too, unlike in TextesCaches().
        const QString indice = HintWatcher::longHint(w->property("hint").toString());
        if (!indice.isEmpty() && !w->inherits("TPaintBox") && DescriptionAccessible(w) != indice)
            nonDits << indice + QStringLiteral(" <- ") + DescriptionAccessible(w);
    }
    return nonDits;
}

QStringList ControlesSansNom(QWidget* fenetre) {
    QStringList sansNom;
    // Hidden controls count as well, and a name made only of spaces is treated as missing. The
    // position is relative to the window, which helps to find a control that has no name to quote.
    for (QWidget* w : fenetre->findChildren<QWidget*>())
        if (ControleUtilisateur(w) && NomAccessible(w).trimmed().isEmpty())
            sansNom << QStringLiteral("%1 at (%2, %3)")
                           .arg(QString::fromLatin1(w->metaObject()->className()))
                           .arg(w->mapTo(fenetre, QPoint(0, 0)).x())
                           .arg(w->mapTo(fenetre, QPoint(0, 0)).y());
    return sansNom;
}

QStringList NomsDifferents(std::initializer_list<std::pair<QWidget*, const char*>> attendus) {
    QStringList differents;
    // Expected names are decoded as UTF-8 so that accented letters compare correctly. A null
    // control is listed with nothing after the arrow, unless the expected name is empty too.
    for (const auto& [controle, nom] : attendus)
        if (NomAccessible(controle) != QString::fromUtf8(nom))
            differents << QString::fromUtf8(nom) + QStringLiteral(" <- ") + NomAccessible(controle);
    return differents;
}
