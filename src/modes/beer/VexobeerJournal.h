#pragma once

#include "export/Journal.h"
#include "export/JournalDonnees.h"
#include "export/Restauration.h"
#include "modes/beer/ModeBeer.h"
#include "plot/Graphker.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The Beer-Lambert window's journal: a header with the mode, the wavelength, whether
// concentrations are determined, the instrument entry, the page information and the plot's axes
// (they carry the quantity typed), then one record per point (its typed or numbered X, its
// absorbance, the slope and axis tops that followed it) and per determination (its absorbance and
// the value determined), in the order the window stored them. A record at index i replaces what
// stood from i on, as the window does when a point it cannot draw is dropped or one is undone and
// another taken.

inline const QString NomJournalBeer = QStringLiteral("beer");

struct TPointBeer {
    double X = 0;
    double A = 0;
};

struct TSerieJournal {
    TModeAcquisition Mode = maIncrement;
    qint32 Lambda = 0;   // nm
    bool Calcul = false; // determinations asked for ("Calcul de concentration")
    TCommunJournal Commun;
    QList<TPointBeer> Points;
    QList<TPointBeer> Calculs; // X the value determined, A the absorbance read
    double Pente = 0;
    double MaxiX = 0; // the axis tops after the last point
    double MaxiY = 0;
    bool DernierPointCalc = false; // the last record was a determination
};

QByteArray DonneesJournalBeer(TModeAcquisition mode, qint32 lambda, bool calcul,
                              const TCommunJournal& commun);
// Point i, the slope and the axis tops once it was stored.
QByteArray EnregistrementPointBeer(IndiceVecteur i, const TPointBeer& point, double pente,
                                   double maxiX, double maxiY);
QByteArray EnregistrementCalcul(int k, const TPointBeer& calcul);

// Decodes a Beer-Lambert journal; false when it is another window's, a record is of an unknown
// kind or stands past the end of its list.
bool LitSerieJournal(const TContenuJournal& contenu, TSerieJournal& serie);

// The window as the start offers its journal back: "Oui" restores the series into BeerForm and
// opens it through the main window.
TFenetreJournal FenetreJournalBeer();
