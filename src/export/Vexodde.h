#pragma once

#include "platform/Dde.h"
#include "util/Interactions.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class Tgraphe;

// The orders sent to the analysis program.
enum Tenvoi { eAdd, eLoad, ePlus, eFocus };

// The hidden window of the transfers: puts the text blocks on the clipboard, starts the analysis
// program when needed and sends it its orders, and answers the analysis program's macros. One
// instance, FormDDE, created at start and never shown. Everything runs on the window thread.
class TFormDDE : public QWidget {
    Q_OBJECT
public:
    explicit TFormDDE(QWidget* parent = nullptr);

    QString ServiceApplication; // the analysis program, started without a shell
    DdeClientConv ClientDDE;
    DdeServerConv* ServeurDDE = nullptr;

    // The spectra of `Agraphe` (or the kinetics run of `graphe`) to the clipboard; with DDE, the
    // order to load them as a new file or add them as a new page. True once the data have reached
    // their destination (the clipboard, or the analysis program that accepted the order).
    bool EnvoieDonneesSpectre(const Tgraphe& Agraphe, bool DDE);
    bool EnvoieDonneesCinetique(const Tgraphe& graphe, bool DDE);
    // Any window's block: to the clipboard, the order when DDE is set, then "Nouvelle page" once
    // the data have reached their destination (the result).
    bool EnvoieBloc(const QStringList& donnees, bool DDE);
    void AjouteConst(QStringList& donnees) const;
    // Makes sure the analysis program runs, then sends the order; true when it was accepted.
    // When it cannot be reached, its box says so, and that the data are on the clipboard when
    // `donneesCopiees`.
    bool Execute(Tenvoi Ordre, bool donneesCopiees = false);
    // One macro line of the analysis program; true when it was understood and carried out.
    bool ExecuteMacro(const QStringList& Msg);

    // The program's DDE service: its executable's file name up to the first ".".
    static QString NomServiceDde();

    // Its messages are shown without blocking the caller, so that a macro answered while a window
    // waits for the instrument leaves that wait alone.
    PInteractions Interactions = InteractionsReelles();
    void DonneInteractions(PInteractions interactions);

private:
    void FormCreate();
    bool KurvanaEnMarche() const;
    bool LanceKurvana() const;
    bool OuvreConversation();
    void DonneFocus() const;
    // The box on screen, or null when nothing stays shown.
    QWidget* MontreMessage(const QString& message) const;
    // Shows the error of a faulty macro unless the previous one is still on screen; false.
    bool RefuseMacro(const QString& message);

    QPointer<QWidget> boiteMacro_; // the macro server's error box while it is shown
};

extern TFormDDE* FormDDE;
