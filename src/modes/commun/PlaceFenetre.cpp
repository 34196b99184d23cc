#include "modes/commun/PlaceFenetre.h"

#include "config/Vexocfg.h"
#include "platform/IniFile.h"
#include "util/Ecran.h"

#include <QByteArray>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

const QString SectionFenetres = QStringLiteral("Fenetres");

// What a window system adds around a window before the window has shown and its frame is known:
// a title bar and thin borders.
constexpr QMargins CadreEstime{8, 32, 8, 8};

QRect ZoneDe(const QWidget* fenetre) {
    const QScreen* ecran = fenetre->screen() ? fenetre->screen() : QGuiApplication::primaryScreen();
    return ecran ? ecran->availableGeometry() : QRect();
}

// The frame around the client area: the window system's once the window shows, else none, so
// that a place given before the first show is taken as it is.
QMargins CadreConnu(const QWidget* fenetre) {
    if (!fenetre->isVisible())
        return {};
    const QRect cadre = fenetre->frameGeometry();
    const QRect client = fenetre->geometry();
    return {client.left() - cadre.left(), client.top() - cadre.top(),
            cadre.right() - client.right(), cadre.bottom() - client.bottom()};
}

// The largest client area the work area holds with the frame, the frame still unknown counting
// as a usual one; never below the window's smallest.
QSize TailleTenue(const QWidget* fenetre, QSize taille) {
    const QMargins connu = CadreConnu(fenetre);
    const QMargins cadre = fenetre->isVisible() ? connu : CadreEstime;
    return taille.boundedTo(ZoneDe(fenetre).size().shrunkBy(cadre))
        .expandedTo(fenetre->minimumSize());
}

int DansIntervalle(int debut, int longueur, int zoneDebut, int zoneLongueur) {
    return std::clamp(debut, zoneDebut, std::max(zoneDebut, zoneDebut + zoneLongueur - longueur));
}

} // namespace

void OuvreFenetre(QWidget* fenetre, QSize taille) {
    fenetre->resize(TailleTenue(fenetre, taille));
    CentreSurEcran(fenetre);
    RestaurePlace(fenetre);
}

void RestaurePlace(QWidget* fenetre) {
    if (SettingsFile.isEmpty())
        return;
    IniFile reglages;
    reglages.load(SettingsFile);
    const QByteArray place = QByteArray::fromBase64(
        reglages.readString(SectionFenetres, fenetre->objectName(), QString()).toLatin1());
    if (!place.isEmpty() && fenetre->restoreGeometry(place))
        GardeDansEcran(fenetre);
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

void GardeDansEcran(QWidget* fenetre) {
    const QRect zone = ZoneDe(fenetre);
    if (zone.isEmpty())
        return;
    const QSize taille = TailleTenue(fenetre, fenetre->size());
    if (taille != fenetre->size())
        fenetre->resize(taille);
    const QMargins m = CadreConnu(fenetre);
    const QRect cadre = fenetre->geometry().marginsAdded(m);
    const QPoint coin(DansIntervalle(cadre.left(), cadre.width(), zone.left(), zone.width()),
                      DansIntervalle(cadre.top(), cadre.height(), zone.top(), zone.height()));
    if (coin != cadre.topLeft())
        fenetre->move(fenetre->pos() + coin - cadre.topLeft());
}

void GardeSaPlace(QWidget* controle) {
    QSizePolicy taille = controle->sizePolicy();
    taille.setRetainSizeWhenHidden(true);
    controle->setSizePolicy(taille);
}

void FaitPlacePour(QWidget* fenetre, const QWidget* trace, const QWidget* panneau) {
    if (fenetre->layout())
        fenetre->layout()->activate();
    const QSize voulue = panneau->sizeHint();
    const int plusLarge =
        std::max({fenetre->width() - 2 * trace->width(), LargeurTraceLisible - trace->width(),
                  voulue.width() - panneau->width(), 0});
    const int plusHaut = std::max(voulue.height() - panneau->height(), 0);
    if (plusLarge == 0 && plusHaut == 0)
        return;
    fenetre->resize(TailleTenue(fenetre, fenetre->size() + QSize(plusLarge, plusHaut)));
    GardeDansEcran(fenetre);
}
