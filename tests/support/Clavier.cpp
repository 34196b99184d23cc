#include "support/Clavier.h"

#include <QTest>
#include <QWidget>

void Touche(QWidget* w, Qt::Key touche, Qt::KeyboardModifiers modifs) {
    QWidget* fenetre = w->window();
    fenetre->show();
    fenetre->activateWindow();
    // Without a window manager activation may never be confirmed; the key goes to the widget
    // anyway.
    (void)QTest::qWaitForWindowActive(fenetre);
    QTest::keyClick(w, touche, modifs);
}
