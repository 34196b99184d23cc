/*
 * Builds the page information dialog and serves its contents to the code that writes blocks. The
 * constructor creates the controls first, then connects the buttons to them. OK decides whether a
 * page constant counts as defined, and InfoPage combines that decision with the texts in the
 * boxes. The choice between new file and new page is kept in a button group whose ids are the item
 * indexes, and transfer code reads and changes it through the two index methods.
 */
#include "export/Vexocst.h"

#include "link/Vexomain.h"
#include "util/Police.h"
#include "util/Talutil.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Null until an instance is assigned, so users of this pointer test it before reading from the
// dialog.
TConstanteDlg* ConstanteDlg = nullptr;

namespace {

// The analysis program's font, in which some codes show Greek letters.
const QString PoliceKurvana = QStringLiteral("Kurvana");
constexpr QSize TailleClient{362, 198}; // 724 x 396 at 192 dots per inch

} // namespace

QLineEdit* EditKurvana(QWidget* parent, int longueurMaxi) {
    auto* edit = new QLineEdit(parent);
    // Only the family is replaced in a copy of the box's own font, so its size and style stay as
    // they were.
    QFont police = edit->font();
    police.setFamily(PoliceKurvana);
    edit->setFont(police);
    // Zero or a negative length leaves Qt's own default limit in place.
    if (longueurMaxi > 0)
        edit->setMaxLength(longueurMaxi);
    return edit;
}

TConstanteDlg::TConstanteDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Renseignements sur la page courante"));
    QFont police = font();
    police.setFamily(PoliceProgramme);
    setFont(police);
    CreeControles();
    resize(TailleClient);
    connect(OKBtn, &QPushButton::clicked, this, &TConstanteDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TConstanteDlg::HelpBtnClick);
}

// The three group builders also fill the member pointers, so this must run before anything reads
// the edit boxes or connects the buttons.
void TConstanteDlg::CreeControles() {
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Annuler"), this);
    HelpBtn = new QPushButton(QStringLiteral("Aide"), this);
    auto* boutons = new QVBoxLayout;
    boutons->addWidget(OKBtn);
    boutons->addWidget(CancelBtn);
    boutons->addWidget(HelpBtn);
    boutons->addStretch();

    auto* gauche = new QVBoxLayout;
    gauche->addWidget(CreeGroupeParametre());
    gauche->addWidget(CreeGroupeCommentaire());
    gauche->addWidget(CreeNewPageCB());

    auto* principal = new QHBoxLayout(this);
    principal->addLayout(gauche, 1);
    principal->addLayout(boutons);
    OKBtn->setFocus();
}

QGroupBox* TConstanteDlg::CreeGroupeParametre() {
    GroupBox2 = new QGroupBox(QStringLiteral("Paramètre"), this);
    UniteL1 = new QLabel(QStringLiteral("Symbole"), GroupBox2);
    NomConstEdit = EditKurvana(GroupBox2, LongueurSymbole);
    Label1 = new QLabel(QStringLiteral("Unité"), GroupBox2);
    UniteConstEdit = EditKurvana(GroupBox2, LongueurUnite);
    Label3 = new QLabel(QStringLiteral("Signification"), GroupBox2);
    SignifConstEdit = EditKurvana(GroupBox2);
    Label2 = new QLabel(QStringLiteral("Valeur"), GroupBox2);
    ValeurConstEdit = EditKurvana(GroupBox2);

    auto* grille = new QGridLayout(GroupBox2);
    grille->addWidget(UniteL1, 0, 0);
    grille->addWidget(NomConstEdit, 1, 0);
    grille->addWidget(Label1, 0, 1);
    grille->addWidget(UniteConstEdit, 1, 1);
    grille->addWidget(Label2, 0, 2);
    grille->addWidget(ValeurConstEdit, 1, 2);
    // The meaning takes a row of its own across all three columns, below symbol, unit and value.
    grille->addWidget(Label3, 2, 0, 1, 3);
    grille->addWidget(SignifConstEdit, 3, 0, 1, 3);
    return GroupBox2;
}

QGroupBox* TConstanteDlg::CreeGroupeCommentaire() {
    GroupBox1 = new QGroupBox(QStringLiteral("Commentaire"), this);
    EditComm = new QLineEdit(GroupBox1);
    auto* disposition = new QVBoxLayout(GroupBox1);
    disposition->addWidget(EditComm);
    return GroupBox1;
}

QGroupBox* TConstanteDlg::CreeNewPageCB() {
    NewPageCB = new QGroupBox(QStringLiteral("Données vers Kurvana"), this);
    NewPageCBItems = new QButtonGroup(NewPageCB);
    auto* disposition = new QHBoxLayout(NewPageCB);
    const QString items[] = {QStringLiteral("Nouveau fichier"), QStringLiteral("Nouvelle page")};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(items[i], NewPageCB);
        // The loop index becomes the button's id, so the order of the texts must match
        // ItemNouveauFichier (0) and ItemNouvellePage (1). Swapping the texts alone would make
        // transfers do the opposite of what the label says.
        NewPageCBItems->addButton(item, i);
        disposition->addWidget(item);
    }
    // The selection comes after the loop because it looks the button up by id. From here on the
    // exclusive group has one item checked, so NewPageCBItemIndex returns 0 or 1 and not -1.
    SetNewPageCBItemIndex(ItemNouveauFichier);
    return NewPageCB;
}

int TConstanteDlg::NewPageCBItemIndex() const {
    return NewPageCBItems->checkedId();
}

void TConstanteDlg::SetNewPageCBItemIndex(int index) {
    // An index without a button yields null and leaves the current choice unchanged.
    if (QAbstractButton* item = NewPageCBItems->button(index))
        item->setChecked(true);
}

void TConstanteDlg::OKBtnClick() {
    try {
        // The converted number is dropped; the call serves only to throw when the value is not a
        // number. With symbol "k" and value "12" the constant is defined; with an empty symbol, or
        // a value that fails to convert, it is not. The dialog closes with acceptance in each
        // case.
        TextToReal(ValeurConstEdit->text());
        avecConstante = !NomConstEdit->text().isEmpty();
    } catch (const EConvertError&) {
        avecConstante = false;
    }
    accept();
}

TInfoPage TConstanteDlg::InfoPage() const {
    // The values follow the member order of TInfoPage. Five of them are strings, so a swapped pair
    // would still compile and put a text in the wrong place.
    return {avecConstante,           NomConstEdit->text(),    UniteConstEdit->text(),
            SignifConstEdit->text(), ValeurConstEdit->text(), EditComm->text()};
}

void TConstanteDlg::HelpBtnClick() {
    if (FormMain)
        FormMain->FormHelp(this);
}
