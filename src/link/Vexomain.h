#pragma once

#include "link/EchecsInstrument.h"
#include "link/VexomainAide.h"
#include "util/Interactions.h"

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>

class ComPort;
class HelpKey;
class HintWatcher;
class QButtonGroup;
class QComboBox;
class QEventLoop;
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
    static constexpr int NbreComMax = 50;         // ports COM1..COM50 are looked for
    static constexpr int IntervalleSondage = 750; // ms between two polls of the handshake

    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // Link state (see the handshake in VexomainLien.cpp).
    bool SpectroPret = false; // the link is ready: the mode page is offered
    bool AvecVerif = false;   // the instrument itself confirmed it; settings are saved on close
    QString NomAppareil;      // the instrument name, then " prêt" or " non trouvé"
    QString nomCourt;         // short model name: scan speed limit and trace file names
    quint16 hOui = 0;         // data trigger on "O", 0 when none
    quint16 hNon = 0;         // data trigger on "N", 0 when none
    QByteArray ChaineLue;     // bytes received since last cleared, in arrival order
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
    ComPort* VoieSerie = nullptr;

    // Mode and window. SetMode also writes the caption of the window in use afresh.
    void SetMode(Tmode Acq);
    QWidget* FenetreDuMode(Tmode Acq) const; // null for mNone
    void ListeSpectroChange();
    void ComportsClick();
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
    void VoieSerieTriggerAvail(ComPort* CP, quint16 Count);
    void VoieSerieTriggerData(ComPort* CP, quint16 TriggerHandle);
    void initialisation();

    // Instrument commands. SetLambda returns once the 7 bytes are queued; the instrument answers
    // ESC on arrival. setZero (about 5.5 s at most) sets zeroAbs and is true when the blank was
    // measured; a failed one keeps the previous zero. GetAbsorbance (about 2.5 s at most) gives
    // the absorbance, or not-a-number when the reading failed. While they wait for "T" the user's
    // input goes on (the port's events held back), then window messages pass while the value comes.
    // Echec and RaisonEchec tell why the last of them gave no value. One command at a time: a call
    // while another is in flight sends nothing and fails as Occupee.
    void SetLambda(quint16 lambda);
    bool setZero();
    double GetAbsorbance();
    TEchecCommande Echec = TEchecCommande::Aucun;
    QString RaisonEchec; // for the user, e.g. "pas de fin de mesure en 2 s"; empty on success
    bool CommandeEnCours() const { return commandeEnCours_; }
    // The command in flight gives up at once (a window stopped or closed meanwhile).
    void AbandonneCommande();

    // The line back in step. Whoever gives an exchange up (Stop, closing, a time limit) says how
    // many bytes of its reply may still come (-1: not known). Before the next command the rest
    // of that reply is taken off the line, with no trigger firing on it: until it has come, or,
    // its length not known, until the line has been quiet for a short time; a silent line holds
    // the command back for about a second at most. SetLambda, setZero and GetAbsorbance do it
    // themselves; a window sending its own command sends it with Envoie. False when the wait was
    // given up, another exchange given up or the window closed meanwhile: the command is then
    // not to be sent.
    void ReponseAbandonnee(qint32 octetsDus);
    bool RemetEnPhase();
    // Bytes of the reply given up that the last RemetEnPhase let go unseen (the line stayed
    // silent): should the instrument still send them, they come ahead of the new command's reply.
    qint32 OctetsEnRetard() const { return enRetard_; }
    bool Envoie(const QByteArray& commande);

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
    void RemplitComports();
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

    bool OuvrePort();
    void SendAndWait(const QByteArray& envoi, quint8 n, qint32 limite);
    double LitValeur(qint32 limiteT, const QByteArray& commande);
    double Valeur(qint32 limiteT, const QByteArray& commande);
    void Echoue(TEchecCommande echec, qint32 limiteT);
    void FinAttenteSiComplete();

    HintWatcher* Hints = nullptr;
    HelpKey* ToucheAide = nullptr;
    int ticksMuets_ = 0; // poll ticks in a row that found no byte received
    QGridLayout* ComportsGrille = nullptr;
    QEventLoop* attente_ = nullptr; // the running SendAndWait, null when none
    int attendus_ = 0;              // bytes it waits for
    bool commandeEnCours_ = false;  // a zero or a reading is on the line
    bool abandon_ = false;          // the command in flight is to give up
    bool horsPhase_ = false;        // a reply given up may still be coming
    qint32 octetsDus_ = 0;          // its bytes still to come, -1 when not known
    qint32 enRetard_ = 0;           // see OctetsEnRetard
    quint32 abandons_ = 0;          // exchanges given up so far
};

extern TFormMain* FormMain;
