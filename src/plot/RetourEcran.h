#pragma once

#include "plot/Graphker.h"

// Puts the graph back on the host's canvas, in screen colours and with the screen's layout (plot
// area, axis maps, character metrics), however a drawing on another device (a printed page, a
// picture) ends: the next live point of a run lands where the screen shows it.
class TRetourEcran {
public:
    explicit TRetourEcran(Tgraphe& graphe)
        : graphe(graphe), ecran(graphe.canvas), mondeX(graphe.mondeX), mondeY(graphe.mondeY),
          limiteCourbe(graphe.LimiteCourbe), limiteFenetre(graphe.LimiteFenetre),
          largCarac(graphe.LargCarac), hautCarac(graphe.HautCarac), marge(graphe.Marge),
          dimPoint(graphe.dimPoint), codeErreur(graphe.codeErreur) {}
    ~TRetourEcran() {
        graphe.canvas = ecran;
        graphe.Impression = false;
        graphe.mondeX = mondeX;
        graphe.mondeY = mondeY;
        graphe.LimiteCourbe = limiteCourbe;
        graphe.LimiteFenetre = limiteFenetre;
        graphe.LargCarac = largCarac;
        graphe.HautCarac = hautCarac;
        graphe.Marge = marge;
        graphe.dimPoint = dimPoint;
        graphe.codeErreur = codeErreur;
    }
    TRetourEcran(const TRetourEcran&) = delete;
    TRetourEcran& operator=(const TRetourEcran&) = delete;

private:
    Tgraphe& graphe;
    TCanvas* ecran;
    Tmonde mondeX;
    Tmonde mondeY;
    TRect limiteCourbe;
    TRect limiteFenetre;
    qint32 largCarac;
    qint32 hautCarac;
    qint32 marge;
    qint32 dimPoint;
    qint32 codeErreur;
};
