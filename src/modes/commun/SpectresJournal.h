#pragma once

#include "export/Journal.h"
#include "export/JournalDonnees.h"
#include "plot/Graphker.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The journal records the two spectrum windows share: a spectrum as a whole, the wavelength slots
// it covers with their wavelength and absorbance. A later record of the same curve replaces it.

// Curve c of the plot over the slots premier..dernier (kept within the vector).
QByteArray EnregistrementCourbe(const Tgraphe& graphe, indiceCourbe c, qint32 premier,
                                qint32 dernier);

struct TCourbeJournal {
    QString Titre;
    IndiceVecteur Premier = 0;
    QList<double> X; // valeurX of the slots from Premier on
    QList<double> Y; // the curve's absorbances there
};

// The spectra of a journal: its common header part, the window's own part, and the curves in
// their final state (curve c at index c - 1).
struct TSpectresJournal {
    TCommunJournal Commun;
    QByteArray Plage; // the window's own header part
    QList<TCourbeJournal> Courbes;
    int Mesures = 0; // spectra recorded, replaced ones included
};

QByteArray DonneesJournalSpectres(const QByteArray& plage, const TCommunJournal& commun);

// Decodes a spectrum window's journal; false when it is another window's (fenetre), or a record
// is not a spectrum that follows the curves before it (curve 1..8, at most one past the last).
bool LitSpectresJournal(const TContenuJournal& contenu, const QString& fenetre,
                        TSpectresJournal& spectres);

// The axes, the curves and their names into the plot; other slots and curves are left as they
// are.
void RestaureSpectres(const TSpectresJournal& spectres, Tgraphe& graphe);
