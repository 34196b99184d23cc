#pragma once

#include "link/Echangeur.h"
#include "link/EchecsInstrument.h"
#include "plot/Graphker.h"

#include <QWidget>
#include <bitset>
#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QToolBar;
class QToolButton;
class TLigneEtat;
class TPaintBox;
class TPanneauMaxima;
class TSauvegarde;
class TJournal;
struct TContenuJournal;
class TEnTete;
class TGardeEchange;
class TSpectreGrid;
struct TInteractions;
using PInteractions = std::shared_ptr<TInteractions>;

// The parametrised spectrum window: a blank measured point by point over the range and step the
// user chose, then up to eight sample scans over the same wavelengths, each kept as its absorbance
// minus the blank's. One instance, SpectreManuel, created at start; closing hides it and keeps its
// curves, blank and state. Everything runs on the window thread: each step of a scan is a request
// to FormMain's exchange engine, the next one asked when its outcome comes, so the window never
// waits for the instrument.
class TSpectreManuel : public QWidget {
    Q_OBJECT

public:
    explicit TSpectreManuel(QWidget* parent = nullptr);
    ~TSpectreManuel() override;

    // The clock, boxes and save dialog this window and its save machinery use.
    void DonneInteractions(PInteractions interactions);
    PInteractions Interactions;

    TEchangeur::TTicket HLambda = 0; // the move under way, 0 when none
    TEchangeur::TTicket Habs = 0;    // the reading under way, 0 when none
    quint16 Lambda = 0;              // nm, the point being measured
    bool Sauve = true;               // nothing new needs handing over
    bool BlancFait = false;          // a complete blank exists for the current range
    TEtatSpectre Etat = esAttente;
    Tgraphe* graphe = nullptr; // blank, table of wavelengths and curves; owned
    qint64 debutGOTO = 0;      // start of the scan on the window's clock (HorlogeMs)
    // Each point of the blank and of the sample scans as it is stored, offered back after a
    // crash.
    std::unique_ptr<TJournal> Journal;

    // Controls.
    QWidget* PanelBoutons = nullptr;
    QGroupBox* LambdaGB = nullptr;
    QLabel* Mini = nullptr;
    QSpinBox* DebutSE = nullptr;
    QLabel* Maxi = nullptr;
    QSpinBox* FinSE = nullptr;
    QLabel* Pas = nullptr;
    QSpinBox* pasSE = nullptr;
    QLabel* PanelDuree = nullptr;
    QLabel* PanelLambda = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* SaveBtn = nullptr;
    QToolButton* BlancBtn = nullptr;
    QToolButton* SpectreBtn = nullptr;
    QToolButton* StopBtn = nullptr;
    QToolButton* ReticuleBtn = nullptr;
    QToolButton* MaximaBtn = nullptr; // shows the band maxima beside the plot
    TPanneauMaxima* PanneauMaxima = nullptr;
    QToolButton* ResetBtn = nullptr;
    QToolButton* UndoBtn = nullptr;
    QToolButton* PrintBtn = nullptr;
    QToolButton* ExitBtn = nullptr;
    TPaintBox* PaintBox = nullptr;
    QGroupBox* SpectreGB = nullptr;
    TSpectreGrid* SpectreGrid = nullptr;
    TEnTete* Header = nullptr; // reticule read-outs: section 0 the wavelength, 1 the absorbance
    TLigneEtat* LigneEtat = nullptr;   // the blank, scan or run under way
    TSauvegarde* Sauvegarde = nullptr; // the "Sauver" drop-down and the save destinations
    QMenu* SavePopupMenu = nullptr;
    QAction* KurvanaM = nullptr;
    QAction* ClipM = nullptr;
    QAction* FileM = nullptr;

    // Handlers.
    void PaintBoxPaint();
    void PaintBoxMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void BornesChange();
    void BlancBtnClick();
    void SpectreBtnClick();
    void StopBtnClick();
    void ResetBtnClick();
    void UndoBtnClick();
    void ReticuleBtnClick();
    void MaximaBtnClick();
    // A key typed into a zero-width box: a space starts the sample scan when it can, else the
    // blank; every key is discarded.
    void Edit1KeyPress(QChar& Key);
    void PrintBtnClick();
    void SaveBtnClick();
    void KurvanaMClick(QAction* item);
    void ExitItemClick();
    void FormActivate();
    // Puts back the blank and the curves read from the journal after a crash, the curves
    // unsaved; a blank that reached the end of its range serves the next sample scans. False, the
    // window unchanged, when the journal is not one this window can hold or a scan is running.
    bool RestaureJournal(const TContenuJournal& contenu);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate();
    QWidget* CreePanelBoutons();
    QGroupBox* CreeLambdaGB();
    QLabel* CreePanneau(QWidget* parent, QLineEdit*& bidon);
    QToolBar* CreeToolBar();
    void CreeSauvegarde();
    QGroupBox* CreeSpectreGB();
    void ConnecteControles();
    void DimensionsFenetre();
    void FormClose();

    void MajControles();
    void AfficheEstimation();
    void AfficheBornes();
    void LanceBalayage();
    void DeplaceVers(quint16 lambda);
    void FinDeplacement(const TResultat& r);
    void FinMesure(const TResultat& r);
    void PointComplet(double A);
    // Stores the point measured at Lambda; the value kept (the blank's, or the sample's minus it).
    double RangePoint(double A);
    // Journals and draws the point stored at `lambda`, and shows it in the progress display.
    void MontrePoint(quint16 lambda, double valeur);
    QString TexteBalayage() const; // what the status line says of the scan under way
    std::optional<qint32> PointSuivantDuBalayage() const;
    void FinBalayage();
    void AbandonneEchange();
    qint32 FinDuBalayage() const;
    TContenuJournal ContenuJournal() const;
    void JournalApresModification();
    void TermineBalayage();
    void EchangeSansReponse(const TResultat& r);

    std::bitset<TailleVecteur> mesures_; // wavelengths the current scan has measured
    double hautLive_ = 0;                // axis top raised by the scan under way, 0 when none
    TSuiviLectures suivi_;               // failed points in a row of the scan
    // What the user may not touch while a scan is in flight.
    TGardeEchange* gardeEchange_ = nullptr;
};

extern TSpectreManuel* SpectreManuel;
