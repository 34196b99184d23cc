#include "ImagesGuide.h"

#include "config/Vexocom.h"
#include "export/Sauvegarde.h"
#include "export/Vexocst.h"
#include "link/Vexoabout.h"
#include "link/Vexomain.h"
#include "modes/beer/ModeBeer.h"
#include "modes/manuel/Vexomanu.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <cstdio>
#include <functional>

namespace {

// The window shown and laid out, its picture taken, then hidden again.
QPixmap Photo(QWidget* fenetre) {
    fenetre->show();
    QApplication::processEvents();
    const QPixmap photo = fenetre->grab();
    fenetre->hide();
    return photo;
}

// The parametrised spectrum window, the one whose "Sauver" shows before any curve, with its menu
// open below the button as the user sees it once a curve is in (the button enabled for the
// picture only).
QPixmap PhotoMenuSauver() {
    QWidget* fenetre = SpectreManuel;
    QToolButton* bouton = SpectreManuel->Sauvegarde->SaveBtn;
    QMenu* menu = SpectreManuel->Sauvegarde->SavePopupMenu;
    const bool actif = bouton->isEnabled();
    fenetre->show();
    QApplication::processEvents();
    bouton->setEnabled(true);
    QPixmap photo = fenetre->grab();
    const QPoint sous = bouton->mapTo(fenetre, bouton->rect().bottomLeft());
    menu->popup(fenetre->mapToGlobal(sous));
    QApplication::processEvents();
    QPainter peintre(&photo);
    peintre.drawPixmap(sous, menu->grab());
    peintre.end();
    menu->hide();
    fenetre->hide();
    bouton->setEnabled(actif);
    return photo;
}

struct Image {
    const char* nom;
    std::function<QPixmap()> photo;
};

} // namespace

int ImagesGuide(const QString& dossier, const QString&) {
    if (!QDir().mkpath(dossier)) {
        std::fputs(
            qPrintable(QStringLiteral("vexopc : le dossier %1 ne peut être créé\n").arg(dossier)),
            stderr);
        return 1;
    }
    const Image images[] = {
        {"depart", [] { return Photo(FormMain); }},
        {"mesure",
         [] {
             // The mode page, as it shows once the instrument has answered.
             FormMain->SpectroPret = true;
             FormMain->SetMode(mNone);
             return Photo(FormMain);
         }},
        {"instruments", [] { return Photo(ComCfgDlg); }},
        {"apropos", [] { return Photo(AboutBox); }},
        {"sauver", &PhotoMenuSauver},
        {"renseignements", [] { return Photo(ConstanteDlg); }},
        {"mode-beer", [] { return Photo(ModeBeerDlg); }},
    };
    for (const Image& image : images) {
        const QString chemin = QDir(dossier).filePath(QLatin1String(image.nom) + ".png");
        if (!image.photo().save(chemin)) {
            std::fputs(qPrintable(QStringLiteral("vexopc : %1 ne peut être écrit\n").arg(chemin)),
                       stderr);
            return 1;
        }
        std::fputs(qPrintable(chemin + QLatin1Char('\n')), stdout);
    }
    return 0;
}
