#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

// The settings of a save-file dialog.
struct TDialogueSauvegarde {
    QString Titre;
    QString Filtre;          // filters separated by ";;"
    QString ExtensionDefaut; // added to a name typed without one, until a filter is chosen
    QString Dossier;
    // The extension each filter of Filtre adds once chosen, in the filters' order.
    QStringList ExtensionsFiltres;
    QString Nom; // the name proposed in Dossier; empty for none
};

// What a window asks of the user and of time: its clock, its message boxes, its input box and its
// save dialog. Each window is given one (the real one by default) and hands it to the objects it
// owns; tests and the scripted acquisition give their own, so no stand-in is ever process-wide.
struct TInteractions {
    // Monotonic milliseconds, and how many of them make one second of a measurement plan (timer
    // intervals and time stamps alike).
    std::function<qint64()> HorlogeMs;
    qint32 MsParSeconde = 1000;
    // A modal box centred on the screen; the button the user clicked.
    std::function<QMessageBox::StandardButton(QWidget* parent, QMessageBox::Icon icone,
                                              const QString& titre, const QString& texte,
                                              QMessageBox::StandardButtons boutons)>
        Boite;
    // A box with OK and one more button captioned `offre`; true when the user clicked that one.
    std::function<bool(QWidget* parent, QMessageBox::Icon icone, const QString& titre,
                       const QString& texte, const QString& offre)>
        BoiteAvecOffre;
    // A box that does not hold the caller up (a macro answered during an instrument wait): the box
    // on screen, deleted when the user closes it; null when nothing stays shown.
    std::function<QWidget*(const QString& titre, const QString& texte)> BoiteNonBloquante;
    // The input box; empty when cancelled.
    std::function<QString(QWidget* parent, const QString& titre, const QString& invite)>
        DemandeTexte;
    // The save dialog; empty when cancelled.
    std::function<QString(QWidget* parent, const TDialogueSauvegarde& dialogue)> NomFichier;

    // Shorthands over Boite, titled with the application's title unless given one.
    bool OuiNon(QWidget* parent, const QString& question) const;
    bool OKAnnuler(QWidget* parent, const QString& question,
                   const QString& titre = QStringLiteral("Confirmation")) const;
    void Message(QWidget* parent, const QString& texte) const;
    // The error box: OK only; a busy cursor of a long operation survives it.
    void Erreur(const QString& texte) const;
};

using PInteractions = std::shared_ptr<TInteractions>;

// The real ones: the monotonic clock, Qt's boxes and dialogs.
PInteractions InteractionsReelles();
