#pragma once

#include "util/Interactions.h"

#include <QDialog>
#include <QtGlobal>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Tmonde;

// How the Beer-Lambert window records its points, ordinals 0 and 1: a numbered point at each
// press of the space bar, or a point for a value typed at the keyboard.
enum TModeAcquisition : quint8 { maIncrement, maClavier };

// The Beer-Lambert mode dialog: how points are recorded and the quantity typed for each point
// (symbol, unit, meaning, largest expected value). One instance, ModeBeerDlg, created at start. It
// keeps no state of its own: shown modally over the Beer-Lambert window's mode and X axis, it
// writes them back on OK only.
class TModeBeerDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int LongueurSymbole = 8;
    static constexpr int LongueurUnite = 20;

    explicit TModeBeerDlg(QWidget* parent = nullptr);

    // Its message box ("Nombre trop grand"); tests give their own.
    PInteractions Interactions = InteractionsReelles();

    QGroupBox* ModeAcqRG = nullptr;
    QButtonGroup* ModeAcqRGItems = nullptr; // the radio items, id = ordinal of the mode
    QGroupBox* GrandeurGB = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* EditNom = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* EditUnite = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* EditSignif = nullptr;
    QLabel* LabelMax = nullptr;
    QLineEdit* EditMax = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // Shows the dialog modally for `ModeAcq` and `mondeX`, which OK writes; the modal result.
    int Execute(TModeAcquisition& ModeAcq, Tmonde& mondeX);

    int ModeAcqRGItemIndex() const;
    void SetModeAcqRGItemIndex(int index);

    // Fills the controls from the mode and the axis given to Execute.
    void FormActivate();
    void ModeAcqRGClick();
    void OKBtnClick();

private:
    void CreeControles();
    QGroupBox* CreeModeAcqRG();
    QGroupBox* CreeGrandeurGB();

    TModeAcquisition* mode_ = nullptr;
    Tmonde* monde_ = nullptr;
};

extern TModeBeerDlg* ModeBeerDlg;
