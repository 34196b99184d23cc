#pragma once

#include <QDialog>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// An edit box in the analysis program's font, in which some codes show Greek letters; at most
// `longueurMaxi` characters when given.
QLineEdit* EditKurvana(QWidget* parent, int longueurMaxi = 0);

// What the analysis program stores with a page besides its columns, read by the text blocks and
// the file writers at the moment they write.
struct TInfoPage {
    bool avecConstante = false;
    QString Symbole;
    QString Unite;
    QString Signification;
    QString Valeur; // as typed, never reformatted
    QString Commentaire;
};

// The page information dialog: the optional page constant, the page comment and whether the next
// transfer starts a new file or adds a page. One instance, ConstanteDlg, shared by the four
// measurement windows; its texts last for the whole run and are never saved.
class TConstanteDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int LongueurSymbole = 8;
    static constexpr int LongueurUnite = 20;
    static constexpr int ItemNouveauFichier = 0;
    static constexpr int ItemNouvellePage = 1;

    explicit TConstanteDlg(QWidget* parent = nullptr);

    bool avecConstante = false; // a page constant is defined; recomputed by each OKBtnClick

    QGroupBox* GroupBox2 = nullptr;
    QLabel* UniteL1 = nullptr;
    QLineEdit* NomConstEdit = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* UniteConstEdit = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* SignifConstEdit = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* ValeurConstEdit = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* EditComm = nullptr;
    QGroupBox* NewPageCB = nullptr;
    QButtonGroup* NewPageCBItems = nullptr; // id = item index
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    int NewPageCBItemIndex() const;
    void SetNewPageCBItemIndex(int index);

    void OKBtnClick();
    TInfoPage InfoPage() const;

private:
    void CreeControles();
    QGroupBox* CreeGroupeParametre();
    QGroupBox* CreeGroupeCommentaire();
    QGroupBox* CreeNewPageCB();
    void HelpBtnClick();
};

extern TConstanteDlg* ConstanteDlg;
