#pragma once

#include "export/Vexocst.h"
#include "plot/Graphker.h"

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Pieces shared by the text blocks and the data files: every number handed over is RealToText's
// value text, wavelengths are whole numbers, rows are cells joined by one separator.

constexpr QChar Tab = QLatin1Char('\t');
// The wavelength symbol: the analysis program's font code for λ, written as the raw byte 0x88.
constexpr QChar SymboleLambda = QChar(0x88);

// What a block or a file takes besides the plot: the program path, the date text and the page
// information as they stand when it is written.
struct TContexte {
    QString CheminProgramme;
    QString DateHeure;
    TInfoPage Page;
};

// The context of a transfer or file written now.
TContexte ContexteCourant();

// A stored wavelength as a whole number: the nearest integer, ties to even.
QString TexteLongueurOnde(double lambda);

// The user's short date and long time (without zone name): "20/12/2024 11:47:00" in French.
QString DateHeureTexte(const QDateTime& instant);

// The full path of the running program's executable file.
QString CheminProgramme();

// Curves of the plot, kept within 0..8.
int CourbesDe(const Tgraphe& graphe);

// Slots whose wavelength is greater than zero, in increasing order.
QList<IndiceVecteur> IndicesMesures(const Tgraphe& graphe);

// Slots from `premier` to `dernier` kept within the vector, in increasing order.
QList<IndiceVecteur> IndicesDe(qint32 premier, qint32 dernier);

// One row per slot: the wavelength, then the absorbance of each curve. A slot holding no
// wavelength is written at its own index, which is the wavelength of a spectrum slot.
QStringList LignesSpectre(const Tgraphe& graphe, const QList<IndiceVecteur>& indices,
                          QChar separateur);

// One row per sequential point: its abscissa, then the ordinate of curve 1.
QStringList LignesPoints(const Tgraphe& graphe, QChar separateur);

// One row per marker in list order: its value, a TAB, its text.
QStringList LignesReperes(const Tgraphe& graphe);

// The lines as one text, every line followed by CR LF.
QString TexteLignes(const QStringList& lignes);
