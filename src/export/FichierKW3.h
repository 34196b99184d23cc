#pragma once

#include "export/TexteDonnees.h"

#include <QList>
#include <QString>
#include <QStringList>

// The analysis program's KW3 data file: a header block ("£" sections: variables, page constant,
// acquisition) then one page block ("&" sections: comment, data rows, constant value, markers).
// Each section line carries the number of lines that follow it.

struct TVariable {
    QString Symbole;
    QString Unite;
    QString Signification;
};

struct TPageKW3 {
    QList<TVariable> Variables; // in column order
    bool AvecConstante = false;
    TInfoPage Constante;
    QString Acquisition; // the acquiring program's path
    QString Commentaire;
    QStringList Lignes;  // data rows, values separated by single spaces
    QStringList Reperes; // marker rows, value TAB text
};

QStringList LignesKW3(const TPageKW3& page);

// The files of the four windows. The automatic spectrum writes every slot from filtreIR to
// filtreUV; the parametrised one the slots holding a wavelength.
QStringList KW3SpectreAuto(const Tgraphe& graphe, const TContexte& contexte, qint32 filtreIR,
                           qint32 filtreUV);
QStringList KW3SpectreManuel(const Tgraphe& graphe, const TContexte& contexte);
QStringList KW3Cinetique(const Tgraphe& graphe, const TContexte& contexte);
QStringList KW3Beer(const Tgraphe& graphe, const TContexte& contexte);
