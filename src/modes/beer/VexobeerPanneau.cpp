/*
 * Builds a titled, scrollable text panel and refills it from the plot's points. Actualise
 * recomputes everything at each call, so the label, Statistiques and calculees_ follow the number
 * of points passed in. Below the minimum, Statistiques keeps its previous contents, so check
 * Calculees() before reading it.
 */
#include "modes/beer/VexobeerPanneau.h"

#include "plot/Graphker.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

TPanneauStatistiques::TPanneauStatistiques(QWidget* parent) : QWidget(parent) {
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    auto* titre = new QLabel(QStringLiteral("Statistiques de l'étalonnage"), this);
    QFont gras = titre->font();
    gras.setBold(true);
    titre->setFont(gras);
    StatistiquesLabel = new QLabel(this);
    StatistiquesLabel->setWordWrap(true);
    StatistiquesLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StatistiquesLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A low window scrolls the statistics instead of squeezing the grids above them.
    auto* defilement = new QScrollArea(this);
    // The label takes the width of the scroll area, so long lines wrap; without this the hidden
    // horizontal bar could leave text out of reach.
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setWidget(StatistiquesLabel);
    colonne->addWidget(titre);
    colonne->addWidget(defilement, 1);
}

void TPanneauStatistiques::Actualise(const Tgraphe& graphe,
                                     std::span<const double> absDeterminees) {
    const int n = graphe.nbrePoints;
    calculees_ = n >= StandardsMiniStatistiques;
    if (calculees_) {
        // The spans stop at n because the vectors have slots beyond the points in use.
        Statistiques = StatistiquesBeer(std::span(graphe.valeurX.data(), n),
                                        std::span(graphe.valeurY[1].data(), n));
        StatistiquesLabel->setText(TexteStatistiques(Statistiques, absDeterminees));
    } else {
        StatistiquesLabel->setText(QStringLiteral("Trois étalons au moins."));
    }
    // Assistive tools read the accessible name, so it must follow each new text.
    StatistiquesLabel->setAccessibleName(StatistiquesLabel->text());
}
