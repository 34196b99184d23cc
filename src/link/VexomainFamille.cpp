/*
 * Finds the model family in a catalogue name by substring, then gives the speed limit that
 * AppliqueFamille applies to the current scan speed.
 */
#include "link/VexomainFamille.h"

#include "config/Vexocfg.h"

namespace {

struct Famille {
    const char* motif;
    const char* nomCourt;
};

// Tested in this order; a later match replaces an earlier one.
constexpr Famille Familles[] = {
    {"Rozo", "Rozo"},
    {"Dururuva", "Dururuva"},
    {"Varod", "Varod"},
    {"Rirevozu", "RirEvozu"},
};

} // namespace

QString NomCourtModele(const QString& Nom) {
    QString nomCourt = FamilleVexo;
    // No early exit: a name containing both "Rozo" and "Varod" ends as "Varod".
    for (const Famille& f : Familles)
        if (Nom.contains(QLatin1String(f.motif), Qt::CaseSensitive))
            nomCourt = QLatin1String(f.nomCourt);
    return nomCourt;
}

quint16 VitesseMaxModele(const QString& nomCourt) {
    return nomCourt == FamilleVexo ? VitesseMaxVexo : VitesseMaxAutres;
}
