#pragma once

#include "export/Journal.h"
#include "export/JournalDonnees.h"
#include "export/Restauration.h"
#include "modes/cinetique/VexocinetPlan.h"
#include "plot/Graphker.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The kinetics window's journal: a header with the plan, the wavelength and what every window
// records (instrument entry, page information, axes), then one record per point and per marker in
// the order the window stored them.

inline const QString NomJournalCinetique = QStringLiteral("cinetique");

// A run as its journal holds it.
struct TRunJournal {
    quint16 DeltatMesure = 0;
    qint32 NbreMax = 0;
    quint16 DureeMesure = 0;
    qint32 Lambda = 0; // nm
    TCommunJournal Commun;
    QList<double> Temps; // seconds since the start, point by point
    QList<double> Absorbances;
    QList<Trepere> Reperes; // in the order they were added
};

QByteArray DonneesJournalCinetique(const TPlanCinetique& plan, qint32 lambda,
                                   const TCommunJournal& commun);
// Point i of the store: its time (s) and absorbance.
QByteArray EnregistrementPoint(IndiceVecteur i, double temps, double absorbance);
QByteArray EnregistrementRepere(const Trepere& repere);

// Decodes a kinetics journal; false when it is another window's, its plan is out of bounds, a
// record is of an unknown kind, or points do not follow each other from 0 within the store.
bool LitRunJournal(const TContenuJournal& contenu, TRunJournal& run);

// The kinetics window as the start offers its journal back: "Oui" restores the run into
// CinetiqueForm and opens it through the main window.
TFenetreJournal FenetreJournalCinetique();
