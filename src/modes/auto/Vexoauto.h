#pragma once

#include "link/Echangeur.h"
#include "modes/auto/VexoautoDecodeur.h"
#include "plot/Graphker.h"
#include "util/Interactions.h"

#include <QWidget>
#include <memory>

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class TEnTete;
class TGardeEchange;
class TJournal;
struct TContenuJournal;
class TLigneEtat;
class TPaintBox;
class TPanneauMaxima;
class TSauvegarde;
class TSpectreGrid;

// The automatic spectrum window: after a blank scan that the instrument keeps, each scan of a
// sample comes back from the instrument as one block, decoded as it arrives and drawn in one piece
// at its last point. Up to eight spectra, named by the user, go to the analysis program, the
// clipboard or a file. One instance, SpectreForm, created at start and hidden (not destroyed) on
// close, so its spectra survive. Everything runs on the window thread; the blank and the scan are
// requests to FormMain's exchange engine, each handled when its reply comes.
class TSpectreForm : public QWidget {
    Q_OBJECT

public:
    explicit TSpectreForm(QWidget* parent = nullptr);
    ~TSpectreForm() override;

    // The clock, message boxes and save dialog of the window and of the objects it owns.
    void DonneInteractions(PInteractions interactions);

    Tgraphe* Graphe = nullptr;          // the spectra: curve c in valeurY[c][λ], λ in nm; owned
    TDecodeurSpectre Decodeur;          // the scan reply being received
    TEchangeur::TTicket triggerEsc = 0; // the blank waiting for its ESC, 0 when none
    bool blancFait = false;             // a blank has been completed
    bool spectreFait = false;           // at least one spectrum is on record
    bool SpectreSauve = false;          // nothing new to hand over
    // Each spectrum as its block completes, offered back after a crash.
    std::unique_ptr<TJournal> Journal;

    // Controls.
    QWidget* PanelBoutons = nullptr;
    QPushButton* BlancBtn = nullptr;
    QPushButton* SpectreBtn = nullptr;
    QLineEdit* Edit1 = nullptr;
    TPaintBox* PaintBox = nullptr;
    QGroupBox* SpectreGB = nullptr;
    TSpectreGrid* SpectreGrid = nullptr;
    TEnTete* Header = nullptr;
    TLigneEtat* LigneEtat = nullptr; // the blank, scan or run under way
    QToolBar* ToolBar1 = nullptr;
    QToolButton* SaveBtn = nullptr;
    QToolButton* ReticuleBtn = nullptr;
    QToolButton* MaximaBtn = nullptr; // shows the band maxima beside the plot
    TPanneauMaxima* PanneauMaxima = nullptr;
    QToolButton* ResetBtn = nullptr;
    QToolButton* UndoBtn = nullptr;
    QToolButton* PrintBtn = nullptr;
    QToolButton* ExitBtn0 = nullptr;
    TSauvegarde* Sauvegarde = nullptr; // the "Sauver" drop-down and the save destinations
    QMenu* SavePopupMenu = nullptr;
    QAction* KurvanaM = nullptr;
    QAction* ClipM = nullptr;
    QAction* FileM = nullptr;

    // Handlers.
    void PaintBoxPaint();
    void PaintBoxMouseMove(int X, int Y);
    void BlancBtnClick();
    void SpectreBtnClick();
    // A key typed into the zero-width box: a space starts the next step; every key is discarded.
    void Edit1KeyPress(QChar& Key);
    void ReticuleBtnClick();
    void MaximaBtnClick();
    void UndoBtnClick();
    void ResetBtnClick();
    void PrintBtnClick();
    void SaveBtnClick();
    void KurvanaMClick(QAction* item);
    void ExitItemClick();
    // Gives the instrument back: the blank under way given up, or the scan (the spectra held
    // before it stay as they were); what the instrument still owes is the engine's to drop.
    void StopBtnClick();
    // A scan's block is awaited or being received.
    bool ScanEnCours() const { return scan_ != 0; }
    // Puts back the spectra read from the journal after a crash, unsaved, to be kept or saved; a
    // new blank is needed before the next scan. False, the window unchanged, when the journal is
    // not spectra this window can hold.
    bool RestaureJournal(const TContenuJournal& contenu);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    QWidget* CreePanelBoutons();
    QToolBar* CreeToolBar();
    QWidget* CreeSpectres();
    void ConnecteControles();
    void FormClose();
    void MajControles();
    void Occupe(const QString& hint);
    TDemande DemandeBalayage(QByteArray octets, TReponse reponse, qint32 octetsReponse);
    void BlancTriggerData(const TResultat& r);
    void SpectreTriggerAvail(const QByteArray& octets);
    void FinDuBloc(const TResultat& r);
    // The block ended, whole or cut short (`coupure`: why; empty for a whole block): its spectrum
    // kept, or false when it brought no point of the range (the spectra stay as they were).
    bool FinDuSpectre(const QString& coupure);
    void AbandonneSpectre();
    bool EchangeEnCours() const { return triggerEsc != 0 || scan_ != 0; }
    void SansReponse(const TResultat& r, const QString& silence);
    qint32 OctetsDuBloc() const;
    qint64 LimiteLue() const; // the time limit of the blank or the scan, in whole seconds
    qint32 EmplacementReticule(double& x, double& y) const;
    // The slots of the filter range LambdaFiltreIR..LambdaFiltreUV, kept within the vectors.
    static qint32 EmplacementIR();
    static qint32 EmplacementUV();
    void SauveFichier();
    TContenuJournal ContenuJournal() const;
    void JournalApresModification();

    PInteractions Interactions = InteractionsReelles();
    // What the user may not touch while a blank or a scan is in flight.
    TGardeEchange* gardeEchange_ = nullptr;
    TEchangeur::TTicket scan_ = 0; // the scan under way, 0 when none
    // The speed code the blank's sweep ran at, and the time limit of the blank or the scan.
    quint16 vitesseBlanc_ = 0;
    double limiteSecondes_ = 0;
    // What a scan under way changed, to put back when it brings no spectrum.
    struct TAvantSpectre {
        qint32 NbreCourbe = 0;
        indiceCourbe Courbe = 0;
        Vecteur valeurY{};
        Vecteur valeurX{};
    } avant;
};

extern TSpectreForm* SpectreForm;
