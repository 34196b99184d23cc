#pragma once

#include <QIcon>
#include <QString>

// A picture of the program's resources by name: ":/images/<nom>.svg".
QIcon Image(const QString& nom);
