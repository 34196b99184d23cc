#pragma once

#include "export/Journal.h"
#include "export/JournalDonnees.h"
#include "export/Restauration.h"
#include "plot/Graphker.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The parametrised spectrum window's journal: a header with the range and step of the blank,
// whether the blank is complete, the instrument entry, the page information and the plot's axes
// and curve names, then one record per point of the blank (its wavelength and absorbance) and per
// point of a sample scan (its curve, wavelength and absorbance less the blank's), in the order the
// window stored them.

inline const QString NomJournalSpectreManuel = QStringLiteral("spectre-manuel");

using TPointsSpectre = QList<QPair<IndiceVecteur, double>>; // wavelength (nm), absorbance

struct TBalayagesJournal {
    qint32 Debut = 0; // the range and step of the blank, nm
    qint32 Fin = 0;
    qint32 Pas = 0;
    bool BlancFait = false; // the blank reached the end of its range, or was stopped and kept
    TCommunJournal Commun;
    TPointsSpectre Blanc;          // in the order measured
    QList<TPointsSpectre> Courbes; // curve c at index c - 1, each as its points were stored
    int Mesures = 0;
};

QByteArray DonneesJournalSpectreManuel(qint32 debut, qint32 fin, qint32 pas, bool blancFait,
                                       const TCommunJournal& commun);
QByteArray EnregistrementBlanc(IndiceVecteur lambda, double absorbance);
// A point of curve c.
QByteArray EnregistrementPointSpectre(indiceCourbe c, IndiceVecteur lambda, double absorbance);

// Decodes a parametrised spectrum journal; false when it is another window's, a record is of an
// unknown kind, stands outside the store, or opens a curve more than one past the last.
bool LitBalayagesJournal(const TContenuJournal& contenu, TBalayagesJournal& balayages);

// The window as the start offers its journal back: "Oui" restores the blank and curves into
// SpectreManuel and opens it through the main window.
TFenetreJournal FenetreJournalSpectreManuel();
