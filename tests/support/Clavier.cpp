#include "support/Clavier.h"

#include <QTest>
#include <QWidget>

void Touche(QWidget* w, Qt::Key touche, Qt::KeyboardModifiers modifs) {
    QWidget* fenetre = w->window();
    fenetre->show();
    fenetre->activateWindow();
    QTest::qWaitForWindowActive(fenetre);
    QTest::keyClick(w, touche, modifs);
}
