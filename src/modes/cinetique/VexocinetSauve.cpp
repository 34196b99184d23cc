#include "export/Sauvegarde.h"
#include "export/Vexodde.h"
#include "link/Vexomain.h"
#include "modes/cinetique/Vexocinet.h"
#include "modes/commun/GardeEchange.h"
#include "modes/commun/PlaceFenetre.h"
#include "plot/Graphker.h"

#include <QCloseEvent>
#include <QTimer>

void TCinetiqueForm::SaveBtnClick() {
    Sauvegarde->SaveBtnClick();
}

void TCinetiqueForm::KurvanaMClick(QAction* item) {
    Sauvegarde->KurvanaMClick(item);
}

bool TCinetiqueForm::EnvoieCinetique(bool DDE) {
    return FormDDE && FormDDE->EnvoieDonneesCinetique(*Graphe, DDE);
}

void TCinetiqueForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TCinetiqueForm::FormClose() {
    if (EtatAcq == eaEnCours)
        StopBtnClick();
    // A blank in flight is given up at once.
    if (blanc_ != 0)
        AbandonneBlanc();
    // A move still under way when the window closes is given up: on reopening, the wavelength is
    // validated again.
    if (Hlambda != 0) {
        AbandonneDeplacement();
        SetEtatAcq(eaReglageLambda);
    }
    if (Sauvegarde->DemandeSiASauver())
        SaveBtnClick();
    Sauvegarde->EcritDestination();
    EcritPlace(this);
    Timer->stop();
    FormMain->SetMode(mNone);
}

void TCinetiqueForm::ExitItemClick() {
    close();
}
