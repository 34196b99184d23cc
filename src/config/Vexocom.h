#pragma once

#include "util/Interactions.h"

#include <QDialog>
#include <QMessageBox>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

// The instrument list dialog: walks through the catalogue of Spectro, edits one entry at a time,
// adds, deletes, restores the defaults and sets the scan speed. It keeps no data of its own: the
// entry edited is always Spectro->Spectros[Spectro->NumeroSpectro]. Shown modally; exec() returns
// Accepted after OK, which has saved the settings file.
class TComCfgDlg : public QDialog {
    Q_OBJECT

public:
    // At most this many entries through the dialog (of the catalogue's 17 slots).
    static constexpr int NbreSpectroMax = 16;

    explicit TComCfgDlg(QWidget* parent = nullptr);

    // Its questions are asked in modal boxes centred on the screen.
    PInteractions Interactions = InteractionsReelles();
    void DonneInteractions(PInteractions interactions);

    QLabel* Label5 = nullptr;
    QSpinBox* VitesseSE = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QGroupBox* VitesseComRG = nullptr;
    QButtonGroup* VitesseComItems = nullptr; // id = item index: 0 "4800", 1 "9600"
    QPushButton* ResetBtn = nullptr;
    QCheckBox* ZeroCB = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLineEdit* EditNomListe = nullptr;
    QWidget* NumeroSB = nullptr; // the up/down spin button
    QToolButton* NumeroSBUp = nullptr;
    QToolButton* NumeroSBDown = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;

    // The catalogue index of the entry the main window is using, followed across the deletions
    // made in the dialog; -1 once that entry is deleted or the defaults restored.
    void SuitEntree(int numero) { suivie_ = numero; }
    int EntreeSuivie() const { return suivie_; }

    // Each time the dialog is shown.
    void FormActivate();
    void OKBtnClick();
    void ResetBtnClick();
    void NumeroSBDownClick();
    void NumeroSBUpClick();
    void AddBtnClick();
    void DeleteBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QMessageBox::StandardButton Question(QMessageBox::Icon icon, const QString& text,
                                         QMessageBox::StandardButtons buttons) const;
    void CreeControles();
    QWidget* CreeHaut();
    QWidget* CreeAide();
    QWidget* CreeNavigation();
    void Connecte();
    void ShowEntry();
    void StoreEntry();
    void MajBoutons();
    QLineEdit* LigneAide(int ligne) const;

    int suivie_ = -1;
};

extern TComCfgDlg* ComCfgDlg;
