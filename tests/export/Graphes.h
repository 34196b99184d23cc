/*
 * Builds the plots, page constants and contexts that the export tests hand to the file writers,
 * and loads the expected bytes. Spectre uses the wavelength itself as the slot index, while Points
 * fills consecutive slots and counts them in nbrePoints; in both, valeurY takes the curve, from 1,
 * before the slot. Contexte adds a fixed path and date to a page, which keeps the output
 * comparable with stored fixtures.
 */
#pragma once

#include "export/TexteDonnees.h"
#include "plot/Graphker.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <limits>
#include <memory>
#include <utility>

// Plots and contexts as the measurement windows hold them when they hand their data over.

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

inline const QString CheminTest = QStringLiteral("/usr/bin/vexopc");
inline const QString DateTest = QStringLiteral("20/12/2024 11:47:00");

inline TInfoPage Constante(const QString& symbole, const QString& unite, const QString& signif,
                           const QString& valeur, const QString& commentaire = QString()) {
    return {true, symbole, unite, signif, valeur, commentaire};
}

inline TInfoPage SansConstante(const QString& commentaire = QString()) {
    TInfoPage page;
    page.Commentaire = commentaire;
    return page;
}

inline TContexte Contexte(const TInfoPage& page) {
    return {CheminTest, DateTest, page};
}

// A spectrum: one row per measured wavelength, one absorbance per curve.
struct PointSpectre {
    int lambda;
    QList<double> absorbances;
};

// A wavelength is used as an index without a check, so it must be a valid slot. With slotsMesures
// false, absorbances are stored but valeurX is left as constructed.
inline std::unique_ptr<Tgraphe> Spectre(int courbes, const QList<PointSpectre>& points,
                                        bool slotsMesures = true) {
    auto graphe = std::make_unique<Tgraphe>();
    graphe->NbreCourbe = courbes;
    for (const PointSpectre& p : points) {
        if (slotsMesures)
            graphe->valeurX[p.lambda] = p.lambda;
        // The list counts from 0 and the curves from 1: {500, {0.8, 0.4512}} puts 0.8 in
        // valeurY[1][500] and 0.4512 in valeurY[2][500].
        for (int c = 1; c <= p.absorbances.size(); ++c)
            graphe->valeurY[c][p.lambda] = p.absorbances[c - 1];
    }
    return graphe;
}

// Sequential points (kinetics, Beer-Lambert) in curve 1, with markers.
inline std::unique_ptr<Tgraphe> Points(const QList<std::pair<double, double>>& points,
                                       const QList<Trepere>& reperes = {}) {
    auto graphe = std::make_unique<Tgraphe>();
    graphe->NbreCourbe = 1;
    for (const auto& [x, y] : points) {
        // nbrePoints serves as the write index and is raised last, so x and y of a point land in
        // the same slot.
        graphe->valeurX[graphe->nbrePoints] = x;
        graphe->valeurY[1][graphe->nbrePoints] = y;
        ++graphe->nbrePoints;
    }
    graphe->ListeRepere = reperes;
    return graphe;
}

inline void NommeAxes(Tgraphe& graphe, const QString& nomX, const QString& uniteX,
                      const QString& signifX) {
    graphe.mondeX.nom = nomX;
    graphe.mondeX.unite = uniteX;
    graphe.mondeX.signif = signifX;
    graphe.mondeY.nom = QStringLiteral("A");
    graphe.mondeY.unite = QString();
    graphe.mondeY.signif = QStringLiteral("Absorbance");
}

// The placeholder makes a missing fixture visible in the failure message and unequal to an empty
// output.
inline QByteArray Fixture(const QString& nom) {
    QFile fichier(QStringLiteral(VEXO_TESTS_SOURCE_DIR "/export/fixtures/") + nom);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("(fixture absente)");
}
