/*
 * Keeps a window's geometry in the settings file under its object name, which must therefore be
 * set, and be the same, at both calls.
 */
#include "modes/commun/PlaceFenetre.h"

#include "config/Vexocfg.h"
#include "platform/IniFile.h"

#include <QByteArray>
#include <QFileInfo>
#include <QWidget>

namespace {

const QString SectionFenetres = QStringLiteral("Fenetres");

} // namespace

void RestaurePlace(QWidget* fenetre) {
    if (SettingsFile.isEmpty())
        return;
    IniFile reglages;
    reglages.load(SettingsFile);
    // Base64 is plain ASCII, so the Latin-1 conversion loses nothing of the binary geometry.
    const QByteArray place = QByteArray::fromBase64(
        reglages.readString(SectionFenetres, fenetre->objectName(), QString()).toLatin1());
    if (!place.isEmpty())
        fenetre->restoreGeometry(place);
}

void EcritPlace(const QWidget* fenetre) {
    if (SettingsFile.isEmpty())
        return;
    IniFile reglages;
    // A settings file that exists but cannot be read is left alone rather than replaced.
    if (!reglages.load(SettingsFile) && QFileInfo::exists(SettingsFile))
        return;
    // The file was loaded first so that saving does not drop its other settings.
    reglages.writeString(SectionFenetres, fenetre->objectName(),
                         QString::fromLatin1(fenetre->saveGeometry().toBase64()));
    reglages.save(SettingsFile);
}
