#include "plot/Graphker.h"

void Tgraphe::Draw() {}
void Tgraphe::DrawAxis() {}
void Tgraphe::TraceLigne() {}
void Tgraphe::TracePoints() {}
void Tgraphe::TraceSpectre(indiceCourbe) {}
void Tgraphe::TraceUnPoint(IndiceVecteur, indiceCourbe) {}
void Tgraphe::TraceRef() {}
void Tgraphe::TraceFiltres() {}
void Tgraphe::TraceRepere(const Trepere&) {}
void Tgraphe::TraceReticule() {}
void Tgraphe::TraceCurseur() {}
void Tgraphe::ModifCurseur(double, double) {}
void Tgraphe::TraceCroix(qint32, qint32, qint32) {}
void Tgraphe::TracePointBeer(double, double) {}
