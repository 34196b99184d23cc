#include "modes/cinetique/Vexocinet.h"

#include "config/Vexocfg.h"
#include "export/BarreOutils.h"
#include "export/Journal.h"
#include "export/Sauvegarde.h"
#include "link/Vexomain.h"
#include "modes/cinetique/VexocinetJournal.h"
#include "modes/cinetique/VexocinetPanneau.h"
#include "modes/cinetique/VexocinetSpin.h"
#include "modes/commun/Annonces.h"
#include "modes/commun/BarreEspace.h"
#include "modes/commun/GardeEchange.h"
#include "modes/commun/Molette.h"
#include "modes/commun/PlaceFenetre.h"
#include "platform/Application.h"
#include "platform/ComPort.h"
#include "platform/HintWatcher.h"
#include "plot/Graphker.h"
#include "plot/MenuImage.h"
#include "plot/PaintBox.h"
#include "util/Police.h"
#include "util/Talutil.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TCinetiqueForm* CinetiqueForm = nullptr;

namespace {

// The plot opens large enough to read at a glance, and keeps the width it is read at beside the
// "Analyse" panel.
constexpr QSize TailleOuverture{1000, 620};
constexpr int LargeurMini = 550;
constexpr int HauteurMini = 120;
constexpr int BordEcran = 20; // the window stays this much smaller than the screen
constexpr int HauteurBoutonsPanel = 57;
constexpr int HauteurFonte = 13;
constexpr int LargeurLecture = 6;
constexpr int HauteurLecture = 50;
constexpr int LambdaInitiale = 500;
// The longest interval the plan can show: the longest duration (65535 s) over the fewest
// intervals (15), 4 digits.
const QString DeltatLePlusLong = QStringLiteral("δt=0000 s");

QPushButton* BoutonEtape(const QString& texte, QWidget* parent) {
    auto* bouton = new QPushButton(texte, parent);
    // A click must not take the keyboard focus from EditBidon, or the space bar would no longer
    // reach the next step.
    bouton->setFocusPolicy(Qt::NoFocus);
    bouton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return bouton;
}

} // namespace

TCinetiqueForm::TCinetiqueForm(QWidget* parent) : QWidget(parent) {
    FormCreate();
}

TCinetiqueForm::~TCinetiqueForm() {
    // Graphe has no Qt parent, so it is freed by hand. The child widgets go later, in the QWidget
    // destructor, and must not use their pointer to it while being destroyed.
    delete Graphe;
}

void TCinetiqueForm::DonneInteractions(PInteractions interactions) {
    // The window, the graph and the saving must share one object, so that they use the same clock
    // and dialogs. The timer keeps its old interval until the next state change, plan change
    // during a run, or tick.
    Interactions = std::move(interactions);
    Graphe->Interactions = Interactions;
    Sauvegarde->DonneInteractions(Interactions);
}

void TCinetiqueForm::FormCreate() {
    setObjectName(QStringLiteral("CinetiqueForm"));
    setWindowTitle(QStringLiteral("Cinétique avec Rivorid V.exoPC"));
    QFont fonte(PoliceProgramme);
    fonte.setPixelSize(HauteurFonte);
    setFont(fonte);

    Graphe = new Tgraphe;
    Graphe->Interactions = Interactions;
    Journal = std::make_unique<TJournal>(NomJournalCinetique, [this] { return ContenuJournal(); });
    Timer = new QTimer(this);
    Timer->setTimerType(Qt::PreciseTimer); // a tick never comes early, so time stamps fall on Dt
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(CreeToolBar());
    colonne->addWidget(CreeBoutonsPanel());
    Oscillo = new TPaintBox(this);
    Oscillo->setAccessibleName(QStringLiteral("Graphe"));
    PanneauAnalyse = new TPanneauAnalyse(Graphe, this);
    PanneauAnalyse->hide();
    auto* trace = new QHBoxLayout;
    trace->addWidget(Oscillo, 1);
    trace->addWidget(PanneauAnalyse);
    colonne->addLayout(trace, 1);
    LigneEtat = new TLigneEtat(this, Oscillo);
    colonne->addWidget(LigneEtat);

    Graphe->NbreCourbe = 1;
    Graphe->Trace = tPoint;
    Graphe->canvas = Oscillo->Canvas();
    DonneMenuImage(Oscillo, *Graphe, QStringLiteral("cinetique"));
    Graphe->mondeX.nom = QStringLiteral("t");
    Graphe->mondeX.unite = QStringLiteral("s");
    Graphe->mondeX.signif = QStringLiteral("temps");
    Graphe->mondeY.nom = QStringLiteral("A");
    Graphe->mondeY.signif = QStringLiteral("Absorbance");
    Graphe->SetMonde(0, 0, Plan.DureeMesure, Spectro->MaxiAbs);
    DecritGraphe(Oscillo, TexteDernierPoint(*Graphe));

    ConnecteControles();
    gardeEchange_ = new TGardeEchange(this);
    gardeEchange_->Tient(
        {LambdaBtn, ZeroBtn, StartBtn, ZeroBtnBis, ResetBtn, SaveBtn, DureeSB, NbreEdit, NbreSpin});
    AffichePlan();
    LabelDeltat->setText(QStringLiteral("δt=%1 s").arg(Plan.DeltatMesure));
    SetEtatAcq(eaReglageLambda);
    new TBarreEspace(this, [this](QChar& Key) { EditBidonKeyPress(Key); }, {EditBidon});
    DimensionsFenetre();
}

QWidget* TCinetiqueForm::CreeToolBar() {
    ToolBar1 = CreeBarreOutils(this);
    // The saving works on the window's own DejaSauve, NomFichierData and FormatKW3, passed by
    // address, so both sides see the same values.
    TDonneesSauvegarde donnees =
        SauvegardeCinetique(Graphe, &DejaSauve, &NomFichierData, &FormatKW3);
    donnees.Journal = Journal.get();
    // There is something to save from the first point on, even if the run was cut short.
    donnees.Donnees = [this] { return Graphe->nbrePoints > 0; };
    Sauvegarde = new TSauvegarde(this, std::move(donnees), Interactions);
    // The button, menu and actions are made by Sauvegarde; the window only keeps pointers to them,
    // for its handlers and for AfficheEtat.
    SaveBtn = Sauvegarde->SaveBtn;
    SavePopupMenu = Sauvegarde->SavePopupMenu;
    KurvanaM = Sauvegarde->KurvanaM;
    ClipM = Sauvegarde->ClipM;
    FileM = Sauvegarde->FileM;
    PlaceOutil(ToolBar1, SaveBtn);
    RepereBtn = BoutonOutil(ToolBar1, QStringLiteral("Repère"), QStringLiteral("repere"),
                            QStringLiteral("|Placer un repère temporel"));
    ResetBtn = BoutonOutil(ToolBar1, QStringLiteral("RàZ"), QStringLiteral("effacer"),
                           QStringLiteral("|Remise à zéro de l'acquisition"));
    StopBtn = BoutonOutil(ToolBar1, QStringLiteral("Stop"), QStringLiteral("stop"),
                          QStringLiteral("|Arrêt de l'acquisition"));
    ZeroBtnBis = BoutonOutil(ToolBar1, QStringLiteral("Blanc"), QStringLiteral("blanc"),
                             QStringLiteral("|Mettre la cuve avec le solvant puis cliquer ici"));
    PrintBtn = BoutonOutil(ToolBar1, QStringLiteral("Imprimer"), QStringLiteral("imprimer"),
                           QStringLiteral("|Impression du graphe"));
    AnalyseBtn = BoutonOutil(ToolBar1, QStringLiteral("Analyse"), QStringLiteral("analyse"),
                             QStringLiteral("|Ajustement des ordres 0, 1 et 2 entre deux repères"));
    // The checked state says whether the panel is wanted: AnalyseBtnClick reads it after Qt has
    // toggled it.
    AnalyseBtn->setCheckable(true);
    ExitBtn = BoutonOutil(ToolBar1, QStringLiteral("Quitter"), QStringLiteral("quitter"));
    return ToolBar1;
}

QWidget* TCinetiqueForm::CreeBoutonsPanel() {
    // Must exist before CreePlan, CreeEtapes and CreePanneau, which take it as the parent of their
    // widgets.
    BoutonsPanel = new QWidget(this);
    BoutonsPanel->setFixedHeight(HauteurBoutonsPanel);
    auto* ligne = new QHBoxLayout(BoutonsPanel);
    ligne->setContentsMargins(4, 2, 4, 2);
    ligne->addWidget(CreePlan());
    ligne->addWidget(CreeEtapes(), 1);
    EditBidon = new QLineEdit(BoutonsPanel);
    EditBidon->setFixedWidth(0);
    // The window hands the keyboard focus it is given (as it opens, when the application comes
    // back) to the zero-width box, so the space bar takes the next step at once.
    setFocusProxy(EditBidon);
    EditBidon->setAccessibleName(QStringLiteral("Barre d'espace : étape suivante"));
    ligne->addWidget(EditBidon);
    return BoutonsPanel;
}

QWidget* TCinetiqueForm::CreePlan() {
    auto* plan = new QWidget(BoutonsPanel);
    auto* ligne = new QHBoxLayout(plan);
    ligne->setContentsMargins(0, 0, 0, 0);
    Label2 = new QLabel(QStringLiteral("Lambda (nm)"), plan);
    LambdaSE = new QSpinBox(plan);
    LambdaSE->setRange(Spectro->MiniLambda, Spectro->MaxiLambda);
    LambdaSE->setValue(LambdaInitiale);
    LabelDeltat = new QLabel(QStringLiteral("Dt"), plan);
    // As wide as its longest text, so that the arrows after it never move as the interval changes.
    LabelDeltat->setFixedWidth(LabelDeltat->fontMetrics().horizontalAdvance(DeltatLePlusLong));
    DureeSB = new TSpinButton(plan);
    Label3 = new QLabel(QStringLiteral("*Nbre"), plan);
    NbreEdit = new QLineEdit(plan);
    NbreEdit->setMaximumWidth(NbreEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                              2 * NbreEdit->fontMetrics().averageCharWidth());
    NbreSpin = new TSpinButton(plan);
    // Hidden during a run: the duration after it stays where it was.
    GardeSaPlace(NbreSpin);
    Label4 = new QLabel(QStringLiteral("="), plan);
    DureeEdit = new QLineEdit(plan);
    DureeEdit->setEnabled(false);
    DureeEdit->setMaximumWidth(
        DureeEdit->fontMetrics().horizontalAdvance(QStringLiteral("00:00:000")));
    PanelDuree = CreePanneau(QStringLiteral("00:00:00"));
    PanelAbs = CreePanneau(QStringLiteral("00:00:00"));
    LectureS = new QFrame(plan);
    LectureS->setFixedSize(LargeurLecture, HauteurLecture);
    LectureS->setStyleSheet(QStringLiteral("background-color: red; border-radius: 3px;"));
    LectureS->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, LambdaSE, LabelDeltat, DureeSB,
                                                      Label3, NbreEdit, NbreSpin, Label4, DureeEdit,
                                                      PanelDuree, PanelAbs, LectureS})
        ligne->addWidget(w);
    // Each box and arrow named after what it sets, as the labels beside them say it.
    LambdaSE->setAccessibleName(Label2->text());
    MoletteSurFocus({LambdaSE});
    DureeSB->Nomme(QStringLiteral("Dt"));
    NbreEdit->setAccessibleName(QStringLiteral("Nbre"));
    NbreSpin->Nomme(QStringLiteral("Nbre"));
    DureeEdit->setAccessibleName(QStringLiteral("Durée"));
    // The panels' values are what a screen reader reads; what they are is their description.
    LabelDeltat->setAccessibleDescription(QStringLiteral("Intervalle Dt"));
    PanelDuree->setAccessibleDescription(QStringLiteral("Temps écoulé"));
    PanelAbs->setAccessibleDescription(QStringLiteral("Absorbance"));
    return plan;
}

QLabel* TCinetiqueForm::CreePanneau(const QString& texte) {
    auto* panneau = new QLabel(texte, BoutonsPanel);
    panneau->setAlignment(Qt::AlignCenter);
    // Without this a label leaves its background to its parent, and the highlight colour set below
    // would not show.
    panneau->setAutoFillBackground(true);
    QPalette couleurs = panneau->palette();
    // Setting a role without naming a group covers the active, inactive and disabled groups alike,
    // so the panel keeps the active highlight colour when the window loses the focus.
    couleurs.setColor(QPalette::Window, couleurs.color(QPalette::Active, QPalette::Highlight));
    couleurs.setColor(QPalette::WindowText, Qt::white);
    panneau->setPalette(couleurs);
    QFont gras = panneau->font();
    gras.setBold(true);
    panneau->setFont(gras);
    // Measured after the bold font is set, since bold digits are wider. The sample has one digit
    // more than a time such as 00:00:00, so the row does not shift as the values change.
    panneau->setMinimumWidth(panneau->fontMetrics().horizontalAdvance(QStringLiteral("00:00:000")));
    return panneau;
}

// The three step buttons share one place: at most one of them is visible at a time.
QWidget* TCinetiqueForm::CreeEtapes() {
    auto* etapes = new QWidget(BoutonsPanel);
    auto* place = new QGridLayout(etapes);
    place->setContentsMargins(0, 0, 0, 0);
    LambdaBtn = BoutonEtape(QStringLiteral("Choisir la longueur d'onde puis cliquer ici"), etapes);
    ZeroBtn =
        BoutonEtape(QStringLiteral("Mettre la cuve avec le solvant puis cliquer ici"), etapes);
    StartBtn =
        BoutonEtape(QStringLiteral("Mettre la cuve avec la solution puis cliquer ici"), etapes);
    // A hidden widget takes no room in a layout, so the visible button fills the whole cell.
    for (QPushButton* b : {LambdaBtn, ZeroBtn, StartBtn})
        place->addWidget(b, 0, 0);
    HintWatcher::setHint(LambdaBtn, QStringLiteral("|Validation de la longueur d'onde"));
    HintWatcher::setHint(StartBtn, QStringLiteral("START|Lance l'acquisition"));
    return etapes;
}

void TCinetiqueForm::ConnecteControles() {
    Oscillo->OnPaint = [this] { OscilloPaint(); };
    connect(Timer, &QTimer::timeout, this, &TCinetiqueForm::TimerTimer);
    // A line cut between two readings ends the run at once; queued, so that it never runs inside
    // the port's own error handling.
    if (FormMain)
        connect(FormMain->VoieSerie, &ComPort::closedByPeer, this, &TCinetiqueForm::LiaisonCoupee,
                Qt::QueuedConnection);
    connect(LambdaSE, &QSpinBox::valueChanged, this, &TCinetiqueForm::LambdaSEChange);
    connect(LambdaBtn, &QPushButton::clicked, this, &TCinetiqueForm::LambdaBtnClick);
    connect(ZeroBtn, &QPushButton::clicked, this, &TCinetiqueForm::ZeroBtnClick);
    connect(StartBtn, &QPushButton::clicked, this, &TCinetiqueForm::StartBtnClick);
    connect(ZeroBtnBis, &QToolButton::clicked, this, &TCinetiqueForm::ZeroBtnBisClick);
    connect(StopBtn, &QToolButton::clicked, this, &TCinetiqueForm::StopBtnClick);
    connect(ResetBtn, &QToolButton::clicked, this, &TCinetiqueForm::ResetBtnClick);
    connect(RepereBtn, &QToolButton::clicked, this, &TCinetiqueForm::RepereBtnClick);
    connect(PrintBtn, &QToolButton::clicked, this, &TCinetiqueForm::PrintBtnClick);
    // On its checked state, so that a screen reader's toggle opens the panel as a click does.
    connect(AnalyseBtn, &QToolButton::toggled, this, &TCinetiqueForm::AnalyseBtnClick);
    connect(PanneauAnalyse, &TPanneauAnalyse::AjustementChange, Oscillo, &TPaintBox::Invalidate);
    connect(ExitBtn, &QToolButton::clicked, this, &TCinetiqueForm::ExitItemClick);
    connect(DureeSB, &TSpinButton::UpClick, this, &TCinetiqueForm::DureeSBUpClick);
    connect(DureeSB, &TSpinButton::DownClick, this, &TCinetiqueForm::DureeSBDownClick);
    connect(NbreSpin, &TSpinButton::UpClick, this, &TCinetiqueForm::NbreSpinUpClick);
    connect(NbreSpin, &TSpinButton::DownClick, this, &TCinetiqueForm::NbreSpinDownClick);
    // A text that is not a whole number goes to the application's error report, as any error of
    // a handler; it is reported here so that the exception never crosses the line edit's code.
    connect(NbreEdit, &QLineEdit::textChanged, this, [this] {
        try {
            NbreEditChange();
        } catch (const EConvertError& e) {
            Application::ReportException(QString::fromUtf8(e.what()));
        }
    });
}

void TCinetiqueForm::DimensionsFenetre() {
    setMinimumSize(LargeurMini, HauteurMini);
    if (const QScreen* ecran = QApplication::primaryScreen())
        setMaximumSize(ecran->geometry().width() - BordEcran,
                       ecran->geometry().height() - BordEcran);
    OuvreFenetre(this, TailleOuverture);
}

void TCinetiqueForm::OscilloPaint() {
    Graphe->LimiteFenetre = Oscillo->ClientRect();
    Graphe->Draw();
    if (!PanneauAnalyse->isHidden()) {
        PanneauAnalyse->TraceAjustement(*Graphe);
        // The crosses over the fitted curve, so that it never hides one.
        Graphe->TracePoints();
    }
    DecritGraphe(Oscillo, TexteDernierPoint(*Graphe));
}

// After every change of the plan: the duration, the interval, the number box, the time axis and,
// during a run, the timer.
void TCinetiqueForm::AffichePlan() {
    DureeEdit->setText(TexteDuree(Plan.DureeMesure));
    AfficheValeur(LabelDeltat, QStringLiteral("%1 s").arg(Plan.DeltatMesure));
    // The text is written only when it differs, because setText would send the cursor to the end
    // while the user types.
    if (NbreEdit->text() != Plan.TexteNbre()) {
        // Without the blocker, setText would emit textChanged, and NbreEditChange would call
        // AffichePlan again from inside itself.
        const QSignalBlocker silence(NbreEdit);
        NbreEdit->setText(Plan.TexteNbre());
    }
    Graphe->mondeX.maxi = Plan.DureeMesure;
    if (EtatAcq == eaEnCours) {
        // Setting the interval of an active QTimer restarts it, so the next tick comes one full
        // new interval from now. With Dt = 2 and 1000 ms to the second, that is 2000 ms.
        Timer->setInterval(Plan.DeltatMesure * Interactions->MsParSeconde);
        // The journal's plan follows a run lengthened or shortened, and its points a thinning.
        Journal->Reecrit();
    }
    Oscillo->Invalidate();
}

void TCinetiqueForm::DureeSBUpClick() {
    if (EtatAcq == eaEnCours) {
        bool eclaircir = false;
        // The plan may refuse a longer interval during a run. Returning here leaves the timer
        // running undisturbed and the journal as it is.
        if (!Plan.DureeSBUpEnCours(Graphe->nbrePoints, eclaircir))
            return;
        // The points are thinned in place and the count reduced before AffichePlan, which rewrites
        // the journal and must find the points already thinned.
        if (eclaircir)
            Graphe->nbrePoints = EclaircitPoints(Graphe->valeurX.data(), Graphe->valeurY[1].data(),
                                                 Graphe->nbrePoints);
    } else {
        Plan.DureeSBUp();
    }
    AffichePlan();
}

void TCinetiqueForm::DureeSBDownClick() {
    // Serves during a run as well as before it. Unlike the up arrow, it never touches the points
    // already stored.
    Plan.DureeSBDown();
    AffichePlan();
}

void TCinetiqueForm::NbreSpinUpClick() {
    Plan.NbreSpinUp();
    AffichePlan();
}

void TCinetiqueForm::NbreSpinDownClick() {
    Plan.NbreSpinDown();
    AffichePlan();
}

void TCinetiqueForm::NbreEditChange() {
    // When the text is refused the exception skips AffichePlan, so what the user typed stays in
    // the box to be corrected.
    Plan.NbreEditChange(NbreEdit->text());
    AffichePlan();
}

void TCinetiqueForm::SetEtatAcq(TEtatAcquisition etat) {
    // Stored first, because AfficheEtat and the plan display read EtatAcq rather than an argument.
    EtatAcq = etat;
    AfficheEtat();
    // Clears the status line on entering any state but a run, so a caller with a closing message
    // must write it after SetEtatAcq, as FinDuRun and StopBtnClick do.
    if (etat != eaEnCours)
        LigneEtat->Efface();
    Timer->setInterval(Plan.DeltatMesure * Interactions->MsParSeconde);
    if (etat != eaEnCours)
        Timer->stop();
    else if (!Timer->isActive())
        Timer->start();
    if (etat == eaTerminee)
        ReechelonneAbsorbance();
    // AfficheEtat closes the panel in every other state, so it is normally open here only when an
    // already finished run is set to finished again.
    if (etat == eaTerminee && !PanneauAnalyse->isHidden())
        PanneauAnalyse->Actualise();
    Oscillo->Invalidate();
}

void TCinetiqueForm::AfficheEtat() {
    // Everything below depends on the state alone, so the call also brings back buttons a handler
    // had hidden, as LambdaBtnClick does. During a run and after it no step button shows, and the
    // space bar does nothing.
    const TEtatAcquisition e = EtatAcq;
    LambdaBtn->setVisible(e == eaReglageLambda);
    ZeroBtn->setVisible(e == eaReglageZero);
    StartBtn->setVisible(e == eaAttente);
    MontreOutil(StopBtn, e == eaEnCours);
    PanelDuree->setVisible(e == eaEnCours);
    PanelAbs->setVisible(e == eaEnCours);
    RepereBtn->setEnabled(e == eaEnCours);
    MontreOutil(ResetBtn, e == eaTerminee);
    MontreOutil(SaveBtn, e == eaTerminee);
    MontreOutil(ExitBtn, e != eaEnCours);
    NbreSpin->setVisible(e != eaEnCours);
    // The number of points is fixed once the run has begun; the Dt arrows stay usable and go
    // through DureeSBUpClick and DureeSBDownClick.
    NbreEdit->setEnabled(e != eaEnCours);
    // Hidden only while ZeroBtn offers the same blank as the step to take.
    MontreOutil(ZeroBtnBis, e != eaReglageZero);
    MontreOutil(AnalyseBtn, e == eaTerminee);
    if (e != eaTerminee) {
        // setChecked does not emit clicked, so AnalyseBtnClick does not run and the panel has to
        // be hidden here.
        AnalyseBtn->setChecked(false);
        PanneauAnalyse->hide();
    }
    // LambdaSEChange ignores a disabled box, so this also keeps a value set by code from throwing
    // away a run under way or finished.
    LambdaSE->setEnabled(e == eaReglageLambda || e == eaReglageZero || e == eaAttente);
}

// At the end of a run the absorbance axis fits the data: up to the largest absorbance when there
// are at least 3 points, else to the instrument's maximum, and never below 1. The time axis
// reaches the last point, which a run takes past its planned duration.
void TCinetiqueForm::ReechelonneAbsorbance() {
    constexpr quint16 PointsPourAjuster = 3;
    constexpr double HautMini = 1;
    double haut = Spectro->MaxiAbs;
    if (Graphe->nbrePoints >= PointsPourAjuster) {
        // MinMaxSeries gives both ends, but the smallest absorbance is not used: the axis starts
        // at 0.
        double mini = 0;
        MinMaxSeries(Graphe->valeurY[1].data(), Graphe->nbrePoints, mini, haut);
    }
    // Written as a negation so that a maximum that is not a number also gives 1. A largest
    // absorbance of 0.42 gives an axis up to 1, and 1.8 one up to 1.8.
    if (!(haut >= HautMini))
        haut = HautMini;
    // AjoutePoint ends the run only once the elapsed time exceeds the plan. With 60 s planned and
    // Dt = 2 the last point normally falls at 62 s, and the axis ends there.
    Graphe->SetMonde(0, 0, std::max<double>(Plan.DureeMesure, Graphe->MaxiX()), haut);
}

void TCinetiqueForm::EditBidonKeyPress(QChar& Key) {
    // A step held by an exchange in flight is not taken.
    if (Key == QLatin1Char(' ')) {
        // The steps are tested from last to first, because a click can reveal the next button at
        // once. In the other order, one space at the zero step would make the blank, show StartBtn
        // and start the run too. isHidden, unlike isVisible, does not depend on the window itself
        // being shown.
        if (!StartBtn->isHidden() && StartBtn->isEnabled())
            StartBtnClick();
        if (!ZeroBtn->isHidden() && ZeroBtn->isEnabled())
            ZeroBtnClick();
        if (!LambdaBtn->isHidden() && LambdaBtn->isEnabled())
            LambdaBtnClick();
    }
    Key = QChar();
}

void TCinetiqueForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Another window may have moved the instrument meanwhile: a run not begun yet needs the
    // wavelength shown, and its zero there, again.
    const bool avantRun = EtatAcq == eaReglageZero || EtatAcq == eaAttente;
    if (avantRun && FormMain->LambdaInstrument != LambdaSE->value())
        LambdaSEChange();
    GardeDansEcran(this);
    EditBidon->setFocus();
}

void TCinetiqueForm::PrintBtnClick() {
    Graphe->Imprime();
}

void TCinetiqueForm::AnalyseBtnClick() {
    PanneauAnalyse->setVisible(AnalyseBtn->isChecked());
    if (AnalyseBtn->isChecked()) {
        PanneauAnalyse->Actualise();
        // The window grows for the panel rather than leave the plot too narrow to read or hide a
        // result.
        FaitPlacePour(this, Oscillo, PanneauAnalyse);
    }
    Oscillo->Invalidate();
}
