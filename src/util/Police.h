#pragma once

#include <QString>

// The font the windows, dialogs and plot labels were drawn with (its metric twin Carlito stands in
// for it where it is not installed).
inline const QString PoliceProgramme = QStringLiteral("Calibri");
