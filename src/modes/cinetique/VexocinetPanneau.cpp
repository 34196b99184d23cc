#include "modes/cinetique/VexocinetPanneau.h"

#include "modes/commun/Copie.h"
#include "modes/commun/Molette.h"
#include "plot/Canvas.h"
#include "plot/Graphker.h"
#include "util/Grilles.h"
#include "util/Talutil.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <span>

namespace {

constexpr int LargeurPanneau = 400;
constexpr int PasCourbe = 200;     // segments of the drawn curve over the fitted interval
constexpr int EpaisseurCourbe = 1; // thin, so that the crosses drawn over it stay visible
constexpr int ColonneK = 0;
// AfficheLigne fills its cells in this same order, so a column added or moved here must follow
// there.
const QStringList Colonnes{QStringLiteral("k"), QStringLiteral("erreur type"), QStringLiteral("R²"),
                           QStringLiteral("t½ (s)"), QStringLiteral("points")};

QString Nombre(double v) {
    return std::isfinite(v) ? RealToText3(v) : MotSansObjet();
}

} // namespace

// The graph is borrowed, not owned, and must outlive the panel. The bound lists stay empty until
// Actualise is called.
TPanneauAnalyse::TPanneauAnalyse(const Tgraphe* graphe, QWidget* parent)
    : QWidget(parent), graphe_(graphe) {
    CreeControles();
}

void TPanneauAnalyse::CreeControles() {
    setFixedWidth(LargeurPanneau);
    // A window made lower than the panel needs scrolls the panel instead of squeezing its
    // controls; the window gives it its whole height as it opens (sizeHint).
    contenu_ = new QWidget;
    auto* defilement = new QScrollArea(this);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setWidget(contenu_);
    auto* cadre = new QVBoxLayout(this);
    cadre->setContentsMargins(0, 0, 0, 0);
    cadre->addWidget(defilement);
    auto* colonne = new QVBoxLayout(contenu_);
    auto* bornes = new QFormLayout;
    DebutCB = new QComboBox(this);
    FinCB = new QComboBox(this);
    AInfiniEdit = new QLineEdit(QStringLiteral("0"), this);
    bornes->addRow(QStringLiteral("De"), DebutCB);
    bornes->addRow(QStringLiteral("à"), FinCB);
    bornes->addRow(QStringLiteral("A∞ (ordre 1)"), AInfiniEdit);
    DebutCB->setAccessibleName(QStringLiteral("Début de l'ajustement"));
    FinCB->setAccessibleName(QStringLiteral("Fin de l'ajustement"));
    AInfiniEdit->setAccessibleName(QStringLiteral("A∞ (ordre 1)"));
    colonne->addLayout(bornes);

    ResultatsGrid = new QTableWidget(NbreOrdres, Colonnes.size(), this);
    ResultatsGrid->setHorizontalHeaderLabels(Colonnes);
    ResultatsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ResultatsGrid->setCornerButtonEnabled(false);
    NommeCoin(ResultatsGrid);
    ResultatsGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ResultatsGrid->setAccessibleName(QStringLiteral("Résultats par ordre"));
    ResultatsGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ResultatsGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The three orders always show whole.
    ResultatsGrid->setFixedHeight(ResultatsGrid->horizontalHeader()->sizeHint().height() +
                                  NbreOrdres *
                                      ResultatsGrid->verticalHeader()->defaultSectionSize() +
                                  2 * ResultatsGrid->frameWidth());
    colonne->addWidget(ResultatsGrid);
    auto* unites =
        new QLabel(QStringLiteral("k en A·s⁻¹ (ordre 0), s⁻¹ (ordre 1), A⁻¹·s⁻¹ (ordre 2)"));
    unites->setWordWrap(true);
    colonne->addWidget(unites);
    MeilleurLabel = new QLabel(this);
    MeilleurLabel->setWordWrap(true);
    EcartesLabel = new QLabel(this);
    EcartesLabel->setWordWrap(true);
    colonne->addWidget(MeilleurLabel);
    colonne->addWidget(EcartesLabel);

    auto* courbe = new QFormLayout;
    OrdreCB = new QComboBox(this);
    for (int o = 0; o < NbreOrdres; ++o)
        OrdreCB->addItem(NomOrdre(TOrdre(o)));
    OrdreCB->setAccessibleName(QStringLiteral("Courbe tracée"));
    courbe->addRow(QStringLiteral("Courbe tracée"), OrdreCB);
    colonne->addLayout(courbe);
    CopierBtn = new QPushButton(QStringLiteral("Copier les résultats"), this);
    colonne->addWidget(CopierBtn);
    colonne->addStretch(1);
    MoletteSurFocus({DebutCB, FinCB, OrdreCB});

    connect(DebutCB, &QComboBox::currentIndexChanged, this, &TPanneauAnalyse::Ajuste);
    connect(FinCB, &QComboBox::currentIndexChanged, this, &TPanneauAnalyse::Ajuste);
    connect(AInfiniEdit, &QLineEdit::textChanged, this, &TPanneauAnalyse::Ajuste);
    connect(OrdreCB, &QComboBox::currentIndexChanged, this, &TPanneauAnalyse::AjustementChange);
    connect(CopierBtn, &QPushButton::clicked, this, &TPanneauAnalyse::CopierBtnClick);
}

QSize TPanneauAnalyse::sizeHint() const {
    const int hauteur = contenu_->heightForWidth(LargeurPanneau);
    return {LargeurPanneau, hauteur > 0 ? hauteur : contenu_->sizeHint().height()};
}

void TPanneauAnalyse::Actualise() {
    // Must come before Ajuste, which takes its interval from these lists. It also puts the bounds
    // back to the whole run, dropping an earlier choice.
    RemplitBornes();
    Ajuste();
}

// The bounds offered: the start of the run, each marker in the order they were placed, the end
// of the run. The start and the end are chosen at first.
void TPanneauAnalyse::RemplitBornes() {
    // An empty run offers 0 for both ends instead of reading a slot that holds no point.
    const int n = graphe_->nbrePoints;
    const double premier = n > 0 ? graphe_->valeurX[0] : 0;
    const double dernier = n > 0 ? graphe_->valeurX[n - 1] : 0;
    for (QComboBox* liste : {DebutCB, FinCB}) {
        // Without this, clear and the first addItem would each run Ajuste on lists that are not
        // complete.
        const QSignalBlocker silence(liste);
        liste->clear();
        liste->addItem(QStringLiteral("début du run (%1 s)").arg(RealToText3(premier)), premier);
        for (const Trepere& r : graphe_->ListeRepere)
            liste->addItem(QStringLiteral("repère %1 (%2 s)").arg(r.Text, RealToText3(r.Valeur)),
                           r.Valeur);
        liste->addItem(QStringLiteral("fin du run (%1 s)").arg(RealToText3(dernier)), dernier);
    }
    // DebutCB already stands on its first item, which Qt selects when an empty list receives it.
    // Signals are live again here, so this change runs Ajuste, with both lists filled.
    FinCB->setCurrentIndex(FinCB->count() - 1);
}

void TPanneauAnalyse::Ajuste() {
    // An empty field and a badly written number both leave 0; only the second also sets a message.
    double aInfini = 0;
    QString motAInfini;
    try {
        if (!AInfiniEdit->text().trimmed().isEmpty())
            aInfini = TextToReal(AInfiniEdit->text());
    } catch (const EConvertError&) {
        motAInfini = QStringLiteral("A∞ : nombre mal écrit, 0 est pris");
    }
    Debut = DebutCB->currentData().toDouble();
    Fin = FinCB->currentData().toDouble();
    // The bounds may be picked in either order: from 120 to 30 is fitted as 30 to 120, while the
    // lists keep showing the choice as made.
    if (Fin < Debut)
        std::swap(Debut, Fin);
    const int n = graphe_->nbrePoints;
    // The spans stop at the n measured points, since the store's later slots can hold times
    // without a reading.
    Analyse = AnalyseCinetique(std::span(graphe_->valeurX.data(), n),
                               std::span(graphe_->valeurY[1].data(), n), Debut, Fin, aInfini);
    if (Analyse.meilleur >= 0) {
        // Selecting the best order would otherwise emit AjustementChange here, before the table
        // and labels are up to date. When no order fits, the curve chosen before stays selected.
        const QSignalBlocker silence(OrdreCB);
        OrdreCB->setCurrentIndex(Analyse.meilleur);
    }
    AfficheResultats();
    const QString ecartes = MotEcartes(Analyse);
    EcartesLabel->setText(motAInfini.isEmpty()
                              ? ecartes
                              : (ecartes.isEmpty() ? motAInfini : motAInfini + "\n" + ecartes));
    // Emitted last, so that a listener finds the analysis, the bounds and the selected order
    // already in agreement.
    emit AjustementChange();
}

void TPanneauAnalyse::AfficheResultats() {
    QStringList lignes;
    for (int o = 0; o < NbreOrdres; ++o) {
        lignes << NomOrdre(TOrdre(o));
        AfficheLigne(o, Analyse.ordres[o]);
    }
    ResultatsGrid->setVerticalHeaderLabels(lignes);
    MeilleurLabel->setText(
        Analyse.meilleur < 0
            ? QStringLiteral("Aucun ordre ne peut être ajusté.")
            : QStringLiteral("Meilleur : %1 (le plus petit écart type résiduel sur A, %2)")
                  .arg(NomOrdre(TOrdre(Analyse.meilleur)),
                       RealToText3(Analyse.ordres[Analyse.meilleur].ecartTypeA)));
}

void TPanneauAnalyse::AfficheLigne(int ligne, const TAjustementCinetique& f) {
    QStringList textes;
    // Both branches give five texts, one per column. A failed fit puts its word first and leaves
    // blanks for the cells the word will cover, but still shows its number of points.
    if (f.valide())
        textes << Nombre(f.k) << Nombre(f.eK) << TexteR2(f.droite.r2) << Nombre(f.demiVie)
               << QString::number(f.droite.n);
    else
        textes << MotEchec(f) << QString() << QString() << QString() << QString::number(f.droite.n);
    for (int c = 0; c < textes.size(); ++c) {
        auto* cellule = new QTableWidgetItem(textes[c]);
        QFont fonte = cellule->font();
        fonte.setBold(ligne == Analyse.meilleur);
        cellule->setFont(fonte);
        // The table takes ownership of the cell and deletes the one it replaces, so repeated fits
        // do not pile up items.
        ResultatsGrid->setItem(ligne, c, cellule);
    }
    // The word of a failed fit spans 4 of the 5 columns, leaving the points visible. A row that
    // fits again must give the span back, or k would go on hiding its neighbours; the test avoids
    // setting a 1 by 1 span where there is none, which Qt warns about.
    if (!f.valide())
        ResultatsGrid->setSpan(ligne, ColonneK, 1, Colonnes.size() - 1);
    else if (ResultatsGrid->columnSpan(ligne, ColonneK) > 1)
        ResultatsGrid->setSpan(ligne, ColonneK, 1, 1);
}

void TPanneauAnalyse::TraceAjustement(Tgraphe& graphe) const {
    const TAjustementCinetique& f = Analyse.ordres[OrdreCB->currentIndex()];
    // With equal bounds there is no interval to draw over; the negated form also stops on a
    // not-a-number bound.
    if (!f.valide() || !(Fin > Debut))
        return;
    TCanvas* canvas = graphe.canvas;
    // The canvas is shared with the rest of the drawing, so its pen is noted here and put back at
    // the end.
    const QColor avant = canvas->PenColor();
    const int epaisseur = canvas->PenWidth();
    canvas->SetPenColor(CouleurAjustement);
    canvas->SetPenWidth(EpaisseurCourbe);
    bool levee = true;
    for (int i = 0; i <= PasCourbe; ++i) {
        // The product is computed in double before the division, so no step is lost to integer
        // rounding: from 30 to 130, i = 50 gives 30 + 100 * 50 / 200 = 55.
        const double t = Debut + (Fin - Debut) * i / PasCourbe;
        // This can be not-a-number for order 2; the negated range test below then lifts the pen as
        // it does for a value off the axis.
        const double a = AbsorbanceAjustee(f, t, Analyse.aInfini);
        // Beyond the absorbance axis the pen lifts, so the curve never runs off the plot.
        if (!(a >= graphe.mondeY.mini && a <= graphe.mondeY.maxi)) {
            levee = true;
            continue;
        }
        qint32 x = 0, y = 0;
        graphe.WindowXY(t, a, x, y);
        // The first point after a gap only places the pen, so no line is drawn across the part
        // that was left out.
        if (levee)
            canvas->MoveTo(x, y);
        else
            canvas->LineTo(x, y);
        levee = false;
    }
    canvas->SetPenColor(avant);
    canvas->SetPenWidth(epaisseur);
}

void TPanneauAnalyse::CopierBtnClick() {
    CopieTableau(TableauCopie(Analyse), this);
}

QList<QStringList> TableauCopie(const TAnalyseCinetique& analyse) {
    QList<QStringList> lignes{{QStringLiteral("Ordre"), QStringLiteral("k"),
                               QStringLiteral("Erreur type k"), QStringLiteral("R²"),
                               QStringLiteral("Demi-vie (s)"), QStringLiteral("Points"),
                               QStringLiteral("s(A)")}};
    for (const TAjustementCinetique& f : analyse.ordres) {
        QStringList ligne{NomOrdre(f.ordre) + (f.ordre == analyse.meilleur
                                                   ? QStringLiteral(" (meilleur)")
                                                   : QString())};
        if (f.valide())
            ligne << NombreCopie(f.k) << NombreCopie(f.eK) << NombreCopie(f.droite.r2)
                  << NombreCopie(f.demiVie) << QString::number(f.droite.n)
                  << NombreCopie(f.ecartTypeA);
        else
            ligne << MotEchec(f);
        lignes << ligne;
    }
    return lignes;
}
