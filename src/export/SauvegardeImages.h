#pragma once

#include <QIcon>

// The images of the three save destinations, drawn in code.
QIcon ImageKurvana();
QIcon ImagePressePapiers();
QIcon ImageFichier();
