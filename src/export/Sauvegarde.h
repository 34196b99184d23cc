#pragma once

#include "util/Ecriture.h"
#include "util/Interactions.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QToolButton;
class QWidget;
class Tgraphe;
class TJournal;

// What a measurement window hands to the shared save machinery.
struct TDonneesSauvegarde {
    // Its text block to the clipboard; with DDE, the order to the analysis program as well. True
    // once the data have reached their destination.
    std::function<bool(bool DDE)> EnvoieDonnees;
    // Its KW3 data file (true) or ASCII table (false), as lines.
    std::function<QStringList(bool KW3)> LignesFichier;
    bool* Sauve = nullptr;           // the window's saved flag
    QString ExtensionDefaut = "kw3"; // added by the save dialog to a name without one
    // The first words of the box when a file cannot be written; its name and the system's
    // reason follow.
    QString MessageEchec = DebutEcritureImpossible;
    QString* NomFichierData = nullptr; // when given: the last file written
    bool* FormatKW3 = nullptr;         // when given: the last file written was a KW3 file
    TJournal* Journal = nullptr;       // when given: the window's journal, cleared once saved
    // The window holds data that can be handed over (a point, a curve); none when not given.
    std::function<bool()> Donnees;
};

// The "Sauver" drop-down of a measurement window and what it does: hand the data to the analysis
// program, to the clipboard or to a file; the destination is read from the settings file at
// creation and written back when the window closes. Controls belong to the window, which places
// SaveBtn in its tool bar; its dialogs and boxes are those of the window's interactions. What
// reached its destination is said on the window's status line: the file's name and folder,
// "Copié dans le presse-papiers", "Envoyé à Kurvana".
class TSauvegarde : public QObject {
    Q_OBJECT
public:
    TSauvegarde(QWidget* fenetre, TDonneesSauvegarde donnees, PInteractions interactions);

    QToolButton* SaveBtn = nullptr;
    QMenu* SavePopupMenu = nullptr;
    QAction* KurvanaM = nullptr;
    QAction* ClipM = nullptr;
    QAction* FileM = nullptr;

    void SaveBtnClick();
    void KurvanaMClick(QAction* item);
    void SauveFichier();

    // The Save section of the settings file. A file that cannot be read is left as it is; one
    // that cannot be written is said in the error box and left whole.
    void LitDestination();
    void EcritDestination() const;

    // The one rule of every window: its data count as not handed over from their first point
    // until they reach a file, the clipboard or the analysis program, and again after any change
    // (a point added, undone or cleared, a name typed, a curve replaced).
    void Modifie();
    // The data reached their destination (also by a way other than "Sauver").
    void MarqueSauve();
    // The window holds data that have not reached a destination since they last changed.
    bool ASauver() const;

    // The close-time question "Sauvegarde"; true for Yes. No discards the journal of the data.
    bool DemandeSauvegarde() const;
    // Closing: the question, asked only when there are data to hand over (ASauver).
    bool DemandeSiASauver() const;

    // The save dialog, the close-time question and the error box go through these.
    void DonneInteractions(PInteractions interactions);

private:
    void CreeControles();
    QAction* CreeItem(const QString& caption, const QIcon& image);
    void SuitLaPage() const;
    void MontreImage(const QAction* item);
    void EcritFichier(const QString& nom);
    // The data reached their destination when `livre`: saved, and `annonce` on the status line.
    bool Livre(bool livre, const QString& annonce);

    QWidget* fenetre_;
    TDonneesSauvegarde donnees_;
    PInteractions interactions_;
    QActionGroup* items_ = nullptr;
    bool modifie_ = false; // changed since the data last reached a destination
};

// The save machinery of each of the four windows over its plot object.
TDonneesSauvegarde SauvegardeSpectreAuto(const Tgraphe* Graphe, bool* SpectreSauve);
TDonneesSauvegarde SauvegardeSpectreManuel(const Tgraphe* graphe, bool* Sauve);
TDonneesSauvegarde SauvegardeCinetique(const Tgraphe* Graphe, bool* DejaSauve,
                                       QString* NomFichierData, bool* FormatKW3);
TDonneesSauvegarde SauvegardeBeer(const Tgraphe* Graphe, bool* DejaSauve, QString* NomFichierData,
                                  std::function<bool(bool DDE)> EnvoieDonneesBeer);
