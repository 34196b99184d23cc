#include "modes/commun/Effacement.h"

#include "export/Sauvegarde.h"

bool AccordPourEffacer(TSauvegarde& sauvegarde, const std::function<void()>& sauve) {
    if (!sauvegarde.ASauver() || !sauvegarde.DemandeSauvegarde())
        return true;
    sauve();
    return !sauvegarde.ASauver();
}
