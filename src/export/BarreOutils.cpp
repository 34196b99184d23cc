#include "export/BarreOutils.h"

#include "platform/HintWatcher.h"
#include "util/Images.h"

#include <QHBoxLayout>
#include <QSizePolicy>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace {

constexpr int TailleImage = 24;

} // namespace

QToolBar* CreeBarreOutils(QWidget* parent) {
    auto* barre = new QToolBar(parent);
    barre->setMovable(false);
    barre->setFloatable(false);
    barre->setIconSize(QSize(TailleImage, TailleImage));
    barre->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barre->setFocusPolicy(Qt::NoFocus);
    // As tight as a tool row with captions can be, so that the plot below keeps its height.
    barre->layout()->setContentsMargins(0, 0, 0, 0);
    // The arrow that shows the buttons a narrow window cannot hold.
    if (auto* suite = barre->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        suite->setAccessibleName(QStringLiteral("Autres boutons"));
    return barre;
}

QToolButton* BoutonOutil(QToolBar* barre, const QString& caption, const QString& image,
                         const QString& hint) {
    auto* bouton = new QToolButton;
    bouton->setText(caption);
    bouton->setIcon(Image(image));
    bouton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bouton->setAutoRaise(true);
    bouton->setFocusPolicy(Qt::NoFocus);
    bouton->setAccessibleName(caption);
    if (!hint.isEmpty())
        HintWatcher::setHint(bouton, hint);
    PlaceOutil(barre, bouton);
    return bouton;
}

// The row lays out and shows the place, which stays; the button inside it comes and goes while
// its size keeps the place as wide as when it shows.
void PlaceOutil(QToolBar* barre, QToolButton* bouton) {
    auto* place = new QWidget(barre);
    auto* contenu = new QHBoxLayout(place);
    contenu->setContentsMargins(0, 0, 0, 0);
    contenu->setSpacing(0);
    bouton->setParent(place);
    bouton->setIconSize(barre->iconSize());
    // The size it has with its picture stays when the picture goes (a blinking one).
    bouton->setMinimumSize(bouton->sizeHint());
    QSizePolicy taille = bouton->sizePolicy();
    taille.setRetainSizeWhenHidden(true);
    bouton->setSizePolicy(taille);
    contenu->addWidget(bouton);
    barre->addWidget(place);
}

void LargeurPourTextes(QToolButton* bouton, const QStringList& textes) {
    const QString texte = bouton->text();
    int largeur = 0;
    for (const QString& t : textes) {
        bouton->setText(t);
        largeur = std::max(largeur, bouton->sizeHint().width());
    }
    bouton->setText(texte);
    bouton->setFixedWidth(largeur);
}

void MontreOutil(QToolButton* bouton, bool visible) {
    bouton->setVisible(visible);
}
