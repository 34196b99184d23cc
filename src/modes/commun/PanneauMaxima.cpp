#include "modes/commun/PanneauMaxima.h"

#include "modes/commun/Copie.h"
#include "modes/commun/Molette.h"
#include "util/Grilles.h"
#include "util/Talutil.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

constexpr int DecimalesSeuil = 3;
constexpr double SeuilMini = 0.001;
constexpr double SeuilMaxi = 5;
constexpr double PasSeuil = 0.005;
constexpr int LignesMontrees = 12; // rows the table shows whole before it scrolls
// Same order as the texts Actualise builds for a row.
const QStringList Colonnes{QStringLiteral("λ (nm)"), QStringLiteral("A"), QStringLiteral("Courbe")};

} // namespace

TPanneauMaxima::TPanneauMaxima(const Tgraphe* graphe, QWidget* fenetre)
    : QWidget(fenetre), graphe_(graphe) {
    CreeControles();
    // The shortcut is attached to the window, so the key also works while the focus is outside the
    // panel.
    auto* touche = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), fenetre);
    connect(touche, &QShortcut::activated, this, &TPanneauMaxima::VaAuMaximum);
}

void TPanneauMaxima::CreeControles() {
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(2, 0, 2, 0);
    auto* titre = new QLabel(QStringLiteral("Maxima des bandes"), this);
    QFont gras = titre->font();
    gras.setBold(true);
    titre->setFont(gras);
    colonne->addWidget(titre);
    auto* seuil = new QFormLayout;
    SeuilSE = new QDoubleSpinBox(this);
    SeuilSE->setDecimals(DecimalesSeuil);
    SeuilSE->setRange(SeuilMini, SeuilMaxi);
    SeuilSE->setSingleStep(PasSeuil);
    SeuilSE->setValue(SeuilMaximaDefaut);
    SeuilSE->setAccessibleName(QStringLiteral("Seuil des maxima"));
    SeuilSE->setToolTip(
        QStringLiteral("Hauteur minimale d'un maximum au-dessus des creux voisins"));
    seuil->addRow(QStringLiteral("Seuil (A)"), SeuilSE);
    colonne->addLayout(seuil);
    MaximaGrid = new QTableWidget(0, Colonnes.size(), this);
    MaximaGrid->setHorizontalHeaderLabels(Colonnes);
    MaximaGrid->verticalHeader()->hide();
    MaximaGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MaximaGrid->setCornerButtonEnabled(false);
    NommeCoin(MaximaGrid);
    MaximaGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    MaximaGrid->setAccessibleName(QStringLiteral("Maxima des bandes"));
    MaximaGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    colonne->addWidget(MaximaGrid, 1);
    auto* aide = new QLabel(QStringLiteral("Ctrl+M : réticule sur un maximum"), this);
    aide->setWordWrap(true);
    colonne->addWidget(aide);
    CopierBtn = new QPushButton(QStringLiteral("Copier"), this);
    CopierBtn->setAccessibleName(QStringLiteral("Copier les maxima"));
    colonne->addWidget(CopierBtn, 0, Qt::AlignLeft);
    MoletteSurFocus({SeuilSE});
    connect(SeuilSE, &QDoubleSpinBox::valueChanged, this, &TPanneauMaxima::Actualise);
    connect(CopierBtn, &QPushButton::clicked, this, &TPanneauMaxima::CopierBtnClick);
}

QString TPanneauMaxima::NomCourbe(indiceCourbe c) const {
    return graphe_->Titre[c].isEmpty() ? QStringLiteral("Spectre %1").arg(c) : graphe_->Titre[c];
}

void TPanneauMaxima::Actualise() {
    Maxima = MaximaBandes(*graphe_, SeuilSE->value());
    MaximaGrid->setRowCount(int(Maxima.size()));
    for (int i = 0; i < int(Maxima.size()); ++i) {
        const TMaximum& m = Maxima[i];
        const QStringList textes{QString::number(std::lround(m.lambda)),
                                 QLocale().toString(m.absorbance, 'f', DecimalesSeuil),
                                 NomCourbe(m.courbe)};
        for (int c = 0; c < textes.size(); ++c) {
            auto* cellule = new QTableWidgetItem(textes[c]);
            cellule->setForeground(CouleurCourbe(m.courbe));
            MaximaGrid->setItem(i, c, cellule);
        }
    }
    AjusteGrille();
}

// Every column whole, and the rows up to LignesMontrees without scrolling.
void TPanneauMaxima::AjusteGrille() {
    MaximaGrid->resizeColumnsToContents();
    const int cadre = 2 * MaximaGrid->frameWidth();
    MaximaGrid->setMinimumWidth(MaximaGrid->horizontalHeader()->length() + cadre +
                                MaximaGrid->verticalScrollBar()->sizeHint().width());
    const int lignes = std::clamp(MaximaGrid->rowCount(), 1, LignesMontrees);
    MaximaGrid->setMinimumHeight(MaximaGrid->horizontalHeader()->height() + cadre +
                                 lignes * MaximaGrid->verticalHeader()->defaultSectionSize());
}

void TPanneauMaxima::CopierBtnClick() {
    QList<QStringList> lignes{Colonnes};
    for (const TMaximum& m : Maxima)
        lignes << QStringList{NombreCopie(m.lambda), NombreCopie(m.absorbance),
                              NomCourbe(m.courbe)};
    CopieTableau(lignes, this);
}

double TPanneauMaxima::LambdaReticule() const {
    double x = 0;
    double y = 0;
    graphe_->MondeXY(graphe_->XReticule, graphe_->YReticule, x, y);
    return x;
}

void TPanneauMaxima::VaAuMaximum() {
    if (!PlaceReticule)
        return;
    Maxima = MaximaBandes(*graphe_, SeuilSE->value());
    if (Maxima.empty())
        return;
    // Still where the key left it: the next maximum, so that the key walks through them all.
    int i = 0;
    // The index wraps: with 3 maxima, 2 is followed by 0. The modulo also keeps it in range when
    // the list has shrunk: from 4, (4 + 1) % 3 gives 2.
    if (graphe_->XReticule == dernierX_ && dernier_ >= 0)
        i = (dernier_ + 1) % int(Maxima.size());
    else
        i = int(MaximumLePlusProche(Maxima, LambdaReticule()) - Maxima.data());
    const TMaximum& cible = Maxima[i];
    qint32 X = 0;
    qint32 Y = 0;
    graphe_->WindowXY(cible.lambda, cible.absorbance, X, Y);
    // The pixel whose wavelength is the maximum's or just below it, as a pointer there reads it.
    double x = 0;
    double y = 0;
    graphe_->MondeXY(X, Y, x, y);
    // The pixel found may lie past the maximum: for one at 500.2 nm, a pixel reading 500.5 is
    // stepped back to one reading 500.0. The loop relies on the wavelength growing with X.
    while (x > cible.lambda)
        graphe_->MondeXY(--X, Y, x, y);
    PlaceReticule(X, Y);
    dernier_ = i;
    // Read back after the move, since the callback decides where the reticule really lands; the
    // next press compares against this.
    dernierX_ = graphe_->XReticule;
    MaximaGrid->setCurrentCell(i, 0);
}
