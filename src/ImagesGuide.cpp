#include "ImagesGuide.h"

#include "Vexopc.h"
#include "config/Vexocom.h"
#include "export/Sauvegarde.h"
#include "export/Vexocst.h"
#include "link/Vexoabout.h"
#include "link/Vexomain.h"
#include "modes/auto/Vexoauto.h"
#include "modes/auto/VexoautoScript.h"
#include "modes/beer/ModeBeer.h"
#include "modes/cinetique/Vexocinet.h"
#include "modes/cinetique/VexocinetPanneau.h"
#include "modes/cinetique/VexocinetScript.h"
#include "modes/commun/PanneauMaxima.h"
#include "modes/manuel/Vexomanu.h"
#include "util/Ecriture.h"

#include <QAbstractButton>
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

// A panel of a measurement window and what fills it: the scripted acquisition, then the button
// the user clicks; both read once the windows exist.
struct Panneau {
    int (*acquisition)(const QString& dossier, const QString& instrument);
    std::function<QAbstractButton*()> bouton;
    std::function<const QWidget*()> panneau;
};

const Panneau Analyse{&AcquisitionScriptee, [] { return CinetiqueForm->AnalyseBtn; },
                      [] { return CinetiqueForm->PanneauAnalyse; }};
const Panneau Maxima{&AcquisitionSpectreScriptee, [] { return SpectreForm->MaximaBtn; },
                     [] { return SpectreForm->PanneauMaxima; }};

// The window of `panneau` after its acquisition into `travail`, the panel opened by its button;
// the windows are then made anew for the next picture. A null picture when the acquisition fails
// or the panel does not open.
QPixmap PhotoPanneau(const Panneau& panneau, const QString& travail, const QString& instrument) {
    QPixmap photo;
    if (panneau.acquisition(travail, instrument) == 0) {
        QAbstractButton* bouton = panneau.bouton();
        bouton->click();
        QApplication::processEvents();
        if (panneau.panneau()->isVisible())
            photo = bouton->window()->grab();
    }
    DetruitFenetres();
    CreeFenetres();
    return photo;
}

} // namespace

int ImagesGuide(const QString& dossier, const QString& instrument) {
    const QString travail = QDir(dossier).filePath(QStringLiteral("acquisitions"));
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
        {"analyse", [&] { return PhotoPanneau(Analyse, travail, instrument); }},
        {"maxima", [&] { return PhotoPanneau(Maxima, travail, instrument); }},
    };
    for (const Image& image : images) {
        const QString chemin = QDir(dossier).filePath(QLatin1String(image.nom) + ".png");
        const QPixmap photo = image.photo();
        QString raison;
        if (photo.isNull() || !EcritFichier(chemin, OctetsPng(photo.toImage()), raison)) {
            const QString echec = photo.isNull()
                                      ? QStringLiteral("l'image %1 n'a pas pu être faite")
                                      : QStringLiteral("%1 ne peut être écrit : ") + raison;
            std::fputs(qPrintable(QStringLiteral("vexopc : ") + echec.arg(chemin) + '\n'), stderr);
            return 1;
        }
        std::fputs(qPrintable(chemin + QLatin1Char('\n')), stdout);
    }
    return 0;
}
