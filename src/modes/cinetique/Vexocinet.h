#pragma once

#include "link/Echangeur.h"
#include "link/EchecsInstrument.h"
#include "modes/cinetique/VexocinetPlan.h"
#include "util/Interactions.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolBar;
class QToolButton;
class TGardeEchange;
class TLigneEtat;
class TPaintBox;
class TPanneauAnalyse;
class TSauvegarde;
class TSpinButton;
class Tgraphe;
class TJournal;
struct TContenuJournal;

// The steps of a kinetics run, ordinals 0..4.
enum TEtatAcquisition : quint8 { eaReglageLambda, eaReglageZero, eaEnCours, eaTerminee, eaAttente };

// The kinetics window: the absorbance at one wavelength read every Dt seconds, plotted live as
// crosses, with time markers, then handed to the analysis program, the clipboard or a file. One
// instance, CinetiqueForm, created at start; closing hides it and keeps its run. Everything runs on
// the window thread; the instrument is driven through FormMain.
class TCinetiqueForm : public QWidget {
    Q_OBJECT
public:
    explicit TCinetiqueForm(QWidget* parent = nullptr);
    ~TCinetiqueForm() override;

    TEchangeur::TTicket Hlambda = 0; // the move under way, 0 when none
    TPlanCinetique Plan; // Dt (DeltatMesure), N (NbreMax) and the duration (DureeMesure)
    TEtatAcquisition EtatAcq = eaReglageLambda;
    qint64 InstantDebut = 0;   // start of the run on the run's clock
    QString NomFichierData;    // the last data file written
    bool DejaSauve = false;    // the run has been handed over at least once
    bool FormatKW3 = false;    // the last file written was a KW3 file
    double ValeurCourante = 0; // the last absorbance read
    Tgraphe* Graphe = nullptr; // points (time in s, absorbance on curve 1) and markers; owned
    // Every point and marker of the run as it is stored, offered back after a crash.
    std::unique_ptr<TJournal> Journal;

    // The run's clock (timer interval and time stamps alike), the marker box, and the boxes and
    // dialogs of saving and printing. Tests and the scripted acquisition give their own.
    PInteractions Interactions = InteractionsReelles();
    void DonneInteractions(PInteractions interactions);

    // Controls.
    QWidget* BoutonsPanel = nullptr;
    QLabel* Label2 = nullptr;
    QSpinBox* LambdaSE = nullptr;
    QLabel* LabelDeltat = nullptr;
    TSpinButton* DureeSB = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* NbreEdit = nullptr;
    TSpinButton* NbreSpin = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* DureeEdit = nullptr;
    QLabel* PanelDuree = nullptr;
    QLabel* PanelAbs = nullptr;
    QFrame* LectureS = nullptr;
    QPushButton* LambdaBtn = nullptr;
    QPushButton* ZeroBtn = nullptr;
    QPushButton* StartBtn = nullptr;
    QLineEdit* EditBidon = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* SaveBtn = nullptr;
    QToolButton* RepereBtn = nullptr;
    QToolButton* ResetBtn = nullptr;
    QToolButton* StopBtn = nullptr;
    QToolButton* ZeroBtnBis = nullptr;
    QToolButton* PrintBtn = nullptr;
    QToolButton* ExitBtn = nullptr;
    QToolButton* AnalyseBtn = nullptr;         // opens the rate analysis of a finished run
    TPanneauAnalyse* PanneauAnalyse = nullptr; // beside the plot while AnalyseBtn is down
    TPaintBox* Oscillo = nullptr;
    TLigneEtat* LigneEtat = nullptr; // the blank, scan or run under way
    QTimer* Timer = nullptr;
    TSauvegarde* Sauvegarde = nullptr; // the "Sauver" drop-down and the save destinations
    QMenu* SavePopupMenu = nullptr;
    QAction* KurvanaM = nullptr;
    QAction* ClipM = nullptr;
    QAction* FileM = nullptr;

    // Handlers.
    void OscilloPaint();
    void TimerTimer();
    void LambdaSEChange();
    void LambdaBtnClick();
    void ZeroBtnClick();
    void ZeroBtnBisClick();
    void StartBtnClick();
    void StopBtnClick();
    void ResetBtnClick();
    void RepereBtnClick();
    void DureeSBUpClick();
    void DureeSBDownClick();
    void NbreSpinUpClick();
    void NbreSpinDownClick();
    // Applies the number box's text; throws EConvertError when it is not a whole number.
    void NbreEditChange();
    // A key typed into the zero-width box: a space clicks the visible step button; every key is
    // discarded.
    void EditBidonKeyPress(QChar& Key);
    void PrintBtnClick();
    void AnalyseBtnClick();
    void SaveBtnClick();
    void KurvanaMClick(QAction* item);
    void ExitItemClick();
    // Ready for a run: empty store, axes from the plan and the instrument, state eaAttente.
    void InitAttente();
    // Puts back a run read from its journal after a crash: finished and unsaved, as a stopped run
    // shows it. False, the window unchanged, when the journal is not a run this window can hold.
    bool RestaureJournal(const TContenuJournal& contenu);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    QWidget* CreeBoutonsPanel();
    QWidget* CreePlan();
    QWidget* CreeEtapes();
    QWidget* CreeToolBar();
    QLabel* CreePanneau(const QString& texte);
    void ConnecteControles();
    void DimensionsFenetre();
    void FormClose();
    bool EnvoieCinetique(bool DDE);

    void SetEtatAcq(TEtatAcquisition etat);
    void AfficheEtat();
    void ReechelonneAbsorbance();
    void AjoutePoint();
    void FinDuRun();
    // Empties the run and its markers: ready for the next one.
    void EffaceRun();
    QString TexteRun(const QString& debut) const;
    void FinSansSpectro();
    void AttendEcheanceSuivante();
    void LiaisonCoupee();
    void FaitLeBlanc(std::function<void(bool fait)> suite);
    void AbandonneBlanc();
    void LectureRecue(const TResultat& r, qint64 run);
    QString MesuresManquees(qint64 debutBlanc) const;
    void AffichePlan();
    void LambdaTriggerData(const TResultat& r);
    void AbandonneDeplacement();
    qint32 SecondesEcoulees() const;
    TContenuJournal ContenuJournal() const;

    TEchangeur::TTicket lecture_ = 0; // the reading a tick asked for, 0 when none
    TEchangeur::TTicket blanc_ = 0;   // the blank under way, 0 when none
    QString avantBlanc_;              // the status line before the blank
    TSuiviLectures suivi_;            // failed readings in a row of the run
    TTicksManques manques_;           // the run's ticks not taken
    // What the user may not touch while a move, a zero or a reading is in flight.
    TGardeEchange* gardeEchange_ = nullptr;
};

extern TCinetiqueForm* CinetiqueForm;
