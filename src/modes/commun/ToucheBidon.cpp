/*
 * Takes the character from the event's text, not its key code, and keeps only the first when there
 * are several.
 */
#include "modes/commun/ToucheBidon.h"

#include <QKeyEvent>

std::optional<QChar> CaractereTape(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return std::nullopt;
    const auto* touche = static_cast<const QKeyEvent*>(event);
    if (touche->key() == Qt::Key_Tab || touche->key() == Qt::Key_Backtab ||
        touche->text().isEmpty())
        return std::nullopt;
    return touche->text().at(0);
}
