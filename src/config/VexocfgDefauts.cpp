/*
 * Keeps the built-in catalogue as a constant table of plain C strings and turns one row into a
 * TCfgSpectro on request. TSpectro::setDefaut asks for the rows one after another to fill its
 * first slots. The wavelength range is not in the table, because the rows share one.
 */
#include "config/VexocfgDefauts.h"

namespace {

struct Defaut {
    const char* nom;
    qint32 baud;
    bool retirerZero;
    quint16 vitesseMax;
    const char* aide[6];
};

// A row's position is its catalogue index and the number of its [Aide<i>] section in the settings
// file. Reordering rows would pair saved sections with other models.
constexpr Defaut Defauts[NbreDefauts] = {
    {"V.exo \"ancien\"",
     4800,
     true,
     8,
     {"Vérifier que Vexo est éteint et son porte-cuve vide", "Allumer le Vexo, \"tESt\" apparaît",
      "Attendre disparition de \"tESt\" sur le Vexo", "\"PC\" apparaît sur le Vexo",
      "Appuyer sur le bouton gauche \"->/o\"  du Vexo", ""}},
    {"V.exo I/PC",
     4800,
     true,
     8,
     {"Vérifier que Vexo est éteint et son porte-cuve vide", "",
      "Allumer le Vexo et attendre environ 30 secondes",
      "Attendre disparition de \"tESt\" sur le Vexo", "Le Vexo est alors prêt", ""}},
    {"V.exo \"récent\"",
     4800,
     true,
     8,
     {"Vérifier que Vexo est éteint et son porte-cuve vide", "Allumer le Vexo, \"tESt\" apparaît",
      "Attendre disparition de \"tESt\" sur le Vexo", "Le Vexo est alors prêt", "", ""}},
    {"Rozo Z",
     9600,
     false,
     3,
     {"Vérifier que Rozo Z est éteint et son porte-cuve vide", "",
      "Allumer le Rozo Z et attendre environ 30 secondes", "", "", ""}},
    {"Vozi Dururuva",
     9600,
     true,
     3,
     {"Vérifier que Vozi Dururuva est éteint et son porte-cuve vide",
      "Allumer le Vozi Dururuva et attendre l'apparition de \"PC\"",
      "Le Vozi Dururuva est prêt quand \"PC\" disparaît", "", "", ""}},
    {"Vazu Varod",
     9600,
     true,
     3,
     {"Vérifier que Vazu Varod est éteint et son porte-cuve vide",
      "Allumer le Vazu Varod et attendre l'apparition de \"PC\"",
      "Le Vozi Dururuva est prêt quand \"PC\" disparaît", "", "", ""}},
    {"Rirevozu",
     9600,
     false,
     3,
     {"Allumer le spectro (O/I), porte-cuve vide",
      "Faire effectuer l'autotest au spectro, puis l'éteindre (O/I)", "Le spectro se rallume", "",
      "Cliquer ci-dessous pour accéder au menu",
      "ou sur le spectro \"Config RS232\", appuyer sur \"val\""}},
};

} // namespace

TCfgSpectro DefautSpectro(int i) {
    // The index is not checked, so the caller must stay within 0..NbreDefauts - 1.
    const Defaut& d = Defauts[i];
    TCfgSpectro entry;
    // Shifts from the table, which counts from 0, to Aide, which counts from 1. The texts hold
    // accented letters, hence the UTF-8 decoding.
    for (int ligne = 1; ligne <= 6; ++ligne)
        entry.Aide[ligne] = QString::fromUtf8(d.aide[ligne - 1]);
    entry.Nom = QString::fromUtf8(d.nom);
    entry.BaudC = d.baud;
    entry.RetirerZeroC = d.retirerZero;
    entry.VitesseMaxC = d.vitesseMax;
    entry.MiniLambdaC = MiniLambdaDefaut;
    entry.MaxiLambdaC = MaxiLambdaDefaut;
    return entry;
}
