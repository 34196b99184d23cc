#pragma once

#include <QString>
#include <QStringList>

class QToolBar;
class QToolButton;
class QWidget;

// The tool row of a measurement window: captions under pictures. Its buttons never take the
// keyboard focus, so the window's zero-width box keeps it for the space bar.
QToolBar* CreeBarreOutils(QWidget* parent);

// A button added to that row: its caption, which is also the name a screen reader says, its
// picture by name (see Image) and its hint ("short|long"), which describes it.
QToolButton* BoutonOutil(QToolBar* barre, const QString& caption, const QString& image,
                         const QString& hint = QString());

// Puts a button built elsewhere (the drop-down "Sauver") at the end of that row, in a place of its
// own as BoutonOutil's buttons have.
void PlaceOutil(QToolBar* barre, QToolButton* bouton);

// Gives a button whose caption changes the width of its longest caption among `textes`, so that
// the buttons after it never move when it changes.
void LargeurPourTextes(QToolButton* bouton, const QStringList& textes);

// Shows or hides a button of that row at once. A hidden button keeps its place, so that no other
// button moves under the pointer when it appears or goes.
void MontreOutil(QToolButton* bouton, bool visible);
