/*
 * Stacks two arrow buttons and forwards their clicks as the widget's own signals, keeping no value
 * or limit.
 */
#include "modes/cinetique/VexocinetSpin.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int LargeurFleche = 18;

QToolButton* Fleche(Qt::ArrowType sens, QWidget* parent) {
    auto* bouton = new QToolButton(parent);
    bouton->setArrowType(sens);
    // Holding the arrow down repeats clicked, so UpClick or DownClick fires again for each repeat.
    bouton->setAutoRepeat(true);
    // A click leaves the keyboard focus where it was, for instance in an edit box beside the
    // arrows.
    bouton->setFocusPolicy(Qt::NoFocus);
    bouton->setFixedWidth(LargeurFleche);
    bouton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return bouton;
}

} // namespace

TSpinButton::TSpinButton(QWidget* parent)
    : QWidget(parent), haut(Fleche(Qt::UpArrow, this)), bas(Fleche(Qt::DownArrow, this)) {
    auto* pile = new QVBoxLayout(this);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(0);
    pile->addWidget(haut);
    pile->addWidget(bas);
    // Signal to signal: no slot here handles the click, and clicked's checked argument is dropped.
    connect(haut, &QToolButton::clicked, this, &TSpinButton::UpClick);
    connect(bas, &QToolButton::clicked, this, &TSpinButton::DownClick);
}

void TSpinButton::Nomme(const QString& valeur) {
    haut->setAccessibleName(QStringLiteral("Augmenter ") + valeur);
    bas->setAccessibleName(QStringLiteral("Diminuer ") + valeur);
}
