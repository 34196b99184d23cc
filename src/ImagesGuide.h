#pragma once

#include <QString>

// The pictures of the guide that no scripted acquisition makes: the main window's two pages, the
// dialogs, the "Sauver" menu open. Each is written as <name>.png into `dossier` (made when
// missing) and its path printed; 0 once all are written, 1 otherwise. The windows must exist;
// no instrument is needed. The second argument is that of the scripted acquisitions, unused.
int ImagesGuide(const QString& dossier, const QString& instrument);
