#include "export/BarreOutils.h"
#include "export/Sauvegarde.h"
#include "link/Vexomain.h"
#include "modes/commun/PlaceFenetre.h"
#include "modes/manuel/Vexomanu.h"
#include "plot/Graphker.h"

#include <QCloseEvent>
#include <QToolButton>

void TSpectreManuel::CreeSauvegarde() {
    TDonneesSauvegarde donnees = SauvegardeSpectreManuel(graphe, &Sauve);
    // Only a plain pointer is handed over; the window keeps ownership of the journal.
    donnees.Journal = Journal.get();
    donnees.Donnees = [this] { return graphe->NbreCourbe > 0; };
    Sauvegarde = new TSauvegarde(this, std::move(donnees), Interactions);
    SaveBtn = Sauvegarde->SaveBtn;
    SaveBtn->setFocusPolicy(Qt::NoFocus);
    SavePopupMenu = Sauvegarde->SavePopupMenu;
    KurvanaM = Sauvegarde->KurvanaM;
    ClipM = Sauvegarde->ClipM;
    FileM = Sauvegarde->FileM;
    PlaceOutil(ToolBar1, SaveBtn);
}

void TSpectreManuel::SaveBtnClick() {
    Sauvegarde->SaveBtnClick();
}

void TSpectreManuel::KurvanaMClick(QAction* item) {
    Sauvegarde->KurvanaMClick(item);
}

void TSpectreManuel::PrintBtnClick() {
    graphe->Imprime();
}

// The event is accepted whatever was answered in FormClose: declining to save skips the save but
// does not keep the window open.
void TSpectreManuel::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

// The window keeps its state; the exchange under way is given up.
void TSpectreManuel::FormClose() {
    if (Sauvegarde->DemandeSiASauver())
        SaveBtnClick();
    AbandonneEchange();
    Sauvegarde->EcritDestination();
    EcritPlace(this);
    FormMain->SetMode(mNone);
}

void TSpectreManuel::ExitItemClick() {
    // Goes through close() so that closeEvent runs the same FormClose steps as closing the window
    // directly.
    close();
}
