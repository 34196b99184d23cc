/*
 * Manages the curves of a spectrum plot and the two widgets around it. The count NbreCourbe
 * governs everything: a new scan raises it, undo lowers it and clearing sets it to 0, while
 * AjusteHauteur derives the axis top from the curve it designates. The names grid writes edits
 * straight into the plot's titles, but follows the count only when MontreCourbes is called. The
 * header bar keeps its texts in a small model of its own and repeats them as its accessible name.
 */
#include "modes/commun/Spectres.h"

#include "util/Grilles.h"
#include "util/Interactions.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStringList>
#include <QStyledItemDelegate>
#include <algorithm>

const QString TexteMaxiCourbes = QStringLiteral("Nombre maximal de courbes atteint");
const QString TexteDefaireSpectre = QStringLiteral("Suppression du dernier spectre");
const QString TexteEffacerSpectres = QStringLiteral("Suppression de tous les spectres");

namespace {

constexpr double PicMini = 0.1;     // a lower peak is taken as no peak at all
constexpr int LargeurColonne = 160; // 320 pixels at the 192 dpi of the layouts
constexpr int HauteurLigne = 24;    // 48 pixels there
constexpr int DecalageTexte = 2;    // the name sits 2 pixels in from the cell's corner
constexpr int MargeEnTete = 4;      // above and below the header bar's texts

// The editor of a name: in its curve's colour, and every keystroke stored at once.
class TEditeurNom : public QStyledItemDelegate {
public:
    explicit TEditeurNom(TSpectreGrid* grille) : QStyledItemDelegate(grille), grille_(grille) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        auto* editeur = new QLineEdit(parent);
        editeur->setFrame(false);
        editeur->setTextMargins(DecalageTexte, 0, 0, 0);
        QPalette couleurs = editeur->palette();
        couleurs.setColor(QPalette::Text, CouleurCourbe(index.row()));
        editeur->setPalette(couleurs);
        // The row is copied into the handler below, because a model index is not meant to be kept
        // after this call.
        editeur->setFont(option.font);
        const int ligne = index.row();
        // textEdited fires for the user's typing but not for setText, so filling the editor with
        // the current name writes nothing back.
        QObject::connect(
            editeur, &QLineEdit::textEdited, grille_,
            [g = grille_, ligne](const QString& t) { g->SpectreGridSetEditText(ligne, t); });
        return editeur;
    }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->rect.adjust(DecalageTexte, DecalageTexte, 0, 0);
        option->displayAlignment = Qt::AlignLeft | Qt::AlignTop;
    }

private:
    TSpectreGrid* grille_;
};

} // namespace

// With one curve and `sauve` true the answer is 1 and the count stays 1; with `sauve` false it is
// 2. A count of 7 gives 8, and 8 gives 0. A negative count is taken as 0, so the new curve is 1.
// The count is raised here, before the curve has any points.
indiceCourbe CourbeDuNouveauSpectre(Tgraphe& graphe, bool sauve) {
    if (sauve && graphe.NbreCourbe == 1)
        return 1;
    if (graphe.NbreCourbe >= NbreCourbesMaxi)
        return 0;
    graphe.NbreCourbe = std::max(graphe.NbreCourbe, 0) + 1;
    return graphe.NbreCourbe;
}

indiceCourbe ChoisitCourbe(Tgraphe& graphe, bool sauve, const TInteractions& interactions,
                           QWidget* parent) {
    const indiceCourbe c = CourbeDuNouveauSpectre(graphe, sauve);
    if (c == 0)
        interactions.Message(parent, TexteMaxiCourbes);
    return c;
}

void AjusteHauteur(Tgraphe& graphe, double maxiAbs, const TRegleHauteur& regle) {
    if (graphe.NbreCourbe <= 0) {
        graphe.mondeY.maxi = maxiAbs;
        return;
    }
    double m = graphe.MaxiY(std::min(graphe.NbreCourbe, NbreCourbesMaxi));
    // Written as a negation so that a peak that is not a number also takes Repli; `m < PicMini`
    // would let it through. The test on the axis top below uses the same form.
    if (!(m >= PicMini))
        m = regle.Repli;
    if (graphe.NbreCourbe == 1 || !(m <= graphe.mondeY.maxi))
        graphe.mondeY.maxi = regle.Marge * m;
}

bool DefaitSpectre(Tgraphe& graphe, const TInteractions& interactions, QWidget* parent) {
    // The count is tested first, so no question is asked when there is nothing to undo.
    if (graphe.NbreCourbe <= 0 || !interactions.OKAnnuler(parent, TexteDefaireSpectre))
        return false;
    // Only the count changes: the curve's title and values stay in the plot object, beyond the
    // last curve.
    --graphe.NbreCourbe;
    return true;
}

bool EffaceSpectres(Tgraphe& graphe, bool& sauve, bool videTable, const TInteractions& interactions,
                    QWidget* parent) {
    if (!interactions.OKAnnuler(parent, TexteEffacerSpectres))
        return false;
    // With the count at 0, CourbeDuNouveauSpectre starts again at curve 1. The titles are kept.
    graphe.NbreCourbe = 0;
    sauve = true;
    if (videTable)
        graphe.valeurX.fill(0);
    return true;
}

TSpectreGrid::TSpectreGrid(Tgraphe* graphe, QWidget* parent)
    : QTableWidget(1, 1, parent), graphe_(graphe) {
    setObjectName(QStringLiteral("SpectreGrid"));
    setAccessibleName(QStringLiteral("Spectres"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    NommeCoin(this);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(HauteurLigne);
    setColumnWidth(0, LargeurColonne);
    setMinimumWidth(LargeurColonne + 2 * frameWidth());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setItemDelegate(new TEditeurNom(this));
    // Changes made to an item outside the editor's keystrokes, and the commit that ends an edit,
    // reach Titre through this signal.
    connect(this, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { SpectreGridSetEditText(item->row(), item->text()); });
    MontreCourbes(0);
}

void TSpectreGrid::MontreCourbes(int NbreCourbe) {
    // The cells are rebuilt from Titre; without the blocker, itemChanged would send each name back
    // to where it came from.
    const QSignalBlocker silence(this);
    // One more row than curves, for the fixed one: 3 curves give 4 rows, and a count of 12 is
    // limited to 8 curves, hence 9 rows.
    setRowCount(std::clamp(NbreCourbe, 0, NbreCourbesMaxi) + 1);
    for (int r = 0; r < rowCount(); ++r)
        SpectreGridDrawCell(r);
}

// Row 0 is the fixed, empty row; row r shows the name of curve r in its colour.
void TSpectreGrid::SpectreGridDrawCell(int ARow) {
    auto* cellule = new QTableWidgetItem;
    if (ARow == 0) {
        cellule->setFlags(Qt::ItemIsEnabled);
        cellule->setBackground(palette().button());
    } else {
        cellule->setText(graphe_->Titre[ARow]);
        cellule->setForeground(CouleurCourbe(ARow));
        cellule->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    }
    // The table owns the cell and deletes the one it replaces, so redrawing a row leaks nothing.
    setItem(ARow, 0, cellule);
}

void TSpectreGrid::SpectreGridSetEditText(int ARow, const QString& Value) {
    // Row numbers are used directly as curve indices, so this bound protects the title array for
    // both callers, the editor and itemChanged.
    if (ARow >= 1 && ARow <= NbreCourbesMaxi)
        graphe_->Titre[ARow] = Value;
}

TEnTete::TEnTete(int sections, int largeur, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), sections_(new QStandardItemModel(0, sections, this)) {
    // The bar belongs to no table: its model has columns but no rows, and serves only to hold the
    // section texts. The description must be set before Vide runs at the end, because Nomme uses
    // it as the name of an empty bar.
    setObjectName(QStringLiteral("Header"));
    setAccessibleDescription(QStringLiteral("Lecture du réticule"));
    setModel(sections_);
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultSectionSize(largeur);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSectionsClickable(false);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(fontMetrics().height() + 2 * MargeEnTete);
    Vide();
}

QString TEnTete::Section(int k) const {
    return sections_->headerData(k, Qt::Horizontal).toString();
}

void TEnTete::SetSection(int k, const QString& texte) {
    if (k < 0 || k >= sections_->columnCount())
        return;
    sections_->setHeaderData(k, Qt::Horizontal, texte);
    Nomme();
}

void TEnTete::Vide() {
    // Empty texts are stored explicitly, because a header that was never set would show its
    // section number.
    for (int k = 0; k < sections_->columnCount(); ++k)
        sections_->setHeaderData(k, Qt::Horizontal, QString());
    Nomme();
}

// A screen reader reads the read-outs as the bar's name (setting it announces it); the bar
// without one is named after what it is for.
void TEnTete::Nomme() {
    QStringList lectures;
    for (int k = 0; k < sections_->columnCount(); ++k)
        if (const QString texte = Section(k).trimmed(); !texte.isEmpty())
            lectures << texte;
    const QString nom =
        lectures.isEmpty() ? accessibleDescription() : lectures.join(QStringLiteral(", "));
    // Compared first so that an unchanged reading is not announced again. Sections "500 nm", ""
    // and "0,312" give the name "500 nm, 0,312".
    if (accessibleName() != nom)
        setAccessibleName(nom);
}
