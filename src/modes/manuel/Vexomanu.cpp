#include "modes/manuel/Vexomanu.h"

#include "config/Vexocfg.h"
#include "export/BarreOutils.h"
#include "export/Journal.h"
#include "export/Sauvegarde.h"
#include "link/Vexomain.h"
#include "modes/commun/Annonces.h"
#include "modes/commun/BarreEspace.h"
#include "modes/commun/GardeEchange.h"
#include "modes/commun/Molette.h"
#include "modes/commun/PanneauMaxima.h"
#include "modes/commun/PlaceFenetre.h"
#include "modes/commun/Spectres.h"
#include "modes/manuel/VexomanuJournal.h"
#include "modes/manuel/VexomanuPlan.h"
#include "platform/HintWatcher.h"
#include "plot/MenuImage.h"
#include "plot/PaintBox.h"
#include "util/Interactions.h"
#include "util/Police.h"
#include "util/Talutil.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TSpectreManuel* SpectreManuel = nullptr;

namespace {

constexpr int LargeurClient = 806; // 1612 x 606 at the 192 dpi of the layouts: the smallest
constexpr int HauteurClient = 303;
// The plot opens large enough to read at a glance beside the names of the spectra.
constexpr QSize TailleOuverture{1040, 640};
constexpr int BordEcran = 20; // the window stays this much smaller than the screen
constexpr int HauteurFonte = 13;
constexpr int HauteurGrandeFonte = 20;
constexpr int ChiffresBornes = 3;
constexpr int SectionsHeader = 2;
constexpr int LargeurSection = 160; // 320 pixels at the 192 dpi of the layouts
const QString HintInactif = QStringLiteral("Inactif|Pour modifier, cliquer sur le bouton RàZ");
const QString NomEspace = QStringLiteral("Espace : blanc ou spectre suivant");

QSpinBox* BoiteBorne(QWidget* parent, const QString& nom, int pas) {
    auto* boite = new QSpinBox(parent);
    boite->setSingleStep(pas);
    boite->setAccessibleName(nom);
    // The width is that of six zeros in the box's font: three for the digits of a wavelength,
    // three more as room for the frame and the arrows.
    boite->setMinimumWidth(
        boite->fontMetrics().horizontalAdvance(QString(ChiffresBornes + 3, '0')));
    return boite;
}

} // namespace

TSpectreManuel::TSpectreManuel(QWidget* parent) : QWidget(parent) {
    FormCreate();
}

TSpectreManuel::~TSpectreManuel() {
    // A name being typed is committed as the names grid goes: it must neither reach the journal
    // nor the plot after them, so the grid goes first, without its link to the journal.
    disconnect(SpectreGrid, nullptr, this, nullptr);
    delete SpectreGrid;
    delete graphe;
}

// The plot and the save machinery each hold their own pointer, so a new set must reach all three;
// changing Interactions alone would leave them on the former one. Both objects must exist already,
// which FormCreate sees to.
void TSpectreManuel::DonneInteractions(PInteractions interactions) {
    Interactions = std::move(interactions);
    graphe->Interactions = Interactions;
    Sauvegarde->DonneInteractions(Interactions);
}

void TSpectreManuel::FormCreate() {
    Interactions = InteractionsReelles();
    setObjectName(QStringLiteral("SpectreManuel"));
    setWindowTitle(QStringLiteral("Tracé de spectre avec le Rivorid V.exoPC"));
    QFont fonte(PoliceProgramme);
    fonte.setPixelSize(HauteurFonte);
    setFont(fonte);

    graphe = new Tgraphe;
    graphe->Interactions = Interactions;
    Journal =
        std::make_unique<TJournal>(NomJournalSpectreManuel, [this] { return ContenuJournal(); });
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(CreeToolBar());
    colonne->addWidget(CreePanelBoutons());
    auto* centre = new QHBoxLayout;
    PaintBox = new TPaintBox(this);
    PaintBox->setAccessibleName(QStringLiteral("Graphe"));
    DecritGraphe(PaintBox, TexteMaxima(*graphe));
    centre->addWidget(PaintBox, 1);
    centre->addWidget(CreeSpectreGB());
    PanneauMaxima = new TPanneauMaxima(graphe, this);
    PanneauMaxima->hide();
    centre->addWidget(PanneauMaxima);
    colonne->addLayout(centre, 1);
    Header = new TEnTete(SectionsHeader, LargeurSection, this);
    colonne->addWidget(Header);
    LigneEtat = new TLigneEtat(this, PaintBox);
    colonne->addWidget(LigneEtat);

    graphe->Trace = tSpectre;
    graphe->NbreCourbe = 0;
    graphe->canvas = PaintBox->Canvas();
    DonneMenuImage(PaintBox, *graphe, QStringLiteral("spectre-manuel"));
    graphe->mondeX.nom = QStringLiteral("λ");
    graphe->mondeX.unite = QStringLiteral("nm");
    graphe->mondeX.signif = QStringLiteral("Longueur d'onde");
    graphe->mondeY.nom = QStringLiteral("A");
    graphe->mondeY.signif = QStringLiteral("Absorbance");
    graphe->SetMonde(Spectro->MiniLambda, 0, Spectro->MaxiLambda, Spectro->MaxiAbs);

    ConnecteControles();
    new TBarreEspace(this, [this](QChar& Key) { Edit1KeyPress(Key); }, {Edit1, Edit2});
    // The range (a blank follows it at its next point), Undo (it ends a sample scan with its
    // curve), the names, the reticule and closing stay free during a scan.
    gardeEchange_ = new TGardeEchange(this);
    gardeEchange_->Tient({BlancBtn, SpectreBtn, ResetBtn, SaveBtn});
    // The step is set once the bounds are: a change of a bound, so the range rules run.
    pasSE->setValue(PasMini);
    BornesChange();
    DimensionsFenetre();
}

QToolBar* TSpectreManuel::CreeToolBar() {
    ToolBar1 = CreeBarreOutils(this);
    CreeSauvegarde();
    BlancBtn = BoutonOutil(ToolBar1, QStringLiteral("Blanc"), QStringLiteral("blanc"),
                           QStringLiteral("|Mettre la cuve avec le solvant puis cliquer ici"));
    SpectreBtn = BoutonOutil(ToolBar1, QStringLiteral("Spectre"), QStringLiteral("echantillon"),
                             QStringLiteral("|Mettre la cuve avec l'échantillon puis cliquer ici"));
    StopBtn = BoutonOutil(ToolBar1, QStringLiteral("Stop"), QStringLiteral("stop"),
                          QStringLiteral("|Arrêt de l'acquisition"));
    ReticuleBtn = BoutonOutil(ToolBar1, QStringLiteral("Réticule"), QStringLiteral("reticule"));
    // The button itself holds the on/off state: painting and mouse moves read isChecked(), and no
    // separate flag has to be kept in step.
    ReticuleBtn->setCheckable(true);
    MaximaBtn = BoutonOutil(ToolBar1, QStringLiteral("Maxima"), QStringLiteral("maxima"),
                            QStringLiteral("|Maxima des bandes de chaque spectre"));
    MaximaBtn->setCheckable(true);
    ResetBtn = BoutonOutil(ToolBar1, QStringLiteral("RàZ"), QStringLiteral("effacer"),
                           QStringLiteral("|Supprimer tous les spectres"));
    UndoBtn = BoutonOutil(ToolBar1, QStringLiteral("Défaire"), QStringLiteral("defaire"),
                          QStringLiteral("|Supprimer|Supprimer le dernier spectre"));
    PrintBtn = BoutonOutil(ToolBar1, QStringLiteral("Imprimer"), QStringLiteral("imprimer"),
                           QStringLiteral("|Impression du graphe"));
    ExitBtn = BoutonOutil(ToolBar1, QStringLiteral("Quitter"), QStringLiteral("quitter"));
    return ToolBar1;
}

QWidget* TSpectreManuel::CreePanelBoutons() {
    PanelBoutons = new QWidget(this);
    auto* ligne = new QHBoxLayout(PanelBoutons);
    ligne->setContentsMargins(4, 2, 4, 2);
    // PanelBoutons must be set by now, as CreeLambdaGB uses it as the parent of its box.
    ligne->addWidget(CreeLambdaGB());
    PanelDuree = CreePanneau(PanelBoutons, Edit1);
    PanelDuree->setText(QStringLiteral("00:00:00"));
    PanelLambda = CreePanneau(PanelBoutons, Edit2);
    PanelLambda->setAccessibleDescription(QStringLiteral("Longueur d'onde mesurée (nm)"));
    ligne->addWidget(PanelDuree);
    ligne->addWidget(PanelLambda);
    ligne->addStretch(1);
    return PanelBoutons;
}

QGroupBox* TSpectreManuel::CreeLambdaGB() {
    LambdaGB = new QGroupBox(QStringLiteral("Longueur d'onde (nm)"), PanelBoutons);
    LambdaGB->setAccessibleName(LambdaGB->title());
    auto* ligne = new QHBoxLayout(LambdaGB);
    Mini = new QLabel(QStringLiteral("Mini"), LambdaGB);
    DebutSE = BoiteBorne(LambdaGB, Mini->text(), FlecheBornes);
    Maxi = new QLabel(QStringLiteral("Maxi"), LambdaGB);
    FinSE = BoiteBorne(LambdaGB, Maxi->text(), FlecheBornes);
    Pas = new QLabel(QStringLiteral("Pas"), LambdaGB);
    pasSE = BoiteBorne(LambdaGB, Pas->text(), 1);
    pasSE->setRange(PasMini, PasMaxi);
    // The step is changed with the arrows only.
    pasSE->findChild<QLineEdit*>()->setReadOnly(true);
    // Both bounds first within the instrument, then each against the other.
    DebutSE->setRange(LambdaPlusPetite, LambdaPlusGrande);
    FinSE->setRange(LambdaPlusPetite, LambdaPlusGrande);
    FinSE->setValue(FinInitiale);
    DebutSE->setValue(DebutInitial);
    AfficheBornes();
    MoletteSurFocus({DebutSE, FinSE, pasSE});
    for (auto [etiquette, boite] : {std::pair{Mini, DebutSE}, {Maxi, FinSE}, {Pas, pasSE}}) {
        etiquette->setBuddy(boite);
        ligne->addWidget(etiquette);
        ligne->addWidget(boite);
    }
    return LambdaGB;
}

// A panel in large white text on the active-caption colour, holding a zero-width box that
// catches the space bar.
QLabel* TSpectreManuel::CreePanneau(QWidget* parent, QLineEdit*& bidon) {
    auto* panneau = new QLabel(parent);
    panneau->setAlignment(Qt::AlignCenter);
    panneau->setAutoFillBackground(true);
    QPalette couleurs = panneau->palette();
    // The colour is read from the active group but set for all groups, so the panel looks the same
    // when the window is not the active one.
    couleurs.setColor(QPalette::Window, couleurs.color(QPalette::Active, QPalette::Highlight));
    couleurs.setColor(QPalette::WindowText, Qt::white);
    panneau->setPalette(couleurs);
    QFont grande = panneau->font();
    grande.setPixelSize(HauteurGrandeFonte);
    grande.setBold(true);
    panneau->setFont(grande);
    // Measured after the large bold font is set, and for nine characters, one more than the
    // "00:00:00" first shown; taken earlier, it would be the width in the small font.
    panneau->setMinimumWidth(panneau->fontMetrics().horizontalAdvance(QStringLiteral("000:00:00")));
    auto* place = new QHBoxLayout(panneau);
    place->setContentsMargins(0, 0, 0, 0);
    bidon = new QLineEdit(panneau);
    bidon->setFixedWidth(0);
    bidon->setFrame(false);
    bidon->setAccessibleName(NomEspace);
    place->addWidget(bidon);
    place->addStretch(1);
    return panneau;
}

QGroupBox* TSpectreManuel::CreeSpectreGB() {
    SpectreGB = new QGroupBox(QStringLiteral("Spectres"), this);
    SpectreGB->setAccessibleName(SpectreGB->title());
    auto* pile = new QVBoxLayout(SpectreGB);
    SpectreGrid = new TSpectreGrid(graphe, SpectreGB);
    QFont gras = SpectreGrid->font();
    gras.setBold(true);
    SpectreGrid->setFont(gras);
    // The names take their column's width; the plot takes the rest.
    SpectreGrid->setFixedWidth(SpectreGrid->minimumWidth());
    pile->addWidget(SpectreGrid);
    return SpectreGB;
}

void TSpectreManuel::ConnecteControles() {
    PaintBox->OnPaint = [this] { PaintBoxPaint(); };
    PaintBox->OnMouseMove = [this](Qt::KeyboardModifiers s, int x, int y) {
        PaintBoxMouseMove(s, x, y);
    };
    for (QSpinBox* boite : {DebutSE, FinSE, pasSE})
        connect(boite, &QSpinBox::valueChanged, this, &TSpectreManuel::BornesChange);
    connect(BlancBtn, &QToolButton::clicked, this, &TSpectreManuel::BlancBtnClick);
    connect(SpectreBtn, &QToolButton::clicked, this, &TSpectreManuel::SpectreBtnClick);
    connect(StopBtn, &QToolButton::clicked, this, &TSpectreManuel::StopBtnClick);
    // On their checked state, so that a screen reader's toggle acts as a click does.
    connect(ReticuleBtn, &QToolButton::toggled, this, &TSpectreManuel::ReticuleBtnClick);
    connect(MaximaBtn, &QToolButton::toggled, this, &TSpectreManuel::MaximaBtnClick);
    PanneauMaxima->PlaceReticule = [this](qint32 X, qint32 Y) {
        if (!ReticuleBtn->isVisible())
            return;
        if (!ReticuleBtn->isChecked())
            ReticuleBtn->click();
        PaintBoxMouseMove({}, X, Y);
    };
    connect(ResetBtn, &QToolButton::clicked, this, &TSpectreManuel::ResetBtnClick);
    connect(UndoBtn, &QToolButton::clicked, this, &TSpectreManuel::UndoBtnClick);
    connect(PrintBtn, &QToolButton::clicked, this, &TSpectreManuel::PrintBtnClick);
    connect(ExitBtn, &QToolButton::clicked, this, &TSpectreManuel::ExitItemClick);
    // A name typed for a curve is a change to hand over, and travels with it into the journal.
    connect(SpectreGrid, &QTableWidget::itemChanged, this, [this] {
        Sauvegarde->Modifie();
        JournalApresModification();
    });
}

void TSpectreManuel::DimensionsFenetre() {
    if (const QScreen* ecran = QApplication::primaryScreen()) {
        const QRect zone = ecran->geometry();
        setMaximumSize(zone.width() - BordEcran, zone.height() - BordEcran);
        // The layout is the smallest size, as far as the screen holds it.
        setMinimumSize(QSize(LargeurClient, HauteurClient + LigneEtat->height())
                           .boundedTo(ecran->availableGeometry().size()));
    }
    OuvreFenetre(this, TailleOuverture);
}

// Each bound's limits come from the other bound's value and from the instrument's limit on its own
// side. setRange clips a value that falls outside and signals the change, so once the boxes are
// connected this can run BornesChange and drop the blank.
void TSpectreManuel::AfficheBornes() {
    const TBornes debut = BornesDebut(FinSE->value(), Spectro->MiniLambda);
    const TBornes fin = BornesFin(DebutSE->value(), Spectro->MaxiLambda);
    DebutSE->setRange(debut.mini, debut.maxi);
    FinSE->setRange(fin.mini, fin.maxi);
}

// A blank holds for one range and one step, so any change of the three boxes drops it, including
// one made by code: TermineBalayage therefore sets BlancFait after it has moved Maxi.
void TSpectreManuel::BornesChange() {
    AfficheBornes();
    BlancFait = false;
    // A blank under way follows the new range at its next point: the plot shows that range.
    if (Etat == esBlancEnCours) {
        graphe->mondeX.mini = DebutSE->value();
        graphe->mondeX.maxi = FinSE->value();
    }
    MajControles();
}

// Covers the whole range, while MontrePoint later writes the time left over it: with bounds 400
// and 700 the span passed here is 300, and after the point at 450 it is 250.
void TSpectreManuel::AfficheEstimation() {
    PanelDuree->setAccessibleDescription(QStringLiteral("Durée estimée du balayage"));
    AfficheValeur(PanelDuree,
                  TexteEstimation(DureeBalayage(FinSE->value() - DebutSE->value(),
                                                Spectro->IntervalGOTO, pasSE->value())));
}

// Works everything out afresh from Etat, BlancFait and the number of curves, so it must be called
// after a change to any of them. Before a blank, only Blanc can start a scan and the bounds are
// free; after it, Spectre is enabled too, the bounds are locked and RàZ appears.
void TSpectreManuel::MajControles() {
    const bool attente = Etat == esAttente;
    const bool courbes = graphe->NbreCourbe > 0;
    SaveBtn->setEnabled(courbes);
    SpectreBtn->setEnabled(BlancFait && attente);
    BlancBtn->setEnabled(attente);
    MontreOutil(StopBtn, !attente);
    PanelLambda->setVisible(!attente);
    // Idle clears the status line, so an end-of-scan message has to be written after this call, as
    // FinBalayage and TermineBalayage do.
    if (attente)
        LigneEtat->Efface();
    AfficheEstimation();
    for (QWidget* borne : std::initializer_list<QWidget*>{DebutSE, FinSE, pasSE}) {
        // BlancFait stays false while a blank is being measured, so the bounds can still be
        // changed then; they lock once it is complete.
        borne->setEnabled(!BlancFait);
        HintWatcher::setHint(borne, BlancFait ? HintInactif : QString());
    }
    HintWatcher::setHint(LambdaGB, BlancFait ? HintInactif : QString());
    MontreOutil(ResetBtn, BlancFait);
    // Clearing everything while a sample scan writes into its curve would leave it no curve.
    ResetBtn->setEnabled(attente);
    MontreOutil(UndoBtn, courbes);
    MontreOutil(ReticuleBtn, courbes);
    MontreOutil(MaximaBtn, courbes);
    SpectreGB->setVisible(courbes);
    if (courbes)
        SpectreGrid->MontreCourbes(graphe->NbreCourbe);
    PaintBox->Repaint();
}

// The drawing area is read at each paint, so the plot follows a resize, and the axis height is
// settled before Draw uses it.
void TSpectreManuel::PaintBoxPaint() {
    graphe->LimiteFenetre = PaintBox->ClientRect();
    // hautLive_ acts as a floor on the height worked out here: a point of 2.0 above the top raises
    // it to 1.1 × 2.0 = 2.2, and a lower result is brought back to 2.2. At 0, between scans, it
    // has no effect on a positive top.
    AjusteHauteur(*graphe, Spectro->MaxiAbs, TRegleHauteur{});
    // The top the scan under way raised for a point stays, so the next points still fit.
    if (graphe->mondeY.maxi < hautLive_)
        graphe->mondeY.maxi = hautLive_;
    graphe->Draw();
    graphe->TraceFiltres();
    if (ReticuleBtn->isChecked() && ReticuleBtn->isVisible())
        graphe->TraceReticule();
    graphe->TraceRef();
    if (!PanneauMaxima->isHidden())
        PanneauMaxima->Actualise();
    DecritGraphe(PaintBox, TexteMaxima(*graphe));
}

void TSpectreManuel::MaximaBtnClick() {
    PanneauMaxima->setVisible(MaximaBtn->isChecked());
    PanneauMaxima->Actualise();
    if (MaximaBtn->isChecked())
        FaitPlacePour(this, PaintBox, PanneauMaxima);
}

// Runs when the button is pressed and when it is released; the read-outs are emptied both times,
// since they belong to a former position.
void TSpectreManuel::ReticuleBtnClick() {
    Header->Vide();
    graphe->TraceReticule();
    PaintBox->update();
}

void TSpectreManuel::PaintBoxMouseMove(Qt::KeyboardModifiers, int X, int Y) {
    if (!ReticuleBtn->isChecked() || !ReticuleBtn->isVisible())
        return;
    graphe->TraceReticule();
    double x = 0;
    double y = 0;
    // Converts the pixel position into plot values for the read-outs, while XReticule and
    // YReticule stay in pixels.
    graphe->MondeXY(X, Y, x, y);
    Header->SetSection(1, QStringLiteral(" A=") + RealToText3(y) + QStringLiteral(" "));
    Header->SetSection(0, QStringLiteral(" λ=") + RealToText3(x) + QStringLiteral(" nm"));
    // The new position is stored between the two TraceReticule calls, the first for the former
    // position and the second for the new one; moving these lines would give both calls the same
    // place.
    graphe->XReticule = X;
    graphe->YReticule = Y;
    graphe->TraceReticule();
    PaintBox->update();
}

// Etat is tested first, so EffaceSpectres is not even called during a scan; when it returns false,
// the blank and the journal stay as they are.
void TSpectreManuel::ResetBtnClick() {
    if (Etat != esAttente || !EffaceSpectres(*graphe, Sauve, true, *Interactions, this))
        return;
    // Dropping the blank is what frees the bounds, since MajControles enables their boxes only
    // while BlancFait is false.
    BlancFait = false;
    Journal->Efface();
    Sauvegarde->Modifie();
    MajControles();
}

// Undoing during a sample scan removes the curve being measured: the scan ends with it, so that
// none of its later points lands in another curve.
void TSpectreManuel::UndoBtnClick() {
    if (!DefaitSpectre(*graphe, *Interactions, this))
        return;
    if (Etat == esSpectreEnCours) {
        AbandonneEchange();
        Etat = esAttente;
        hautLive_ = 0;
    }
    Sauvegarde->Modifie();
    JournalApresModification();
    MajControles();
}

void TSpectreManuel::Edit1KeyPress(QChar& Key) {
    if (Key == QLatin1Char(' ')) {
        // After a blank both buttons are enabled, so this order puts the sample first; during a
        // scan neither is, and the space starts nothing.
        if (SpectreBtn->isEnabled())
            SpectreBtnClick();
        else if (BlancBtn->isEnabled())
            BlancBtnClick();
    }
    Key = QChar();
}

void TSpectreManuel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    GardeDansEcran(this);
    FormActivate();
    Edit1->setFocus();
}

void TSpectreManuel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The desktop's focus may reach the window once it is closed: the port's events then stay
    // with the window in use.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        FormActivate();
}

void TSpectreManuel::FormActivate() {
    // Another instrument may have been chosen meanwhile: the range keeps within its own.
    AfficheBornes();
    MajControles();
}
