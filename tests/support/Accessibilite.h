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

// The controls of `fenetre` a user acts on (buttons, edit boxes, spin boxes, lists, text boxes)
// that a screen reader would announce without a name, each as its class and its position.
QStringList ControlesSansNom(QWidget* fenetre);

// Each control whose spoken name is not the one given, as "<expected> <- <said>"; empty when all
// are named as expected.
QStringList NomsDifferents(std::initializer_list<std::pair<QWidget*, const char*>> attendus);
