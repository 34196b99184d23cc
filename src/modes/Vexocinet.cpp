/*
 * The constructor only passes its parent on, so the widget starts empty.
 */
#include "modes/Vexocinet.h"

TCinetiqueForm* CinetiqueForm = nullptr;

TCinetiqueForm::TCinetiqueForm(QWidget* parent) : QWidget(parent) {}

TCinetiqueForm::~TCinetiqueForm() = default;
