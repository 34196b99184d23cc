#include "modes/commun/Molette.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {

// One filter for every such control: a wheel event over one without the focus is left unaccepted,
// and the toolkit hands an unaccepted wheel event on to the parent.
class TFiltreMolette : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        const auto* controle = qobject_cast<QWidget*>(objet);
        if (evenement->type() != QEvent::Wheel || !controle || controle->hasFocus())
            return QObject::eventFilter(objet, evenement);
        evenement->ignore();
        return true;
    }
};

} // namespace

void MoletteSurFocus(std::initializer_list<QWidget*> controles) {
    for (QWidget* controle : controles) {
        controle->setFocusPolicy(Qt::StrongFocus);
        // Owned by the control, so that it goes with it.
        controle->installEventFilter(new TFiltreMolette(controle));
    }
}
