#pragma once

#include "export/Vexocst.h"
#include "plot/Graphker.h"

#include <QDataStream>
#include <QString>
#include <QStringList>

// What every window's journal header carries besides its own plan: the instrument entry in use,
// the page information, and the axes and curves of the plot.

struct TInstrumentJournal {
    qint32 NumeroSpectro = 0;
    QString Nom;
};

// The axes (names, units, meanings, ranges) and the curves (count and names) of a plot.
struct TGrapheJournal {
    Tmonde mondeX;
    Tmonde mondeY;
    qint32 NbreCourbe = 0;
    QStringList Titres; // curves 1..NbreCourbe
};

// The parts of a header, read and written on the window's stream in this order.
struct TCommunJournal {
    TInstrumentJournal Instrument;
    TInfoPage Page;
    TGrapheJournal Graphe;
};

// The current instrument entry, page information and `graphe`'s axes and curves.
TCommunJournal CommunJournal(const Tgraphe& graphe);

QDataStream& operator<<(QDataStream& flux, const TCommunJournal& commun);
QDataStream& operator>>(QDataStream& flux, TCommunJournal& commun);

// Gives `graphe` the axes and curves read; the page information goes back into the dialog.
void RestaureCommun(const TCommunJournal& commun, Tgraphe& graphe);
