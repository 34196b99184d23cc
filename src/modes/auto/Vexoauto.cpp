#include "modes/auto/Vexoauto.h"

#include "config/Vexocfg.h"
#include "export/BarreOutils.h"
#include "export/Journal.h"
#include "export/Sauvegarde.h"
#include "link/Vexomain.h"
#include "modes/auto/VexoautoJournal.h"
#include "modes/commun/Annonces.h"
#include "modes/commun/BarreEspace.h"
#include "modes/commun/GardeEchange.h"
#include "modes/commun/PanneauMaxima.h"
#include "modes/commun/PlaceFenetre.h"
#include "modes/commun/Spectres.h"
#include "platform/HintWatcher.h"
#include "plot/MenuImage.h"
#include "plot/PaintBox.h"
#include "util/Images.h"
#include "util/Police.h"
#include "util/Talutil.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TSpectreForm* SpectreForm = nullptr;

namespace {

// The smallest size, at which the window opens: the plot reads at a glance.
constexpr int LargeurClient = 1000;
constexpr int HauteurClient = 600;
constexpr int SectionsHeader = 10;
constexpr int LargeurSection = 50;
constexpr int MargeSection = 8;
constexpr int TailleImageBouton = 32;
constexpr double MargeHaut = 1.05; // the axis top stands 5 % above the newest peak

// The parent owns the button. The Expanding policy lets the blank and sample buttons share the
// width of their row.
QPushButton* BoutonImage(const QString& caption, const QString& image, QWidget* parent) {
    auto* bouton = new QPushButton(Image(image), caption, parent);
    bouton->setIconSize(QSize(TailleImageBouton, TailleImageBouton));
    bouton->setAccessibleName(caption);
    // Clicking leaves the keyboard focus in the zero-width box, for the space bar.
    bouton->setFocusPolicy(Qt::NoFocus);
    bouton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return bouton;
}

} // namespace

TSpectreForm::TSpectreForm(QWidget* parent)
    : QWidget(parent), Decodeur([](quint16 valeur1, quint16 valeur2) {
          return Spectro->WordToAbs(valeur1, valeur2);
      }) {
    FormCreate();
}

TSpectreForm::~TSpectreForm() {
    // A name being typed is committed as the names grid goes: it must neither reach the journal
    // nor the plot after them, so the grid goes first, without its link to the journal.
    disconnect(SpectreGrid, nullptr, this, nullptr);
    delete SpectreGrid;
    // FormCreate makes the graph without a parent, so Qt does not free it with the widgets.
    delete Graphe;
}

// The argument is spent after the move, so the member is what gets passed on. The graph and the
// save object must use the same interactions as the window, and both exist once FormCreate has
// run.
void TSpectreForm::DonneInteractions(PInteractions interactions) {
    Interactions = std::move(interactions);
    Graphe->Interactions = Interactions;
    Sauvegarde->DonneInteractions(Interactions);
}

void TSpectreForm::FormCreate() {
    setObjectName(QStringLiteral("SpectreForm"));
    Graphe = new Tgraphe;
    Graphe->Interactions = Interactions;
    Journal =
        std::make_unique<TJournal>(NomJournalSpectreAuto, [this] { return ContenuJournal(); });
    Graphe->Trace = tSpectre;
    Graphe->mondeX.unite = QStringLiteral("nm");
    Graphe->mondeX.nom = QStringLiteral("λ");
    Graphe->mondeX.signif = QStringLiteral("Longueur d'onde");
    Graphe->mondeY.nom = QStringLiteral("A");
    Graphe->mondeY.signif = QStringLiteral("Absorbance");
    Graphe->SetMonde(Spectro->LambdaFiltreIR, 0, Spectro->LambdaFiltreUV, Spectro->MaxiAbs);
    Graphe->MinRef = Graphe->MaxRef = 0;
    Graphe->NbreCourbe = 0;

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(CreeToolBar());
    colonne->addWidget(CreePanelBoutons());
    auto* milieu = new QHBoxLayout;
    PaintBox = new TPaintBox(this);
    PaintBox->setAccessibleName(QStringLiteral("Spectres"));
    DecritGraphe(PaintBox, TexteMaxima(*Graphe));
    QFont gras(PoliceProgramme);
    gras.setBold(true);
    PaintBox->setFont(gras);
    PaintBox->Canvas()->SetFont(gras); // the graph's labels are drawn bold too
    milieu->addWidget(PaintBox, 1);
    milieu->addWidget(CreeSpectres());
    PanneauMaxima = new TPanneauMaxima(Graphe, this);
    PanneauMaxima->hide();
    milieu->addWidget(PanneauMaxima);
    colonne->addLayout(milieu, 1);
    // 100 pixels at the 192 dpi of the layouts, and never narrower than a read-out.
    const int largeur =
        std::max(LargeurSection,
                 fontMetrics().horizontalAdvance(QStringLiteral(" A8=0,000 ")) + MargeSection);
    Header = new TEnTete(SectionsHeader, largeur, this);
    colonne->addWidget(Header);
    LigneEtat = new TLigneEtat(this, PaintBox);
    colonne->addWidget(LigneEtat);
    Graphe->canvas = PaintBox->Canvas();
    DonneMenuImage(PaintBox, *Graphe, QStringLiteral("spectre-auto"));

    setWindowTitle(QStringLiteral("Tracé automatique de spectre avec Rivorid VexoPC (%1 à %2 nm)")
                       .arg(Spectro->LambdaFiltreIR)
                       .arg(Spectro->LambdaFiltreUV));
    ConnecteControles();
    new TBarreEspace(this, [this](QChar& Key) { Edit1KeyPress(Key); }, {Edit1});
    // The names of the spectra, the reticule, printing and closing stay free: none of them
    // touches the instrument or the spectra being measured.
    gardeEchange_ = new TGardeEchange(this);
    gardeEchange_->Tient({BlancBtn, SpectreBtn, SaveBtn, ResetBtn, UndoBtn});
    MajControles();
    const QSize taille(LargeurClient, HauteurClient + LigneEtat->height());
    // The layout is the smallest size, as far as the screen holds it; the plot takes what is more.
    if (const QScreen* ecran = QApplication::primaryScreen())
        setMinimumSize(taille.boundedTo(ecran->availableGeometry().size()));
    OuvreFenetre(this, taille);
}

QToolBar* TSpectreForm::CreeToolBar() {
    ToolBar1 = CreeBarreOutils(this);
    TDonneesSauvegarde donnees = SauvegardeSpectreAuto(Graphe, &SpectreSauve);
    // A plain pointer: the window's unique_ptr keeps ownership of the journal.
    donnees.Journal = Journal.get();
    // Evaluated when called, so the answer follows undo and reset rather than the state at
    // construction.
    donnees.Donnees = [this] { return Graphe->NbreCourbe > 0; };
    Sauvegarde = new TSauvegarde(this, std::move(donnees), Interactions);
    // This button, like the menu and actions below, belongs to the save object; the window only
    // keeps pointers to them.
    SaveBtn = Sauvegarde->SaveBtn;
    SaveBtn->setFocusPolicy(Qt::NoFocus);
    PlaceOutil(ToolBar1, SaveBtn);
    SavePopupMenu = Sauvegarde->SavePopupMenu;
    KurvanaM = Sauvegarde->KurvanaM;
    ClipM = Sauvegarde->ClipM;
    FileM = Sauvegarde->FileM;
    ReticuleBtn = BoutonOutil(ToolBar1, QStringLiteral("Réticule"), QStringLiteral("reticule"));
    ReticuleBtn->setCheckable(true);
    MaximaBtn = BoutonOutil(ToolBar1, QStringLiteral("Maxima"), QStringLiteral("maxima"),
                            QStringLiteral("|Maxima des bandes de chaque spectre"));
    MaximaBtn->setCheckable(true);
    ResetBtn = BoutonOutil(ToolBar1, QStringLiteral("RàZ"), QStringLiteral("effacer"),
                           QStringLiteral("|Supprimer tous les spectres"));
    UndoBtn = BoutonOutil(ToolBar1, QStringLiteral("Défaire"), QStringLiteral("defaire"),
                          QStringLiteral("|Supprimer le dernier spectre"));
    PrintBtn = BoutonOutil(ToolBar1, QStringLiteral("Imprimer"), QStringLiteral("imprimer"),
                           QStringLiteral("|Impression du graphe"));
    ExitBtn0 = BoutonOutil(ToolBar1, QStringLiteral("Quitter"), QStringLiteral("quitter"));
    return ToolBar1;
}

QWidget* TSpectreForm::CreePanelBoutons() {
    PanelBoutons = new QWidget(this);
    auto* ligne = new QHBoxLayout(PanelBoutons);
    ligne->setContentsMargins(4, 2, 4, 2);
    // The zero-width box comes first in the tab order and takes the focus as the window opens,
    // so the space bar starts the next step at once.
    Edit1 = new QLineEdit(PanelBoutons);
    Edit1->setFixedWidth(0);
    Edit1->setAccessibleName(QStringLiteral("Barre d'espace : étape suivante"));
    Edit1->setContextMenuPolicy(Qt::NoContextMenu);
    BlancBtn = BoutonImage(QStringLiteral("Mettre la cuve avec le solvant puis cliquer ici"),
                           QStringLiteral("blanc"), PanelBoutons);
    SpectreBtn = BoutonImage(QStringLiteral("Mettre la cuve avec l'échantillon puis cliquer ici"),
                             QStringLiteral("echantillon"), PanelBoutons);
    // Hidden until a blank is done: the blank's button stays where it is.
    GardeSaPlace(SpectreBtn);
    ligne->addWidget(Edit1);
    ligne->addWidget(BlancBtn);
    ligne->addWidget(SpectreBtn);
    setFocusProxy(Edit1);
    return PanelBoutons;
}

QWidget* TSpectreForm::CreeSpectres() {
    SpectreGB = new QGroupBox(QStringLiteral("Spectres"), this);
    SpectreGB->setAccessibleName(SpectreGB->title());
    auto* cadre = new QVBoxLayout(SpectreGB);
    SpectreGrid = new TSpectreGrid(Graphe, SpectreGB);
    cadre->addWidget(SpectreGrid);
    SpectreGB->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    SpectreGB->hide();
    SpectreGrid->hide();
    return SpectreGB;
}

void TSpectreForm::ConnecteControles() {
    PaintBox->OnPaint = [this] { PaintBoxPaint(); };
    PaintBox->OnMouseMove = [this](Qt::KeyboardModifiers, int X, int Y) {
        PaintBoxMouseMove(X, Y);
    };
    connect(BlancBtn, &QPushButton::clicked, this, &TSpectreForm::BlancBtnClick);
    connect(SpectreBtn, &QPushButton::clicked, this, &TSpectreForm::SpectreBtnClick);
    // On their checked state, so that a screen reader's toggle acts as a click does.
    connect(ReticuleBtn, &QToolButton::toggled, this, &TSpectreForm::ReticuleBtnClick);
    connect(MaximaBtn, &QToolButton::toggled, this, &TSpectreForm::MaximaBtnClick);
    PanneauMaxima->PlaceReticule = [this](qint32 X, qint32 Y) {
        if (!ReticuleBtn->isEnabled())
            return;
        if (!ReticuleBtn->isChecked())
            ReticuleBtn->click();
        PaintBoxMouseMove(X, Y);
    };
    connect(ResetBtn, &QToolButton::clicked, this, &TSpectreForm::ResetBtnClick);
    connect(UndoBtn, &QToolButton::clicked, this, &TSpectreForm::UndoBtnClick);
    connect(PrintBtn, &QToolButton::clicked, this, &TSpectreForm::PrintBtnClick);
    connect(ExitBtn0, &QToolButton::clicked, this, &TSpectreForm::ExitItemClick);
    // A name typed for a spectrum is a change to hand over, and travels with it into the journal.
    connect(SpectreGrid, &QTableWidget::itemChanged, this, [this] {
        Sauvegarde->Modifie();
        JournalApresModification();
    });
}

// Brings every control back to the idle state that the flags and curve count call for, and ends
// what Occupe displayed. It changes no spectrum and can be called repeatedly.
void TSpectreForm::MajControles() {
    MontreOutil(SaveBtn, spectreFait);
    MontreOutil(PrintBtn, spectreFait);
    // Without a blank the sample button is both hidden and disabled. The disabled state matters to
    // Edit1KeyPress, which uses it to choose the next step.
    SpectreBtn->setVisible(blancFait);
    SpectreBtn->setEnabled(blancFait);
    // A new blank may be taken at any idle moment, even with spectra on record.
    BlancBtn->setEnabled(true);
    ReticuleBtn->setEnabled(spectreFait);
    MaximaBtn->setEnabled(spectreFait);
    Header->Vide();
    SpectreGrid->setVisible(spectreFait);
    MontreOutil(ResetBtn, Graphe->NbreCourbe > 0);
    MontreOutil(UndoBtn, Graphe->NbreCourbe > 0);
    // Enabling is separate from showing: these buttons are held during an exchange and must work
    // again afterwards, whether or not they are visible now.
    for (QToolButton* outil : {SaveBtn, ResetBtn, UndoBtn})
        outil->setEnabled(true);
    LigneEtat->Efface();
    // The names box appears from the second curve on. With one curve the grid is marked visible,
    // but its hidden parent keeps it off the screen.
    SpectreGB->setVisible(Graphe->NbreCourbe > 1);
    if (Graphe->NbreCourbe > 1)
        SpectreGrid->MontreCourbes(Graphe->NbreCourbe);
    unsetCursor();
}

// A blank or a scan under way: both steps, and whatever would change the spectra meanwhile, wait.
void TSpectreForm::Occupe(const QString& hint) {
    setCursor(Qt::WaitCursor);
    LigneEtat->Progression(hint);
}

void TSpectreForm::PaintBoxPaint() {
    Graphe->LimiteFenetre = PaintBox->ClientRect();
    Header->Vide();
    // The progress text stays while the blank or the scan it tells of lasts.
    if (!EchangeEnCours())
        HintWatcher::setHint(PaintBox, QString());
    AjusteHauteur(*Graphe, Spectro->MaxiAbs, TRegleHauteur{Spectro->MaxiAbs, MargeHaut});
    Graphe->Draw();
    if (ReticuleBtn->isChecked() && ReticuleBtn->isEnabled())
        Graphe->TraceReticule();
    if (!PanneauMaxima->isHidden())
        PanneauMaxima->Actualise();
    DecritGraphe(PaintBox, TexteMaxima(*Graphe));
}

// The filled slot the pointer's wavelength x rounds up to, with its absorbance on curve 1 in y;
// without one (the pointer outside the measured range), one past LambdaFiltreUV and x, y as they
// were.
qint32 TSpectreForm::EmplacementReticule(double& x, double& y) const {
    // The search starts one slot after the first because each test also reads slot i - 1. With
    // neighbouring slots at 500 and 501 nm, a pointer at 500.3 gives 501. A value at or below the
    // first slot matches nothing, and the loop then ends past the last slot, which the caller must
    // test before indexing a curve.
    qint32 i = std::max(EmplacementIR(), 0) + 1;
    for (; i <= EmplacementUV(); ++i)
        if (Graphe->valeurX[i - 1] < x && x <= Graphe->valeurX[i]) {
            x = Graphe->valeurX[i];
            y = Graphe->valeurY[1][i];
            return i;
        }
    return i;
}

qint32 TSpectreForm::EmplacementIR() {
    // The filter limit in nm serves directly as a vector index, so it is clamped to 0..IndiceMaxi.
    return std::clamp<qint32>(Spectro->LambdaFiltreIR, 0, IndiceMaxi);
}

qint32 TSpectreForm::EmplacementUV() {
    return std::clamp<qint32>(Spectro->LambdaFiltreUV, 0, IndiceMaxi);
}

void TSpectreForm::PaintBoxMouseMove(int X, int Y) {
    if (!ReticuleBtn->isChecked() || !ReticuleBtn->isEnabled())
        return;
    // TraceReticule works as a toggle: this call takes the reticule off at its old position, and
    // the one at the end draws it at the new one. Both are needed, and the stored position may
    // change only between them.
    Graphe->TraceReticule();
    double x = 0;
    double y = 0;
    Graphe->MondeXY(X, Y, x, y);
    const qint32 i = EmplacementReticule(x, y);
    // The position is converted back to pixels after the search, so the reticule jumps to the
    // measured point of curve 1 instead of staying under the pointer. Outside the range x and y
    // are unchanged and it follows the pointer.
    Graphe->WindowXY(x, y, Graphe->XReticule, Graphe->YReticule);
    Header->SetSection(1, QStringLiteral(" A=") + RealToText3(y) + QStringLiteral(" "));
    Header->SetSection(0, QStringLiteral(" λ=") + RealToText3(x) + QStringLiteral(" nm"));
    // Outside the measured range there is no slot to read: the curves' sections stay empty.
    const bool dansLaPlage = i <= EmplacementUV();
    // From two curves on, section 1 is overwritten: " A=" becomes " A1=", and curve k goes to
    // section k. With three curves, sections 1 to 3 hold absorbances and section 0 the wavelength.
    // The index i is used only inside the range, since past it there may be no vector element.
    if (Graphe->NbreCourbe >= 2)
        for (indiceCourbe k = 1; k <= std::min(Graphe->NbreCourbe, NbreCourbesMaxi); ++k)
            Header->SetSection(k, dansLaPlage
                                      ? QStringLiteral(" A%1=").arg(k) +
                                            RealToText3(Graphe->valeurY[k][i]) + QStringLiteral(" ")
                                      : QString());
    Graphe->TraceReticule();
}

void TSpectreForm::ReticuleBtnClick() {
    // The read-outs belong to the former reticule position, so they go both when it is switched on
    // and when it is switched off.
    Header->Vide();
    Graphe->TraceReticule();
}

void TSpectreForm::MaximaBtnClick() {
    PanneauMaxima->setVisible(MaximaBtn->isChecked());
    PanneauMaxima->Actualise();
    if (MaximaBtn->isChecked())
        FaitPlacePour(this, PaintBox, PanneauMaxima);
}

void TSpectreForm::UndoBtnClick() {
    // When this returns false, the controls, the journal and the unsaved state are left alone.
    if (!DefaitSpectre(*Graphe, *Interactions, this))
        return;
    MontreOutil(UndoBtn, Graphe->NbreCourbe > 0);
    MontreOutil(ResetBtn, Graphe->NbreCourbe > 0);
    SpectreGrid->MontreCourbes(Graphe->NbreCourbe);
    PaintBox->Repaint();
    // Undoing the only spectrum takes the count from 1 to 0 and clears the flag; with two or more
    // it stays set.
    spectreFait = Graphe->NbreCourbe > 0;
    Sauvegarde->Modifie();
    JournalApresModification();
}

void TSpectreForm::ResetBtnClick() {
    if (!EffaceSpectres(*Graphe, SpectreSauve, false, *Interactions, this))
        return;
    // With no spectrum left the journal is erased, whereas an undo goes through
    // JournalApresModification.
    Journal->Efface();
    Sauvegarde->Modifie();
    // Must come before MajControles, which reads it. blancFait is left as it is, so another sample
    // can be scanned without repeating the blank.
    spectreFait = false;
    PaintBox->Repaint();
    MajControles();
}

// The sample button is tested first: before any blank it is disabled and a space starts the blank,
// afterwards a space starts a scan. While both are held by an exchange, a space does nothing. The
// key is cleared in every case, so the box stays empty.
void TSpectreForm::Edit1KeyPress(QChar& Key) {
    if (Key == QLatin1Char(' ')) {
        if (SpectreBtn->isEnabled())
            SpectreBtnClick();
        else if (BlancBtn->isEnabled())
            BlancBtnClick();
    }
    Key = QChar();
}

void TSpectreForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    GardeDansEcran(this);
    Edit1->setFocus();
}

void TSpectreForm::PrintBtnClick() {
    Graphe->Imprime();
}
