#include "modes/beer/VexobeerPanneau.h"

#include "modes/commun/Copie.h"
#include "plot/Graphker.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TPanneauStatistiques::TPanneauStatistiques(int largeur, QWidget* parent)
    : QWidget(parent), largeur_(largeur) {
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
    CopierBtn = new QPushButton(QStringLiteral("Copier"), this);
    CopierBtn->setAccessibleName(QStringLiteral("Copier les statistiques"));
    colonne->addWidget(titre);
    colonne->addWidget(StatistiquesLabel);
    colonne->addWidget(CopierBtn, 0, Qt::AlignLeft);
    connect(CopierBtn, &QPushButton::clicked, this, &TPanneauStatistiques::CopierBtnClick);
}

void TPanneauStatistiques::Actualise(const Tgraphe& graphe,
                                     std::span<const double> absDeterminees) {
    const int n = graphe.nbrePoints;
    calculees_ = n >= StandardsMiniStatistiques;
    absDeterminees_ = QList<double>(absDeterminees.begin(), absDeterminees.end());
    if (calculees_) {
        Statistiques = StatistiquesBeer(std::span(graphe.valeurX.data(), n),
                                        std::span(graphe.valeurY[1].data(), n));
        StatistiquesLabel->setText(TexteStatistiques(Statistiques, absDeterminees));
    } else {
        StatistiquesLabel->setText(QStringLiteral("Trois étalons au moins."));
    }
    StatistiquesLabel->setAccessibleName(StatistiquesLabel->text());
    // Every line shows whole, the last one included, at the column's width.
    StatistiquesLabel->setMinimumHeight(StatistiquesLabel->heightForWidth(largeur_) +
                                        StatistiquesLabel->fontMetrics().descent());
    updateGeometry();
    CopierBtn->setEnabled(calculees_);
}

void TPanneauStatistiques::CopierBtnClick() {
    CopieTableau(TableauStatistiques(Statistiques, absDeterminees_), this);
}

QList<QStringList> TableauStatistiques(const TStatistiquesBeer& stats,
                                       std::span<const double> absDeterminees) {
    const TDroite& d = stats.libre;
    QList<QStringList> lignes{
        {QStringLiteral("Grandeur"), QStringLiteral("Valeur"), QStringLiteral("Erreur type")}};
    if (!d.valide()) {
        lignes << QStringList{QStringLiteral("Droite A = a + b·c"), VerdictOrdonnee(stats)};
        return lignes;
    }
    lignes << QStringList{QStringLiteral("b (pente)"), NombreCopie(d.pente), NombreCopie(d.ePente)}
           << QStringList{QStringLiteral("a (ordonnée à l'origine)"), NombreCopie(d.ordonnee),
                          NombreCopie(d.eOrdonnee)}
           << QStringList{QStringLiteral("t de a"), NombreCopie(stats.tOrdonnee)}
           << QStringList{QStringLiteral("t critique (95 %)"), NombreCopie(stats.tCritique)}
           << QStringList{QStringLiteral("s(y/x)"), NombreCopie(d.sYX)}
           << QStringList{QStringLiteral("R²"), NombreCopie(d.r2)}
           << QStringList{QStringLiteral("LD = 3 s(y/x)/b"), NombreCopie(stats.ld)}
           << QStringList{QStringLiteral("LQ = 10 s(y/x)/b"), NombreCopie(stats.lq)}
           << QStringList{QStringLiteral("Points"), QString::number(d.n)};
    if (absDeterminees.empty())
        return lignes;
    lignes << QStringList{QStringLiteral("A"), QStringLiteral("c"), QStringLiteral("± (95 %)")};
    for (const double a0 : absDeterminees) {
        const TConcentrationLue lue = ConcentrationLue(stats, a0);
        lignes << QStringList{NombreCopie(a0), NombreCopie(lue.c), NombreCopie(lue.demiLargeur)};
    }
    return lignes;
}
