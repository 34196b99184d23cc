#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

class QWidget;

// What a screen reader says a control is called: the name its accessible interface gives.
QString NomAccessible(QWidget* controle);

// What a screen reader says a control does or holds besides its name: its accessible description.
QString DescriptionAccessible(QWidget* controle);

// What a screen reader reads as a control's value: the text of an edit box, the number of a spin
// box.
QString ValeurAccessible(QWidget* controle);

// The text of cell (ligne, colonne) of a grid as a screen reader reads it.
QString CelluleAccessible(QWidget* grille, int ligne, int colonne);

// The labels and panels of `fenetre` shown with a text that a screen reader would not say as
// their name, as "<shown> <- <said>".
QStringList TextesCaches(QWidget* fenetre);

// The controls of `fenetre` whose hint (its long part) is not what a screen reader says of them,
// as "<hint> <- <description>". The plots, described by their data, are left out.
QStringList IndicesNonDits(QWidget* fenetre);

// The controls of `fenetre` a user acts on (buttons, edit boxes, spin boxes, lists, text boxes)
// that a screen reader would announce without a name, each as its class and its position.
QStringList ControlesSansNom(QWidget* fenetre);

// Each control whose spoken name is not the one given, as "<expected> <- <said>"; empty when all
// are named as expected.
QStringList NomsDifferents(std::initializer_list<std::pair<QWidget*, const char*>> attendus);
