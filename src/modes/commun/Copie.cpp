#include "modes/commun/Copie.h"

#include "util/Ecriture.h"
#include "util/MoindresCarres.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <cmath>

namespace {

constexpr int ChiffresCopie = 7;

} // namespace

QString NombreCopie(double valeur) {
    if (!std::isfinite(valeur))
        return MotSansObjet();
    QLocale langue;
    langue.setNumberOptions(QLocale::OmitGroupSeparator);
    return langue.toString(valeur, 'g', ChiffresCopie);
}

QString TexteTableau(const QList<QStringList>& lignes) {
    QString texte;
    for (const QStringList& ligne : lignes)
        texte += ligne.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    return texte;
}

void CopieTableau(const QList<QStringList>& lignes, const QWidget* depuis) {
    QGuiApplication::clipboard()->setText(TexteTableau(lignes));
    AnnonceSurLigneEtat(depuis, TextePressePapiers);
}
