#include "link/Vexomain.h"

#include "config/Vexocfg.h"
#include "link/Vexoabout.h"
#include "platform/ComPort.h"
#include "platform/HelpKey.h"
#include "platform/HintWatcher.h"
#include "platform/PortInfo.h"
#include "util/Ecriture.h"
#include "util/Talutil.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <span>

TFormMain* FormMain = nullptr;

namespace {

// The leading space parts these endings from the instrument name, as SetMode joins the two
// directly.
const QString Pret = QStringLiteral(" prêt");
const QString NonTrouve = QStringLiteral(" non trouvé");
// The guide's sections of the main window's two pages.
const QString SectionDepart = QStringLiteral("reveil");
const QString SectionMesure = QStringLiteral("demarrage");
constexpr int MaxItemsSurUneLigne = 4; // from 4 items on, the port group has items div 2 columns

// Help lines of the entry shown above and below the start button.
constexpr int LignesMemo1[] = {1, 2, 6, 7};
// Together with LignesMemo1 this covers Aide[1] to Aide[8], each line once.
constexpr int LignesMemo2[] = {3, 4, 5, 8};

// Taking the array by reference keeps its length N, so the two lists may differ in size.
template <size_t N> QString LignesAide(const TCfgSpectro& entree, const int (&lignes)[N]) {
    QStringList texte;
    for (int ligne : lignes)
        texte << entree.Aide[ligne];
    return texte.join(QLatin1Char('\n'));
}

} // namespace

TFormMain::TFormMain(QWidget* parent) : QWidget(parent) {
    FormCreate();
}

TFormMain::~TFormMain() {
    // A request still under way leaves no busy cursor behind.
    disconnect(Echanges, nullptr, this, nullptr);
    if (Echanges->Occupe())
        QApplication::restoreOverrideCursor();
    // The other windows read Spectro until they are destroyed; the main window goes last.
    delete Spectro;
    Spectro = nullptr;
}

// The busy cursor while the instrument works for a window.
void TFormMain::Occupe(bool occupe) {
    if (occupe)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TFormMain::DonneInteractions(PInteractions interactions) {
    Interactions = std::move(interactions);
}

void TFormMain::FormCreate() {
    ChercheAide(QCoreApplication::applicationFilePath());

    VoieSerie = new ComPort(this);
    Echanges = new TEchangeur(VoieSerie, this);
    connect(Echanges, &TEchangeur::octetsLibres, this,
            qOverload<const QByteArray&>(&TFormMain::VoieSerieTriggerAvail));
    connect(Echanges, &TEchangeur::occupe, this, &TFormMain::Occupe);
    Timer = new QTimer(this);
    VeillePorts = new QTimer(this);
    VeillePorts->setInterval(IntervalleVeillePorts);
    CreeControles();
    ConnecteControles();
    Hints = new HintWatcher(this);
    connect(Hints, &HintWatcher::hintChanged, this, &TFormMain::AppHint);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive)
            AppActivate();
    });
    // The window's own keys, whatever control has the focus.
    new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8), this, this, &TFormMain::ComBtnClick);
    ToucheAide = new HelpKey(this);
    connect(ToucheAide, &HelpKey::pressed, this, &TFormMain::FormHelp);

    zeroAbs = 0;
    AppelKurvana = false;
    AcquisitionEnCours = mNone;
    SpectroPret = false;
    hOui = hNon = 0;
    delete Spectro;
    Spectro = new TSpectro;
    Spectro->chargeConfig();

    VoieSerie->SetComNumber(Spectro->ComNumber);
    VoieSerie->SetBaud(Spectro->Baud);
    Notebook->setCurrentWidget(AttenteTS);
    RemplitListeSpectro();
    comVoulu_ = Spectro->ComNumber;
    RemplitComports();
    ListeSpectroChange();
    SuitPage();
}

void TFormMain::ConnecteControles() {
    connect(ExitBtn, &QPushButton::clicked, this, &TFormMain::ExitItemClick);
    connect(AboutBtn, &QPushButton::clicked, this, &TFormMain::AboutItemClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TFormMain::HelpBtnClick);
    connect(ListeSpectro, &QComboBox::currentIndexChanged, this, &TFormMain::ListeSpectroChange);
    // A typed name selects its entry; a text that names none changes nothing.
    connect(ListeSpectro, &QComboBox::editTextChanged, this, [this](const QString& texte) {
        const int i = ListeSpectro->findText(texte, Qt::MatchExactly);
        if (i >= 0)
            ListeSpectro->setCurrentIndex(i);
    });
    connect(ComBtn, &QToolButton::clicked, this, &TFormMain::ComBtnClick);
    // A port checked in any way (click, keyboard, a screen reader's toggle) becomes the port.
    connect(ComportsItems, &QButtonGroup::idToggled, this, [this](int, bool coche) {
        if (coche)
            ComportsClick();
    });
    connect(StartBtn, &QPushButton::clicked, this, &TFormMain::StartBtnClick);
    connect(DirectBtn, &QPushButton::clicked, this, &TFormMain::DirectBtnClick);
    connect(CinetiqueBtn, &QPushButton::clicked, this, &TFormMain::CinetiqueBtnClick);
    connect(SpectreAutoBtn, &QPushButton::clicked, this, &TFormMain::SpectreAutoBtnClick);
    connect(SpectreMinMaxBtn, &QPushButton::clicked, this, &TFormMain::SpectreMinMaxBtnClick);
    connect(BeerBtn, &QPushButton::clicked, this, &TFormMain::BeerBtnClick);
    connect(Timer, &QTimer::timeout, this, &TFormMain::TimerTimer);
    connect(VeillePorts, &QTimer::timeout, this, &TFormMain::VeillePortsTimer);
    connect(Notebook, &QStackedWidget::currentChanged, this, &TFormMain::SuitPage);
    connect(VoieSerie, &ComPort::closedByPeer, this, &TFormMain::VoieSerieFermee);
}

void TFormMain::RemplitListeSpectro() {
    // Clearing and adding items would move the current index, and ListeSpectroChange would then
    // overwrite NumeroSpectro before it is read below.
    const QSignalBlocker bloque(ListeSpectro);
    ListeSpectro->clear();
    for (int i = 0; i < Spectro->NbreSpectro; ++i)
        ListeSpectro->addItem(Spectro->Spectros[i].Nom);
    ListeSpectro->setCurrentIndex(Spectro->NumeroSpectro);
    ElargitAides();
}

void TFormMain::ElargitAides() {
    // Wide enough for the longest help line of the catalogue, whichever entry is chosen.
    for (const auto& [memo, lignes] : {std::pair{Memo1, std::span<const int>(LignesMemo1)},
                                       std::pair{Memo2, std::span<const int>(LignesMemo2)}}) {
        const QFontMetrics fm(memo->font());
        int largeur = 0;
        for (int i = 0; i < Spectro->NbreSpectro; ++i)
            for (const int ligne : lignes)
                largeur = std::max(largeur, fm.horizontalAdvance(Spectro->Spectros[i].Aide[ligne]));
        // Frame and document margin count on both sides; the scroll bar's width is kept free so
        // that the text still fits when it appears.
        const int bords = 2 * memo->frameWidth() + int(2 * memo->document()->documentMargin()) +
                          memo->verticalScrollBar()->sizeHint().width();
        memo->setMinimumWidth(largeur + bords);
    }
}

void TFormMain::RemplitComports() {
    ChoisitComports({comVoulu_}, true);
}

void TFormMain::ChoisitComports(const QList<qint32>& preferes, bool premierSinon) {
    const bool avaitFocus = Comports->isAncestorOf(QApplication::focusWidget());
    const QSignalBlocker bloque(ComportsItems);
    ConstruitComports();
    for (const qint32 n : preferes) {
        if (QAbstractButton* item = ItemDuPort(n)) {
            item->setChecked(true);
            break;
        }
    }
    if (!ComportsItems->checkedButton() && premierSinon && ComportsItems->button(0))
        ComportsItems->button(0)->setChecked(true);
    if (ComportsItemIndex() >= 0 || premierSinon) {
        const qint32 n = NumeroCom[std::max(ComportsItemIndex(), 0)];
        VoieSerie->SetComNumber(n);
        Spectro->ComNumber = quint16(n);
    }
    DisposeComports();
    if (avaitFocus && ComportsItems->checkedButton())
        ComportsItems->checkedButton()->setFocus();
}

void TFormMain::ConstruitComports() {
    for (QAbstractButton* item : ComportsItems->buttons()) {
        ComportsItems->removeButton(item);
        delete item;
    }
    std::fill(std::begin(NumeroCom), std::end(NumeroCom), 0);
    const PortCatalogue catalogue;
    int nbre = 0;
    for (int n = 1; n <= NbreComMax; ++n) {
        if (!PortExists(n))
            continue;
        NumeroCom[nbre] = n;
        auto* item = new QRadioButton(QStringLiteral("COM%1").arg(n), Comports);
        HintWatcher::setHint(item, PortHintText(catalogue.Details(PortDeviceName(n))));
        ComportsItems->addButton(item, nbre++);
    }
    portsVus_ = PortFilesPresent(NbreComMax);
}

QAbstractButton* TFormMain::ItemDuPort(qint32 n) const {
    for (int i = 0; n != 0 && i <= NbreComMax; ++i)
        if (NumeroCom[i] == n)
            return ComportsItems->button(i);
    return nullptr;
}

void TFormMain::VeillePortsTimer() {
    const QList<quint32> presents = PortFilesPresent(NbreComMax);
    // A hang-up on its way tells of the port itself first.
    if (VoieSerie->HangingUp() || presents == portsVus_)
        return;
    // The port being polled went with its device: as when the instrument hangs up.
    if (VoieSerie->IsOpen() && !presents.contains(VoieSerie->ComNumber()))
        VoieSerieFermee();
    // The open port keeps its item. Otherwise the port chosen last is chosen again once it is
    // back; a port pulled out stays the port, unselected, so that the start buttons say it is
    // gone; a PC that had none takes the first one plugged in.
    const qint32 courant = qint32(VoieSerie->ComNumber());
    if (VoieSerie->IsOpen())
        ChoisitComports({courant}, false);
    else
        ChoisitComports({comVoulu_, courant}, courant == 0);
}

void TFormMain::SuitPage() {
    if (Notebook->currentWidget() == AttenteTS)
        VeillePorts->start();
    else
        VeillePorts->stop();
}

void TFormMain::DisposeComports() {
    const QList<QAbstractButton*> items = ComportsItems->buttons();
    const int nbre = int(items.size());
    // With 3 ports, 3 columns of one row. With 5, 5 / 2 = 2 columns and (5 + 1) / 2 = 3 rows:
    // items 0 to 2 fill the first column, 3 and 4 the second. With 7, 3 columns of 3 rows, the
    // last holding a single item.
    const int colonnes = nbre < MaxItemsSurUneLigne ? nbre : nbre / 2;
    if (colonnes == 0)
        return;
    // Items fill a column before the next one.
    const int lignes = (nbre + colonnes - 1) / colonnes;
    for (int i = 0; i < nbre; ++i)
        ComportsGrille->addWidget(ComportsItems->button(i), i % lignes, i / lignes);
}

int TFormMain::ComportsItemIndex() const {
    return ComportsItems->checkedId();
}

void TFormMain::ListeSpectroChange() {
    const int i = ListeSpectro->currentIndex();
    // The index is -1 when the list has no current entry; the settings in force then stay.
    if (i < 0 || i >= Spectro->NbreSpectro)
        return;
    Spectro->NumeroSpectro = i;
    const TCfgSpectro& entree = Spectro->Spectros[i];
    VoieSerie->SetBaud(entree.BaudC);
    Memo1->setPlainText(LignesAide(entree, LignesMemo1));
    Memo2->setPlainText(LignesAide(entree, LignesMemo2));
    Spectro->Baud = entree.BaudC;
    Spectro->RetirerZero = entree.RetirerZeroC;
    Spectro->MiniLambda = entree.MiniLambdaC;
    Spectro->MaxiLambda = entree.MaxiLambdaC;
}

// Mode and NomAppareil are both set before the closing AppHint, which uses them to choose the
// window and its caption. While a mode is in use only its own button stays visible; mNone shows
// all four.
void TFormMain::SetMode(Tmode Acq) {
    // Calling an empty std::function throws, and this one is empty until set at start.
    if (ChoixNouveauFichier)
        ChoixNouveauFichier();
    SpectreAutoBtn->setVisible(Acq == mNone || Acq == mSpectreAuto);
    CinetiqueBtn->setVisible(Acq == mNone || Acq == mCinetique);
    BeerBtn->setVisible(Acq == mNone || Acq == mBeer);
    SpectreMinMaxBtn->setVisible(Acq == mNone || Acq == mSpectreMinMax);
    Notebook->setCurrentWidget(SpectroPret ? MenuTS : AttenteTS);
    AcquisitionEnCours = Acq;
    NomAppareil = Spectro->Spectros[Spectro->NumeroSpectro].Nom + (SpectroPret ? Pret : NonTrouve);
    if (Acq == mNone)
        InstalleGestionnaires();
    // Passes the hint now showing, so that a change of mode does not wipe it from the caption.
    AppHint(Hints->currentHint());
}

// Also null for a mode whose window has not been set yet, so callers test the result.
QWidget* TFormMain::FenetreDuMode(Tmode Acq) const {
    switch (Acq) {
    case mSpectreAuto:
        return FenetreSpectreAuto;
    case mSpectreMinMax:
        return FenetreSpectreMinMax;
    case mCinetique:
        return FenetreCinetique;
    case mBeer:
        return FenetreBeer;
    case mNone:
        break;
    }
    return nullptr;
}

// The caption doubles as the hint line: an empty hint brings the instrument name back.
void TFormMain::AppHint(const QString& hint) {
    QWidget* cible = AcquisitionEnCours == mNone ? this : FenetreDuMode(AcquisitionEnCours);
    if (cible)
        cible->setWindowTitle(hint.isEmpty() ? NomAppareil : hint);
}

void TFormMain::AppActivate() {
    if (QWidget* fenetre = FenetreDuMode(AcquisitionEnCours)) {
        fenetre->activateWindow();
        fenetre->setFocus();
    }
}

void TFormMain::OuvreMode(Tmode Acq) {
    // Comes before show(), so the window appears with its caption already written.
    SetMode(Acq);
    if (QWidget* fenetre = FenetreDuMode(Acq)) {
        fenetre->show();
        fenetre->raise();
        fenetre->activateWindow();
    }
}

void TFormMain::SpectreAutoBtnClick() {
    OuvreMode(mSpectreAuto);
}

void TFormMain::SpectreMinMaxBtnClick() {
    OuvreMode(mSpectreMinMax);
}

void TFormMain::CinetiqueBtnClick() {
    OuvreMode(mCinetique);
}

void TFormMain::BeerBtnClick() {
    OuvreMode(mBeer);
}

void TFormMain::ChercheAide(const QString& programme) {
    Aide = CheminsAide(programme);
    fichierCHM = QFileInfo::exists(Aide.chm);
    fichierGuide = QFileInfo::exists(Aide.guide);
}

void TFormMain::HelpBtnClick() {
    // Passes the main window itself, so the guide opens at its page's section; F1 leaves the
    // window to be found by FormHelp.
    if (fichierCHM || fichierGuide)
        FormHelp(this);
    else
        Interactions->Erreur(MessageAideAbsente(Aide));
}

// Tries the window asked about, then the window of the mode in use, then falls back on the page
// showing in the main window. A null window takes the same path, as De gives "" for it.
QString TFormMain::SectionAide(const QWidget* fenetre) const {
    // A box that belongs to no known window (an error box) is about the window in use.
    if (!fenetre || fenetre->window() != this) {
        for (const QWidget* w :
             {fenetre, static_cast<const QWidget*>(FenetreDuMode(AcquisitionEnCours))}) {
            const QString section = SectionsAide.De(w);
            if (!section.isEmpty())
                return section;
        }
    }
    return Notebook->currentWidget() == MenuTS ? SectionMesure : SectionDepart;
}

void TFormMain::FormHelp(const QWidget* fenetre) {
    if (!fenetre)
        fenetre = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                    : QApplication::activeWindow();
    if (!fichierCHM && !fichierGuide)
        return;
    QUrl url = QUrl::fromLocalFile(fichierCHM ? Aide.chm : Aide.guide);
    if (!fichierCHM)
        url.setFragment(SectionAide(fenetre));
    const QString echec = OuvreAide(url);
    if (!echec.isEmpty())
        Interactions->Erreur(echec);
}

void TFormMain::AboutItemClick() {
    if (AboutBox)
        AboutBox->exec();
}

void TFormMain::ExitItemClick() {
    close();
}

void TFormMain::closeEvent(QCloseEvent* event) {
    // Quitting from here closes the measurement window in use first, so that it asks about data
    // not saved yet and keeps its save destination, as when the user closes it.
    if (QWidget* fenetre = FenetreDuMode(AcquisitionEnCours); fenetre && fenetre->isVisible())
        fenetre->close();
    // Runs after the measurement window's close, which may still need the port and Spectro; Fermee
    // goes out last, once the port is closed.
    FormClose();
    event->accept();
    emit Fermee();
}

void TFormMain::FormClose() {
    if (VoieSerie->Tracing || VoieSerie->Logging)
        VoieSerie->WriteTraceAndLog();
    QString raison;
    if (SpectroPret && AvecVerif && !Spectro->sauveConfig(&raison))
        Interactions->Erreur(MessageEcritureImpossible(SettingsFile, raison));
    FermePort();
}
