/*
 * Builds the Beer-Lambert mode dialog and carries its values to and from the caller's mode and X
 * axis. Execute lends the two objects to the dialog, FormActivate fills the controls from them,
 * and the modal loop runs until OK or Cancel. OKBtnClick checks the maximum and then writes
 * everything back, while Cancel writes nothing. The radio button ids equal the TModeAcquisition
 * ordinals, and that link ties the selection to the mode.
 */
#include "modes/beer/ModeBeer.h"

#include "export/Vexocst.h"
#include "link/Vexomain.h"
#include "modes/beer/VexobeerCalcul.h"
#include "plot/Graphker.h"
#include "util/Ecran.h"
#include "util/Police.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TModeBeerDlg* ModeBeerDlg = nullptr;

namespace {

constexpr QSize TailleClient{391, 220}; // 782 x 440 at 192 dots per inch

// The description shown for the space-bar mode, whatever the last keyboard one was.
const QString NomDefaut = QStringLiteral("c");
const QString UniteDefaut = QStringLiteral("mol/L");
const QString SignifDefaut = QStringLiteral("concentration");
const QString MaxiDefaut = QStringLiteral("0.1");

// A label that focuses its edit; the edit is read out under the label's text.
QLabel* Etiquette(const QString& texte, QLineEdit* edit, QWidget* parent) {
    auto* label = new QLabel(texte, parent);
    label->setBuddy(edit);
    // The ampersand only marks the shortcut letter, so "&Symbole" is read out as "Symbole".
    edit->setAccessibleName(QString(texte).remove(QLatin1Char('&')));
    return label;
}

} // namespace

TModeBeerDlg::TModeBeerDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ModeBeerDlg"));
    setWindowTitle(QStringLiteral("Utilisation de la loi de Beer-Lambert"));
    QFont police = font();
    police.setFamily(PoliceProgramme);
    setFont(police);
    CreeControles();
    resize(TailleClient);
    // idClicked answers clicks only, not setChecked, which is why FormActivate sets the group's
    // visibility itself.
    connect(ModeAcqRGItems, &QButtonGroup::idClicked, this, &TModeBeerDlg::ModeAcqRGClick);
    connect(OKBtn, &QPushButton::clicked, this, &TModeBeerDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        if (FormMain)
            FormMain->FormHelp(this);
    });
}

void TModeBeerDlg::CreeControles() {
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    // Enter triggers OK from the edits as well.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Annuler"), this);
    HelpBtn = new QPushButton(QStringLiteral("Aide"), this);
    auto* boutons = new QVBoxLayout;
    for (QPushButton* bouton : {OKBtn, CancelBtn, HelpBtn})
        boutons->addWidget(bouton);
    boutons->addStretch();

    auto* gauche = new QVBoxLayout;
    gauche->addWidget(CreeModeAcqRG());
    gauche->addWidget(CreeGrandeurGB());
    gauche->addStretch();

    auto* principal = new QHBoxLayout(this);
    principal->addLayout(gauche, 1);
    principal->addLayout(boutons);
}

QGroupBox* TModeBeerDlg::CreeModeAcqRG() {
    ModeAcqRG = new QGroupBox(QStringLiteral("Mode d'acquisition"), this);
    ModeAcqRGItems = new QButtonGroup(ModeAcqRG);
    auto* disposition = new QVBoxLayout(ModeAcqRG);
    // Indexed by the mode's ordinal: the texts must stay in the order of TModeAcquisition.
    const QString items[] = {QStringLiteral("à chaque frappe de la barre d'espace"),
                             QStringLiteral("Concentration entrée au clavier")};
    for (int i : {maIncrement, maClavier}) {
        auto* item = new QRadioButton(items[i], ModeAcqRG);
        // The ordinal becomes the button's id, which checkedId later gives back as the mode.
        ModeAcqRGItems->addButton(item, i);
        disposition->addWidget(item);
    }
    return ModeAcqRG;
}

QGroupBox* TModeBeerDlg::CreeGrandeurGB() {
    GrandeurGB = new QGroupBox(QStringLiteral("Grandeur  entrée au clavier"), this);
    EditNom = EditKurvana(GrandeurGB, LongueurSymbole);
    EditUnite = EditKurvana(GrandeurGB, LongueurUnite);
    EditSignif = EditKurvana(GrandeurGB);
    EditMax = new QLineEdit(GrandeurGB);
    Label4 = Etiquette(QStringLiteral("&Symbole"), EditNom, GrandeurGB);
    Label5 = Etiquette(QStringLiteral("&Unité"), EditUnite, GrandeurGB);
    Label2 = Etiquette(QStringLiteral("&Signification"), EditSignif, GrandeurGB);
    LabelMax = Etiquette(QStringLiteral("Maxi"), EditMax, GrandeurGB);
    auto* grille = new QGridLayout(GrandeurGB);
    grille->addWidget(Label4, 0, 0);
    grille->addWidget(EditNom, 1, 0);
    grille->addWidget(Label5, 0, 1);
    grille->addWidget(EditUnite, 1, 1);
    grille->addWidget(LabelMax, 0, 2);
    grille->addWidget(EditMax, 1, 2);
    grille->addWidget(Label2, 2, 0, 1, 3);
    grille->addWidget(EditSignif, 3, 0, 1, 3);
    return GrandeurGB;
}

// Both references must stay valid until the dialog closes, since exec runs its own event loop and
// OK writes through them. The pointers are cleared afterwards, so a later FormActivate or
// OKBtnClick outside Execute touches no stale object.
int TModeBeerDlg::Execute(TModeAcquisition& ModeAcq, Tmonde& mondeX) {
    mode_ = &ModeAcq;
    monde_ = &mondeX;
    // The pointers must be set first: without them FormActivate returns and the controls keep
    // their former texts.
    FormActivate();
    OKBtn->setFocus();
    CentreSurEcran(this);
    const int resultat = exec();
    mode_ = nullptr;
    monde_ = nullptr;
    return resultat;
}

int TModeBeerDlg::ModeAcqRGItemIndex() const {
    // Gives -1 when no item is checked.
    return ModeAcqRGItems->checkedId();
}

void TModeBeerDlg::SetModeAcqRGItemIndex(int index) {
    // An index without a button leaves the selection unchanged.
    if (QAbstractButton* item = ModeAcqRGItems->button(index))
        item->setChecked(true);
}

void TModeBeerDlg::FormActivate() {
    if (!mode_ || !monde_)
        return;
    // A mode other than maIncrement counts as keyboard entry, here and in the selection set below.
    const bool clavier = *mode_ != maIncrement;
    // In space-bar mode the defaults replace the axis's own texts in the edits only. A user who
    // then switches to the keyboard finds "c", "mol/L" and 0.1 filled in, and the axis itself
    // changes only on OK.
    EditNom->setText(clavier ? monde_->nom : NomDefaut);
    EditUnite->setText(clavier ? monde_->unite : UniteDefaut);
    EditSignif->setText(clavier ? monde_->signif : SignifDefaut);
    EditMax->setText(clavier ? TexteMaxi(monde_->maxi) : MaxiDefaut);
    GrandeurGB->setVisible(clavier);
    SetModeAcqRGItemIndex(clavier ? maClavier : maIncrement);
}

void TModeBeerDlg::ModeAcqRGClick() {
    // Hiding the group keeps its texts, so switching back and forth loses nothing typed.
    GrandeurGB->setVisible(ModeAcqRGItemIndex() == maClavier);
}

// The check comes before the first write, so a refused maximum leaves both mode and axis as they
// were. A text that gives no value passes this test and is left to LitMaxiClavier.
void TModeBeerDlg::OKBtnClick() {
    // A maximum that would make the axis infinite is refused; the dialog stays open.
    if (const std::optional<double> maxi = LitValeurClavier(EditMax->text());
        maxi && NombreTropGrand(*maxi)) {
        Interactions->Message(this, NombreTropGrandTexte);
        EditMax->setFocus();
        return;
    }
    if (mode_ && monde_) {
        *mode_ = ModeAcqRGItemIndex() == maClavier ? maClavier : maIncrement;
        // The axis is written in both modes: OK in space-bar mode stores the texts of the hidden
        // edits, by default "c" in mol/L.
        monde_->maxi = LitMaxiClavier(EditMax->text());
        // The axis starts at zero whatever its former minimum was.
        monde_->mini = 0;
        monde_->nom = EditNom->text();
        monde_->unite = EditUnite->text();
        monde_->signif = EditSignif->text();
    }
    // Closes the dialog and makes exec, hence Execute, return QDialog::Accepted.
    accept();
}
