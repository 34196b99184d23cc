#include "modes/beer/Vexobeer.h"

#include "config/Vexocfg.h"
#include "export/BarreOutils.h"
#include "export/Journal.h"
#include "export/Sauvegarde.h"
#include "link/Vexomain.h"
#include "modes/beer/VexobeerCalcul.h"
#include "modes/beer/VexobeerJournal.h"
#include "modes/beer/VexobeerPanneau.h"
#include "modes/commun/Annonces.h"
#include "modes/commun/BarreEspace.h"
#include "modes/commun/GardeEchange.h"
#include "modes/commun/Molette.h"
#include "modes/commun/PlaceFenetre.h"
#include "platform/HintWatcher.h"
#include "plot/MenuImage.h"
#include "plot/PaintBox.h"
#include "util/Grilles.h"
#include "util/Images.h"
#include "util/Police.h"
#include "util/Talutil.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TBeerForm* BeerForm = nullptr;

namespace {

constexpr QSize TailleClient{704, 381}; // 1408 x 762 at 192 dots per inch: the smallest
// The plot opens large enough to read at a glance beside the grids and the statistics whole.
constexpr QSize TailleOuverture{1040, 700};
constexpr int BordEcran = 20; // the window stays this much smaller than the screen
constexpr int HauteurFonte = 13;
constexpr int LambdaInitiale = 500;
constexpr int LargeurPanel1 = 300; // the statistics' lines mostly on one line each
constexpr int LignesMesures = 8;
constexpr int LignesCalculs = 4;
constexpr int MargeLigne = 6; // pixels of a grid row above the text's height
const QColor CouleurCalculs(255, 0, 0);

// The label before the keyboard box, which is also the box's spoken name: "c (mol/L) =".
QString TexteClavier(const Tmonde& x) {
    return x.nom + QStringLiteral(" (") + x.unite + QStringLiteral(") =");
}

// Makes the two display-only grids of the side panel. The two columns share the width equally, so
// the grid follows its panel without column sizes of its own.
QTableWidget* Grille(int lignes, QWidget* parent) {
    auto* grille = new QTableWidget(lignes, 2, parent);
    grille->horizontalHeader()->hide();
    grille->verticalHeader()->hide();
    // The headings are rows of the grid: its corner button is never shown.
    grille->setCornerButtonEnabled(false);
    NommeCoin(grille);
    grille->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grille->setSelectionMode(QAbstractItemView::SingleSelection);
    grille->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The arrows move among the cells; Tab goes on to the next control.
    grille->setTabKeyNavigation(false);
    // Row height is computed once, from the font inherited from the window, which is why
    // FormCreate sets the font before creating the panels. Text 15 pixels high gives rows of 21.
    grille->verticalHeader()->setDefaultSectionSize(grille->fontMetrics().height() + MargeLigne);
    return grille;
}

} // namespace

TBeerForm::TBeerForm(QWidget* parent) : QWidget(parent) {
    FormCreate();
}

TBeerForm::~TBeerForm() {
    // The plot is not a Qt child, so nothing else deletes it. This runs before the base class
    // deletes the child controls, whose destructors must therefore not use the plot.
    delete Graphe;
}

void TBeerForm::DonneInteractions(PInteractions interactions) {
    Interactions = std::move(interactions);
    // Reads the member, because the parameter has just been moved from. The plot and the save
    // machinery must already exist, so this can only be called once FormCreate has run.
    Graphe->Interactions = Interactions;
    Sauvegarde->DonneInteractions(Interactions);
}

void TBeerForm::FormCreate() {
    setObjectName(QStringLiteral("BeerForm"));
    setWindowTitle(QStringLiteral("Loi de Beer-Lambert avec Rivorid V.exoPC"));
    QFont fonte(PoliceProgramme);
    fonte.setPixelSize(HauteurFonte);
    setFont(fonte);

    // The plot and the journal come before CreeToolBar, which passes both pointers to the save
    // machinery.
    Graphe = new Tgraphe;
    Graphe->Interactions = Interactions;
    Journal = std::make_unique<TJournal>(NomJournalBeer, [this] { return ContenuJournal(); });
    Timer = new QTimer(this);
    // The interval is also the state flag of a wavelength move: DeplacementEnCours reports a move
    // whenever it differs from 1000 ms. Left at Qt's default of 0, a new window would appear to be
    // moving and would never signal an unsent wavelength.
    Timer->setInterval(IntervalleClignotement);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(CreeToolBar());
    colonne->addWidget(CreeBoutonsPanel());
    auto* bas = new QHBoxLayout;
    Oscillo = new TPaintBox(this);
    Oscillo->setAccessibleName(QStringLiteral("Graphe"));
    bas->addWidget(Oscillo, 1);
    bas->addWidget(CreePanel1());
    // The row with the plot takes the spare height, and within it the plot takes the spare width,
    // since the side panel is fixed at 190 pixels.
    colonne->addLayout(bas, 1);
    LigneEtat = new TLigneEtat(this, Oscillo);
    colonne->addWidget(LigneEtat);

    // The single curve is number 1, so absorbances are stored in valeurY[1], not valeurY[0].
    Graphe->NbreCourbe = 1;
    Graphe->Trace = tPoint;
    Graphe->canvas = Oscillo->Canvas();
    DonneMenuImage(Oscillo, *Graphe, QStringLiteral("beer"));
    Graphe->nbrePoints = 0;
    Graphe->mondeY.nom = QStringLiteral("A");
    Graphe->mondeY.signif = QStringLiteral("Absorbance");
    Graphe->mondeY.mini = 0;
    Graphe->mondeY.maxi = 1;
    DecritGraphe(Oscillo, TexteDernierPoint(*Graphe));
    // Settings are read before the signals are connected, so a control changed here does not run
    // its handler.
    LitReglages();
    // Named before the first activation gives the label its text.
    ClavierEdit->setAccessibleName(TexteClavier(Graphe->mondeX));

    ConnecteControles();
    // The keys reach the window before its controls.
    new TBarreEspace(
        this, [this](QChar& Key) { FormKeyPress(Key); }, {}, true);
    gardeEchange_ = new TGardeEchange(this);
    // These controls must exist by now. Print and Quit are left out and stay usable during an
    // exchange; closing the window is how a pending reading is given up.
    gardeEchange_->Tient({LambdaSE, MajBtn, ZeroBtn, EnregistreBtn, ClavierEdit, BeerCalcCB,
                          ModeBtn0, ResetBtn, UndoBtn, SaveBtn});
    DimensionsFenetre();
}

QToolBar* TBeerForm::CreeToolBar() {
    ToolBar1 = CreeBarreOutils(this);
    TDonneesSauvegarde donnees = SauvegardeBeer(
        Graphe, &DejaSauve, &NomFichierData, [this](bool DDE) { return EnvoieDonneesBeer(DDE); });
    donnees.Journal = Journal.get();
    donnees.Donnees = [this] { return Graphe->nbrePoints > 0 || NbreCalc > 0; };
    Sauvegarde = new TSauvegarde(this, std::move(donnees), Interactions);
    SaveBtn = Sauvegarde->SaveBtn;
    PlaceOutil(ToolBar1, SaveBtn);
    SavePopupMenu = Sauvegarde->SavePopupMenu;
    KurvanaM = Sauvegarde->KurvanaM;
    ClipM = Sauvegarde->ClipM;
    FileM = Sauvegarde->FileM;
    ModeBtn0 = BoutonOutil(ToolBar1, QStringLiteral("Mode"), QStringLiteral("mode"),
                           QStringLiteral("|Choix du mode : Beer, A(x), A seul"));
    MajBtn = BoutonOutil(
        ToolBar1, QStringLiteral("MàJ"), ImageMaj,
        QStringLiteral("|Si clignotant, cliquer pour régler la longueur d'onde du spectro"));
    ZeroBtn = BoutonOutil(ToolBar1, QStringLiteral("Zero/Blanc"), QStringLiteral("blanc"),
                          QStringLiteral("|Mettre la cuve avec le solvant puis cliquer ici"));
    EnregistreBtn =
        BoutonOutil(ToolBar1, QStringLiteral("Enregistrer"), QStringLiteral("enregistrer"));
    // Its two captions in one width: the buttons after it stay where they are.
    LargeurPourTextes(EnregistreBtn, {QStringLiteral("Enregistrer"), QStringLiteral("C = ?")});
    ResetBtn = BoutonOutil(ToolBar1, QStringLiteral("RàZ"), QStringLiteral("effacer"),
                           QStringLiteral("|Remise à zéro de l'acquisition"));
    UndoBtn = BoutonOutil(ToolBar1, QStringLiteral("Défaire"), QStringLiteral("defaire"),
                          QStringLiteral("|Suppression de la dernière acquisition"));
    PrintBtn0 = BoutonOutil(ToolBar1, QStringLiteral("Imprimer"), QStringLiteral("imprimer"),
                            QStringLiteral("|Impression du graphe"));
    ExitBtn0 = BoutonOutil(ToolBar1, QStringLiteral("Quitter"), QStringLiteral("quitter"));
    // The window has no zero-width box: its tool buttons take the keyboard focus, so that Tab
    // reaches each of them and the space bar presses the one it is on.
    for (QToolButton* bouton : {SaveBtn, ModeBtn0, MajBtn, ZeroBtn, EnregistreBtn, ResetBtn,
                                UndoBtn, PrintBtn0, ExitBtn0})
        bouton->setFocusPolicy(Qt::TabFocus);
    return ToolBar1;
}

QWidget* TBeerForm::CreeBoutonsPanel() {
    BoutonsPanel = new QWidget(this);
    auto* ligne = new QHBoxLayout(BoutonsPanel);
    ligne->setContentsMargins(4, 2, 4, 2);
    Label2 = new QLabel(QStringLiteral("Lambda (nm)"), BoutonsPanel);
    LambdaSE = new QSpinBox(BoutonsPanel);
    LambdaSE->setRange(Spectro->MiniLambda, Spectro->MaxiLambda);
    LambdaSE->setValue(LambdaInitiale);
    LambdaSE->setAccessibleName(Label2->text());
    MoletteSurFocus({LambdaSE});
    Label2->setBuddy(LambdaSE);
    HintWatcher::setHint(LambdaSE,
                         QStringLiteral("Longueur d'onde|Indiquer la longueur d'onde en nm"));
    LabelClavier = new QLabel(BoutonsPanel);
    ClavierEdit = new QLineEdit(BoutonsPanel);
    LabelClavier->setBuddy(ClavierEdit);
    BeerCalcCB = new QCheckBox(QStringLiteral("Calcul de concentration inconnue"), BoutonsPanel);
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, LambdaSE, LabelClavier, ClavierEdit})
        ligne->addWidget(w);
    ligne->addSpacing(HauteurFonte);
    ligne->addWidget(BeerCalcCB);
    ligne->addStretch(1);
    return BoutonsPanel;
}

QWidget* TBeerForm::CreePanel1() {
    Panel1 = new QWidget(this);
    Panel1->setFixedWidth(LargeurPanel1);
    auto* colonne = new QVBoxLayout(Panel1);
    colonne->setContentsMargins(0, 0, 0, 0);
    BeerMesureGrid = Grille(LignesMesures, Panel1);
    BeerMesureGrid->setAccessibleName(QStringLiteral("Points mesurés"));
    beerCalcGrid = Grille(LignesCalculs, Panel1);
    beerCalcGrid->setAccessibleName(
        QStringLiteral("Valeurs déterminées à partir de la loi de Beer-Lambert"));
    HintWatcher::setHint(beerCalcGrid,
                         QStringLiteral("|Valeurs déterminées à partir de la loi de Beer-Lambert"));
    QPalette rouge = beerCalcGrid->palette();
    rouge.setColor(QPalette::Text, CouleurCalculs);
    beerCalcGrid->setPalette(rouge);
    // The grids scroll; the statistics under them show whole.
    colonne->addWidget(BeerMesureGrid, 2);
    colonne->addWidget(beerCalcGrid, 1);
    PanneauStatistiques = new TPanneauStatistiques(LargeurPanel1, Panel1);
    colonne->addWidget(PanneauStatistiques);
    return Panel1;
}

void TBeerForm::ConnecteControles() {
    Oscillo->OnPaint = [this] { OscilloPaint(); };
    connect(Timer, &QTimer::timeout, this, &TBeerForm::TimerTimer);
    connect(LambdaSE, &QSpinBox::valueChanged, this, &TBeerForm::LambdaSEChange);
    connect(ClavierEdit, &QLineEdit::returnPressed, this, &TBeerForm::ClavierEditKeyPress);
    // On its checked state, so that a screen reader's toggle acts as a click does.
    connect(BeerCalcCB, &QCheckBox::toggled, this, &TBeerForm::BeerCalcCBClick);
    connect(ModeBtn0, &QToolButton::clicked, this, &TBeerForm::AcquisitionItemClick);
    connect(MajBtn, &QToolButton::clicked, this, &TBeerForm::MajBtnClick);
    connect(ZeroBtn, &QToolButton::clicked, this, &TBeerForm::ZeroBtnClick);
    connect(EnregistreBtn, &QToolButton::clicked, this, &TBeerForm::EnregistreBtnClick);
    connect(ResetBtn, &QToolButton::clicked, this, &TBeerForm::ResetBtnClick);
    connect(UndoBtn, &QToolButton::clicked, this, &TBeerForm::UndoBtnClick);
    connect(PrintBtn0, &QToolButton::clicked, this, &TBeerForm::PrintBtnClick);
    connect(ExitBtn0, &QToolButton::clicked, this, &TBeerForm::ExitItemClick);
}

void TBeerForm::DimensionsFenetre() {
    if (const QScreen* ecran = QApplication::primaryScreen()) {
        setMaximumSize(ecran->geometry().size() - QSize(BordEcran, BordEcran));
        // The layout is the smallest size, as far as the screen holds it.
        setMinimumSize((TailleClient + QSize(0, LigneEtat->height()))
                           .boundedTo(ecran->availableGeometry().size()));
    }
    OuvreFenetre(this, TailleOuverture);
}

// Activation re-initialises the window, except when it comes back from one of its own message or
// input boxes: the value being typed stays in its box.
bool TBeerForm::event(QEvent* e) {
    if (e->type() == QEvent::Show) {
        GardeDansEcran(this);
    } else if (e->type() == QEvent::WindowDeactivate) {
        QWidget* active = QApplication::activeWindow();
        retourDeBoite = qobject_cast<QMessageBox*>(active) || qobject_cast<QInputDialog*>(active);
    } else if (e->type() == QEvent::WindowActivate) {
        if (!retourDeBoite)
            FormActivate();
        retourDeBoite = false;
    }
    return QWidget::event(e);
}

// In keyboard mode the space is left to the control that has the focus. The same happens in
// numbered mode when the record button is hidden or disabled.
void TBeerForm::FormKeyPress(QChar& Key) {
    if (Key != QLatin1Char(' ') || ModeAcq != maIncrement)
        return;
    if (EnregistreBtn->isVisibleTo(this) && EnregistreBtn->isEnabled()) {
        EnregistreBtnClick();
        // The null character marks the key as used, so the focused button is not pressed as well.
        Key = QChar();
    }
}

void TBeerForm::FormActivate() {
    InitAttente();
    SignaleLambdaNonEnvoyee();
}

// The value shown was never sent, or another window moved the instrument meanwhile: MàJ blinks.
void TBeerForm::SignaleLambdaNonEnvoyee() {
    if (!DeplacementEnCours() && FormMain->LambdaInstrument != LambdaSE->value())
        ClignoteMaj();
}

// Keeps the points already held; callers wanting an empty series set the counts to zero first.
void TBeerForm::InitAttente() {
    const bool clavier = ModeAcq == maClavier;
    ClavierEdit->setVisible(clavier);
    LabelClavier->setVisible(clavier);
    // This is where the calculation grid disappears after the box has been unticked.
    beerCalcGrid->setVisible(BeerCalcCB->isChecked());
    if (!clavier) {
        // Numbers the whole vector, not just the points held. Keyboard mode must skip this, as it
        // would overwrite the typed values.
        for (int i = 0; i < TailleVecteur; ++i)
            Graphe->valeurX[i] = i;
        Tmonde& x = Graphe->mondeX;
        x.nom = QStringLiteral("n");
        x.signif = QStringLiteral("numéro");
        x.unite.clear();
        x.mini = 0;
        x.maxi = MaxiNumeros(Graphe->nbrePoints);
    }
    Repeint();
    MajControles();
}

bool TBeerForm::DroiteVisible() const {
    // The slope alone is not enough, since it keeps its last value until the next fit. The
    // comparison is also false for a slope that is not a number.
    return BeerCalcCB->isChecked() && Graphe->nbrePoints > 2 && pente > 0;
}

void TBeerForm::MajControles() {
    const IndiceVecteur n = Graphe->nbrePoints;
    MontreBoutonsDonnees();
    DecritGraphe(Oscillo, TexteDernierPoint(*Graphe));
    // Any text being typed is lost here, which is why a return from a message box must not
    // re-initialise the window.
    ClavierEdit->clear();
    const Tmonde& x = Graphe->mondeX;
    LabelClavier->setText(TexteClavier(x));
    ClavierEdit->setAccessibleName(LabelClavier->text());
    const bool clavier = ModeAcq == maClavier;
    ClavierEdit->setVisible(clavier);
    LabelClavier->setVisible(clavier);
    PanneauStatistiques->setVisible(clavier && BeerCalcCB->isChecked());
    QString hint;
    if (clavier) {
        ClavierEdit->setFocus();
        HintWatcher::setHint(ClavierEdit, QStringLiteral("Taper la valeur de ") + x.nom +
                                              QStringLiteral(". Valider pour lire l'absorbance"));
        EnregistreBtn->setText(QStringLiteral("C = ?"));
        hint = QStringLiteral("Cliquer pour déterminer une concentration inconnue");
    } else {
        EnregistreBtn->setText(QStringLiteral("Enregistrer"));
        hint = QStringLiteral("Cliquer pour enregistrer un point");
    }
    HintWatcher::setHint(EnregistreBtn, hint);
    EnregistreBtn->setAccessibleName(EnregistreBtn->text());
    // In keyboard mode the button divides an absorbance by the slope, so it is offered only with a
    // positive one: 0.5 with a slope of 0.2 gives 2.5.
    MontreEnregistre(!clavier || (n >= 3 && BeerCalcCB->isChecked() && pente > 0));
}

void TBeerForm::MontreBoutonsDonnees() {
    const IndiceVecteur n = Graphe->nbrePoints;
    // With one or two points only Undo is offered; Reset and Save join it at the third.
    MontreOutil(ResetBtn, n > 2);
    MontreOutil(SaveBtn, n > 2);
    MontreOutil(UndoBtn, n > 0);
}

// The record button works exactly while it shows, and never while the instrument is busy.
void TBeerForm::MontreEnregistre(bool visible) {
    MontreOutil(EnregistreBtn, visible);
    EnregistreBtn->setEnabled(visible && !EchangeEnCours());
}

void TBeerForm::PrintBtnClick() {
    Graphe->Imprime();
}

void TBeerForm::ExitItemClick() {
    // Goes through closeEvent, exactly as closing from the title bar does.
    close();
}
