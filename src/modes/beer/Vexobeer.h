#pragma once

#include "link/Echangeur.h"
#include "modes/beer/ModeBeer.h"
#include "plot/Graphker.h"
#include "util/Interactions.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QTableWidget;
class QTimer;
class QToolBar;
class QToolButton;
class TLigneEtat;
class TPaintBox;
class TGardeEchange;
class TPanneauStatistiques;
class TSauvegarde;
class TJournal;
struct TContenuJournal;

// The Beer-Lambert window: the absorbance of a series of solutions at one wavelength, recorded at
// each press of the space bar (numbered points) or for a value typed at the keyboard (calibration
// points), the line A = k x c through the origin and the concentrations of unknown samples
// determined from it. One instance, BeerForm, created at start; closing hides it and keeps its
// points. Everything runs on the window thread; the instrument is driven through FormMain.
class TBeerForm : public QWidget {
    Q_OBJECT

public:
    // MajBtn blinks at this interval; a wavelength move without its ESC ends after the other.
    static constexpr int IntervalleClignotement = 1000;
    static constexpr int AttenteDeplacementMs = 2000;
    static inline const QString ImageMaj = QStringLiteral("maj");

    explicit TBeerForm(QWidget* parent = nullptr);
    ~TBeerForm() override;

    bool DejaSauve = true;           // the current data have been handed over
    QString NomFichierData;          // the last data file written
    double valeurCourante = 0;       // the last absorbance read
    double valeurClavier = 0;        // the last typed value; not a number after a typing error
    double pente = 0;                // slope k of A = k x c; kept until the next fit
    Vecteur AbsCalc{};               // absorbances read for the determinations
    Vecteur ConcCalc{};              // the values determined from them
    int NbreCalc = 0;                // determinations held, 0..1025
    bool DernierPointCalc = false;   // the last recording was a determination
    TEchangeur::TTicket Hlambda = 0; // the move under way, 0 when none
    TModeAcquisition ModeAcq = maIncrement;
    Tgraphe* Graphe = nullptr; // points: X value, absorbance on curve 1; owned
    // Each point and determination as it is stored, offered back after a crash.
    std::unique_ptr<TJournal> Journal;

    // Its message boxes and dialogs; given to what it owns (plot, save machinery).
    PInteractions Interactions = InteractionsReelles();
    void DonneInteractions(PInteractions interactions);

    // Controls.
    QWidget* BoutonsPanel = nullptr;
    QLabel* Label2 = nullptr;
    QSpinBox* LambdaSE = nullptr;
    QLabel* LabelClavier = nullptr;
    QLineEdit* ClavierEdit = nullptr;
    QCheckBox* BeerCalcCB = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* SaveBtn = nullptr;
    QToolButton* ModeBtn0 = nullptr;
    QToolButton* MajBtn = nullptr;
    QToolButton* ZeroBtn = nullptr;
    QToolButton* EnregistreBtn = nullptr;
    QToolButton* ResetBtn = nullptr;
    QToolButton* UndoBtn = nullptr;
    QToolButton* PrintBtn0 = nullptr;
    QToolButton* ExitBtn0 = nullptr;
    TPaintBox* Oscillo = nullptr;
    TLigneEtat* LigneEtat = nullptr; // the blank, scan or run under way
    QWidget* Panel1 = nullptr;
    QTableWidget* BeerMesureGrid = nullptr;
    QTableWidget* beerCalcGrid = nullptr;
    TPanneauStatistiques* PanneauStatistiques = nullptr; // the calibration's statistics
    QTimer* Timer = nullptr;
    TSauvegarde* Sauvegarde = nullptr; // the "Sauver" drop-down and the save destinations
    QMenu* SavePopupMenu = nullptr;
    QAction* KurvanaM = nullptr;
    QAction* ClipM = nullptr;
    QAction* FileM = nullptr;

    // Handlers.
    void FormActivate();
    void OscilloPaint();
    void LambdaSEChange();
    void TimerTimer();
    void MajBtnClick();
    void ZeroBtnClick();
    void EnregistreBtnClick();
    // Enter in the keyboard box: checks the typed value and records a calibration point.
    void ClavierEditKeyPress();
    void BeerCalcCBClick();
    void AcquisitionItemClick();
    void ResetBtnClick();
    void UndoBtnClick();
    void PrintBtnClick();
    void ExitItemClick();
    void SaveBtnClick();
    void KurvanaMClick(QAction* item);
    // A key the window sees before its controls; a space it acts on becomes a null character.
    void FormKeyPress(QChar& Key);
    // Ready for a new series or after a mode change: controls, number axis, plot.
    void InitAttente();

    // Puts back the series read from the journal after a crash, unsaved. False, the window
    // unchanged, when the journal is not a series this window can hold.
    bool RestaureJournal(const TContenuJournal& contenu);

    // The fitted line is drawn and "C = ?" offered: box ticked, more than two points, slope found.
    bool DroiteVisible() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void FormCreate();
    QToolBar* CreeToolBar();
    QWidget* CreeBoutonsPanel();
    QWidget* CreePanel1();
    void ConnecteControles();
    void DimensionsFenetre();
    void LitReglages();
    void EcritReglages() const;
    void FormClose();

    void MajControles();
    void MontreEnregistre(bool visible);
    void AffichePoint(IndiceVecteur i);
    void AjoutePointClavier();
    void AjouteDetermination();
    void BlancRecu(const TResultat& r);
    void LitAbsorbance(std::function<void(const TResultat&)> suite);
    void AjoutePointNumerote();
    bool EchangeEnCours() const;
    void CalculePente();
    void SuitLaDroite();
    bool UndoPerdCalculs() const;
    bool SignaleLecture(const TResultat& r, bool horsGammeRefuse);
    void SignaleLambdaNonEnvoyee();
    void Ajuste();
    void Repeint();
    void AjusteAxes();
    void AfficheMesures();
    void MontreBoutonsDonnees();
    void TraceDroite();
    void RetirePoints();
    void EcritCellules(QTableWidget* grille, int ligne, double x, double y);
    void EcritCalcul(int j);
    void AfficheCalculs();
    void AfficheStatistiques();
    void FinReglageLambda();
    bool DeplacementEnCours() const;
    void AllumeMaj();
    void ClignoteMaj();
    void LambdaTriggerData(const TResultat& r);
    bool EnvoieDonneesBeer(bool DDE);
    bool PlacePour(int nombre, const QString& message);
    TContenuJournal ContenuJournal() const;
    void JournalApresModification();
    // A point or a determination added, undone, dropped or cleared: the data are to hand over.
    void DonneesModifiees();

    TEchangeur::TTicket lecture_ = 0; // the reading under way, 0 when none
    TEchangeur::TTicket blanc_ = 0;   // the blank under way, 0 when none
    // What the user may not touch while a move, a zero or a reading is in flight.
    TGardeEchange* gardeEchange_ = nullptr;
    bool majAllume = true;      // the blinking picture of MajBtn is shown
    bool retourDeBoite = false; // the window is given back by a message or input box
};

extern TBeerForm* BeerForm;
