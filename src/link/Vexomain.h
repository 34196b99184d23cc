#pragma once

#include "link/Echangeur.h"
#include "link/EchecsInstrument.h"
#include "link/VexomainAide.h"
#include "util/Interactions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class ComPort;
class QAbstractButton;
class HelpKey;
class HintWatcher;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;

// The mode in use: which measurement window drives the instrument.
enum Tmode { mNone, mSpectreAuto, mSpectreMinMax, mCinetique, mBeer };

// The main window: instrument and port choice, the wake-up handshake, the mode page, and the
// instrument commands the measurement windows call. Owns Spectro and the serial port VoieSerie.
// Everything runs on the window thread.
class TFormMain : public QWidget {
    Q_OBJECT

public:
    static constexpr int NbreComMax = 50;              // ports COM1..COM50 are looked for
    static constexpr int IntervalleSondage = 750;      // ms between two polls of the handshake
    static constexpr int IntervalleVeillePorts = 1000; // ms between two looks at the ports

    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // Link state (see the handshake in VexomainLien.cpp).
    bool SpectroPret = false; // the link is ready: the mode page is offered
    bool AvecVerif = false;   // the instrument itself confirmed it; settings are saved on close
    QString NomAppareil;      // the instrument name, then " prêt" or " non trouvé"
    QString nomCourt;         // short model name: scan speed limit and trace file names
    quint16 hOui = 0;         // data trigger on "O", 0 when none
    quint16 hNon = 0;         // data trigger on "N", 0 when none
    QByteArray ChaineLue;     // free bytes received since last cleared, in arrival order
    qint32 NumeroCom[NbreComMax + 1] = {}; // port number of each item of Comports
    bool fichierCHM = false;               // the help file exists
    FichiersAide Aide;                     // the help files looked for, the ".CHM" one first
    bool fichierGuide = false;             // the guide installed with the program exists
    TSectionsAide
        SectionsAide; // the guide's section of the other windows and dialogs, set at start

    double zeroAbs = 0;           // absorbance of the last blank, 0 when none
    quint16 LambdaInstrument = 0; // wavelength last sent; 0 once the instrument's own scan moved it
    bool AppelKurvana = false;    // the analysis program asked for data
    Tmode AcquisitionEnCours = mNone;

    // The measurement windows, set at start (null until then): SetMode shows them, AppHint writes
    // their caption, AppActivate gives them the focus.
    QWidget* FenetreSpectreAuto = nullptr;
    QWidget* FenetreSpectreMinMax = nullptr;
    QWidget* FenetreCinetique = nullptr;
    QWidget* FenetreBeer = nullptr;
    // Puts the page information dialog back on "Nouveau fichier"; set at start.
    std::function<void()> ChoixNouveauFichier;

    // Its error boxes.
    PInteractions Interactions = InteractionsReelles();
    void DonneInteractions(PInteractions interactions);

    // Controls.
    QWidget* BoutonPanel = nullptr;
    QPushButton* ExitBtn = nullptr;
    QPushButton* AboutBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QStackedWidget* Notebook = nullptr;
    QWidget* AttenteTS = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* ListeSpectro = nullptr;
    QToolButton* ComBtn = nullptr;
    QGroupBox* Comports = nullptr;
    QButtonGroup* ComportsItems = nullptr; // the radio items of Comports, id = item index
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* StartBtn = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPushButton* DirectBtn = nullptr;
    QLabel* LabelWait = nullptr;
    QLabel* LabelSilence = nullptr; // shown while the polled instrument has kept silent ~10 s
    QWidget* MenuTS = nullptr;
    QPushButton* CinetiqueBtn = nullptr;
    QPushButton* SpectreAutoBtn = nullptr;
    QPushButton* SpectreMinMaxBtn = nullptr;
    QPushButton* BeerBtn = nullptr;
    QTimer* Timer = nullptr;
    // Runs while the start page is shown: Comports is rebuilt once a port's device file appears
    // or goes (an adapter plugged in or pulled out).
    QTimer* VeillePorts = nullptr;
    ComPort* VoieSerie = nullptr;
    TEchangeur* Echanges = nullptr; // the one owner of VoieSerie's exchanges

    // Mode and window. SetMode also writes the caption of the window in use afresh.
    void SetMode(Tmode Acq);
    QWidget* FenetreDuMode(Tmode Acq) const; // null for mNone
    void ListeSpectroChange();
    void ComportsClick();
    // Rebuilds Comports when the ports present changed since the last look.
    void VeillePortsTimer();
    void HelpBtnClick();
    void AboutItemClick();
    void ExitItemClick();
    void SpectreAutoBtnClick();
    void SpectreMinMaxBtnClick();
    void CinetiqueBtnClick();
    void BeerBtnClick();
    // The selected item of Comports, -1 when none.
    int ComportsItemIndex() const;
    // F1, in any window or dialog: the help file beside the program when it exists, else the
    // installed guide at the section of `fenetre` (the active dialog or window when null), else
    // nothing. "Aide" does the same for the main window, or names the files looked for.
    void FormHelp(const QWidget* fenetre = nullptr);
    // The guide's section for `fenetre`: the start page's or the mode page's for the main window,
    // the one given in SectionsAide for the others; without any, the window in use's.
    QString SectionAide(const QWidget* fenetre) const;
    // Looks for the help files of the program at `programme` (done at creation for this one).
    void ChercheAide(const QString& programme);

    // Handshake. Without any port found (number 0) both start buttons show their error box. A port
    // chosen while polling takes the poll over at once. When the instrument hangs up, the link
    // goes back to the start page with "Liaison interrompue sur COM" and the port number.
    void StartBtnClick();
    void DirectBtnClick();
    void ComBtnClick();
    void TimerTimer();
    // Free bytes from the line: the handshake's answers.
    void VoieSerieTriggerAvail(const QByteArray& octets);
    void VoieSerieTriggerData(ComPort* CP, quint16 TriggerHandle);
    void initialisation();

    // Instrument commands, each a request to Echanges: its outcome goes to `fin` once the
    // instrument answered or failed, never for a request given up (Echanges->Abandonne). SetLambda
    // is over on the instrument's ESC (with no time limit unless one is given, in ms). setZero
    // (the "T" within about 5 s) sets zeroAbs when the blank was measured; a failed one keeps the
    // previous zero. GetAbsorbance (the "T" within about 2 s) gives the absorbance in valeur, or
    // not-a-number when the reading failed, with the reason. The value follows within 0.5 s.
    // `contexte` is the object `fin` uses: once it is gone, the request counts as given up.
    using TSuite = std::function<void(const TResultat&)>;
    TEchangeur::TTicket SetLambda(quint16 lambda, TSuite fin = {},
                                  qint64 limiteMs = TDemande::SansLimite,
                                  QObject* contexte = nullptr);
    TEchangeur::TTicket setZero(TSuite fin, QObject* contexte = nullptr);
    TEchangeur::TTicket GetAbsorbance(TSuite fin, QObject* contexte = nullptr);

signals:
    // The window was closed: the program ends.
    void Fermee();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void CreeControles();
    QWidget* CreeBoutonPanel();
    QWidget* CreeAttenteTS();
    QWidget* CreeMenuTS();
    void ConnecteControles();
    void RemplitListeSpectro();
    void ElargitAides();
    // The port chosen last (in the settings, then by the user or by opening it) is selected when
    // it is there, else the first one, and becomes the port.
    void RemplitComports();
    // Rebuilds the items and selects the first of `preferes` found, else the first item when
    // `premierSinon`; the port selected becomes the port, which stays as it was without any.
    void ChoisitComports(const QList<qint32>& preferes, bool premierSinon);
    // One item per port found, its hint its device and what the system knows of it.
    void ConstruitComports();
    QAbstractButton* ItemDuPort(qint32 n) const; // null when COMn has no item

    // VeillePorts runs while the start page is shown.
    void SuitPage();
    void DisposeComports();
    void InstalleGestionnaires();
    void RetireDeclencheurs();
    void AppliqueFamille();
    void TimerActif(bool actif);
    void RetourAttente(const QString& message);
    void VoieSerieFermee();
    void FormClose();
    void OuvreMode(Tmode Acq);
    void AppActivate();
    void AppHint(const QString& hint);
    void SilenceFinie(); // the instrument spoke, or the polling starts or stops
    void Sonde();

    // False when the port did not open, with the reason and what to do in refusPort_.
    bool OuvrePort();
    // The error box: `debut` and the port number, then the reason on its own line.
    void SignaleRefus(const QString& debut);
    void FermePort();
    void Occupe(bool occupe);

    HintWatcher* Hints = nullptr;
    HelpKey* ToucheAide = nullptr;
    int ticksMuets_ = 0; // poll ticks in a row that found no byte received
    QGridLayout* ComportsGrille = nullptr;
    QList<quint32> portsVus_; // the ports whose device file was there at the last rebuild
    qint32 comVoulu_ = 0;     // the port chosen or opened last, selected again whenever it is there
    QString refusPort_;
};

extern TFormMain* FormMain;
