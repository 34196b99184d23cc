#include "config/Vexocom.h"

#include "config/Vexocfg.h"
#include "platform/HintWatcher.h"
#include "util/Ecran.h"
#include "util/Ecriture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

// Filled by CreeFenetres and set back to null by DetruitFenetres.
TComCfgDlg* ComCfgDlg = nullptr;

namespace {

constexpr qint32 Baud4800 = 4800;
constexpr qint32 Baud9600 = 9600;
constexpr int Item4800 = 0;
constexpr int Item9600 = 1;

QString TitreQuestion(QMessageBox::Icon icon) {
    return icon == QMessageBox::Warning ? QStringLiteral("Avertissement")
                                        : QStringLiteral("Confirmation");
}

} // namespace

TComCfgDlg::TComCfgDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Configuration spectrophotomètre Rivorid"));
    CreeControles();
    Connecte();
}

void TComCfgDlg::DonneInteractions(PInteractions interactions) {
    Interactions = std::move(interactions);
}

QMessageBox::StandardButton TComCfgDlg::Question(QMessageBox::Icon icon, const QString& text,
                                                 QMessageBox::StandardButtons buttons) const {
    // Asked through Interactions rather than QMessageBox directly, so the object given to
    // DonneInteractions decides how the question is put and answered.
    return Interactions->Boite(nullptr, icon, TitreQuestion(icon), text, buttons);
}

void TComCfgDlg::CreeControles() {
    auto* dialogue = new QVBoxLayout(this);
    dialogue->addWidget(CreeHaut());
    // Must exist before CreeAide and CreeNavigation run, as both use it as the parent of their
    // widgets.
    GroupBox1 = new QGroupBox(QStringLiteral("Aide à l'initialisation"), this);
    auto* aide = new QVBoxLayout(GroupBox1);
    aide->addWidget(CreeAide());
    dialogue->addWidget(GroupBox1);
    // A fixed dialog: its size follows its contents only.
    dialogue->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TComCfgDlg::CreeHaut() {
    auto* haut = new QWidget(this);
    auto* grille = new QGridLayout(haut);
    grille->setContentsMargins(0, 0, 0, 0);

    Label5 = new QLabel(QStringLiteral("Vitesse de balayage du spectre"), haut);
    HintWatcher::setHint(Label5, QStringLiteral("Codé de 1 à 8 selon Rivorid"));
    VitesseSE = new QSpinBox(haut);
    VitesseSE->setAccessibleName(Label5->text());
    // The widest range of any model. FormActivate and ShowEntry later lower the maximum to suit
    // the instrument; the minimum of 1 keeps a speed of 0 from being entered.
    VitesseSE->setRange(1, VitesseMaxVexo);
    auto* vitesse = new QHBoxLayout;
    vitesse->addWidget(Label5);
    vitesse->addWidget(VitesseSE);
    vitesse->addStretch();
    grille->addLayout(vitesse, 0, 0);

    VitesseComRG = new QGroupBox(QStringLiteral("&Vitesse / bauds"), haut);
    VitesseComItems = new QButtonGroup(VitesseComRG);
    auto* items = new QHBoxLayout(VitesseComRG);
    for (const auto& [id, texte] : {std::pair{Item4800, "4800"}, std::pair{Item9600, "9600"}}) {
        auto* item = new QRadioButton(QString::fromLatin1(texte), VitesseComRG);
        // The id given here is what ShowEntry and StoreEntry use to find the rate; the button's
        // text is not read back.
        VitesseComItems->addButton(item, id);
        items->addWidget(item);
    }
    grille->addWidget(VitesseComRG, 1, 0);

    ZeroCB = new QCheckBox(QStringLiteral("Prise en compte du zéro par le spectro"), haut);
    HintWatcher::setHint(
        ZeroCB,
        QStringLiteral("|Cocher si le spectro tient compte du zéro dans les données envoyées"));
    grille->addWidget(ZeroCB, 2, 0);

    OKBtn = new QPushButton(QStringLiteral("OK"), haut);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Annuler"), haut);
    ResetBtn = new QPushButton(QStringLiteral("R. à Z."), haut);
    HintWatcher::setHint(ResetBtn, QStringLiteral("|Remet les aides à l'état initial"));
    grille->addWidget(OKBtn, 0, 1);
    grille->addWidget(CancelBtn, 1, 1);
    grille->addWidget(ResetBtn, 2, 1);
    return haut;
}

QWidget* TComCfgDlg::CreeAide() {
    auto* bloc = new QWidget(GroupBox1);
    auto* colonne = new QVBoxLayout(bloc);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(CreeNavigation());

    // The lines shown above the main window's start button, numbered as there.
    auto* dessus = new QGridLayout;
    // Pointers to the members, so that the loop both creates each field and assigns it. The
    // numbers in the member names are those of the help lines: 1, 2, 6 and 7 stand above the
    // button and 3, 4, 5 and 8 below it.
    QLineEdit** lignesDessus[] = {&Edit1, &Edit2, &Edit6, &Edit7};
    int numero = 0;
    for (QLineEdit** edit : lignesDessus) {
        *edit = new QLineEdit(bloc);
        dessus->addWidget(new QLabel(QString::number(numero + 1), bloc), numero, 0);
        dessus->addWidget(*edit, numero, 1);
        ++numero;
        (*edit)->setAccessibleName(QStringLiteral("Ligne %1 au-dessus du bouton").arg(numero));
    }
    colonne->addLayout(dessus);

    BitBtn1 = new QPushButton(QStringLiteral("Bouton de lancement"), bloc);
    // Shows where the start button falls between the help lines. It is disabled because it starts
    // nothing here.
    BitBtn1->setEnabled(false);
    colonne->addWidget(BitBtn1);

    numero = 0;
    for (QLineEdit** edit : {&Edit3, &Edit4, &Edit5, &Edit8}) {
        *edit = new QLineEdit(bloc);
        colonne->addWidget(*edit);
        ++numero;
        (*edit)->setAccessibleName(QStringLiteral("Ligne %1 sous le bouton").arg(numero));
    }
    // Must follow both loops, since LigneAide reads the eight members they create. Each field is
    // made wide enough for about sixty average characters.
    for (int ligne = 1; ligne <= NbreLignesAide; ++ligne)
        LigneAide(ligne)->setMinimumWidth(LigneAide(ligne)->fontMetrics().averageCharWidth() * 60);
    return bloc;
}

QWidget* TComCfgDlg::CreeNavigation() {
    auto* rangee = new QWidget(GroupBox1);
    auto* ligne = new QHBoxLayout(rangee);
    ligne->setContentsMargins(0, 0, 0, 0);

    EditNomListe = new QLineEdit(rangee);
    HintWatcher::setHint(EditNomListe, QStringLiteral("Nom dans la liste"));
    EditNomListe->setAccessibleName(HintWatcher::shortHint(HintWatcher::hintOf(EditNomListe)));
    ligne->addWidget(EditNomListe, 1);

    NumeroSB = new QWidget(rangee);
    auto* fleches = new QVBoxLayout(NumeroSB);
    fleches->setContentsMargins(0, 0, 0, 0);
    fleches->setSpacing(0);
    NumeroSBUp = new QToolButton(NumeroSB);
    NumeroSBUp->setArrowType(Qt::UpArrow);
    NumeroSBDown = new QToolButton(NumeroSB);
    NumeroSBDown->setArrowType(Qt::DownArrow);
    fleches->addWidget(NumeroSBUp);
    fleches->addWidget(NumeroSBDown);
    const QString changer = QStringLiteral("Changer|Cliquer pour faire défiler les spectros");
    for (QWidget* w :
         {NumeroSB, static_cast<QWidget*>(NumeroSBUp), static_cast<QWidget*>(NumeroSBDown)})
        HintWatcher::setHint(w, changer);
    // Two arrows of one hint: each says where it goes.
    NumeroSBUp->setAccessibleName(QStringLiteral("Spectro suivant"));
    NumeroSBDown->setAccessibleName(QStringLiteral("Spectro précédent"));
    ligne->addWidget(NumeroSB);

    AddBtn = new QPushButton(QStringLiteral("+"), rangee);
    HintWatcher::setHint(AddBtn, QStringLiteral("Ajouter|Ajouter un nouveau spectro"));
    DeleteBtn = new QPushButton(QStringLiteral("-"), rangee);
    HintWatcher::setHint(DeleteBtn, QStringLiteral("Supprimer|Supprimer le spectro courant"));
    for (QPushButton* petit : {AddBtn, DeleteBtn}) {
        petit->setAccessibleName(HintWatcher::shortHint(HintWatcher::hintOf(petit)));
        // Sized from the font rather than in fixed pixels, so the sign still fits when the font
        // grows.
        petit->setFixedWidth(petit->fontMetrics().height() * 2);
        ligne->addWidget(petit);
    }
    return rangee;
}

void TComCfgDlg::Connecte() {
    connect(OKBtn, &QPushButton::clicked, this, &TComCfgDlg::OKBtnClick);
    // Goes straight to reject: neither StoreEntry nor sauveConfig runs on this path.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ResetBtn, &QPushButton::clicked, this, &TComCfgDlg::ResetBtnClick);
    connect(NumeroSBUp, &QToolButton::clicked, this, &TComCfgDlg::NumeroSBUpClick);
    connect(NumeroSBDown, &QToolButton::clicked, this, &TComCfgDlg::NumeroSBDownClick);
    connect(AddBtn, &QPushButton::clicked, this, &TComCfgDlg::AddBtnClick);
    connect(DeleteBtn, &QPushButton::clicked, this, &TComCfgDlg::DeleteBtnClick);
}

QLineEdit* TComCfgDlg::LigneAide(int ligne) const {
    QLineEdit* const lignes[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8};
    return lignes[ligne - 1];
}

void TComCfgDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreSurEcran(this);
    // The fields are filled again whenever the dialog is shown, since Spectro may have changed
    // while it was hidden.
    FormActivate();
}

void TComCfgDlg::FormActivate() {
    ShowEntry();
    MajBoutons();
    // Comes after ShowEntry, which sets a maximum of its own, and before setValue, which a spin
    // box cuts to its maximum. With the limit still at 3, a speed of 5 would show as 3.
    VitesseSE->setMaximum(Spectro->vitesseMax);
    VitesseSE->setValue(Spectro->vitesse);
}

// Hides "+" when the catalogue is full and "-" when one entry is left. It must run after each
// change of the count; the click handlers check the same limits again.
void TComCfgDlg::MajBoutons() {
    AddBtn->setVisible(Spectro->NbreSpectro < NbreSpectroMax);
    DeleteBtn->setVisible(Spectro->NbreSpectro > 1);
}

void TComCfgDlg::ShowEntry() {
    const TCfgSpectro& entree = Spectro->Spectros[Spectro->NumeroSpectro];
    // Two rates can be shown, so a stored rate other than 4800 appears as 9600, and StoreEntry
    // would then keep it as 9600.
    VitesseComItems->button(entree.BaudC == Baud4800 ? Item4800 : Item9600)->setChecked(true);
    for (int ligne = 1; ligne <= NbreLignesAide; ++ligne)
        LigneAide(ligne)->setText(entree.Aide[ligne]);
    EditNomListe->setText(entree.Nom);
    VitesseSE->setMaximum(entree.Nom.contains(FamilleVexo) ? VitesseMaxVexo : VitesseMaxAutres);
    // The live setting follows the entry on display at once, without waiting for OK.
    Spectro->RetirerZero = entree.RetirerZeroC;
    // The box means the opposite of the field: ticked, the instrument accounts for the zero itself
    // and the program does not subtract it.
    ZeroCB->setChecked(!entree.RetirerZeroC);
}

// Writes to the entry at NumeroSpectro, so it must run before that index changes, or the text
// would land in another entry. The scan speed is not part of an entry; OKBtnClick stores it.
void TComCfgDlg::StoreEntry() {
    TCfgSpectro& entree = Spectro->Spectros[Spectro->NumeroSpectro];
    entree.BaudC = VitesseComItems->checkedId() == Item9600 ? Baud9600 : Baud4800;
    for (int ligne = 1; ligne <= NbreLignesAide; ++ligne)
        entree.Aide[ligne] = LigneAide(ligne)->text();
    entree.Nom = EditNomListe->text();
    entree.RetirerZeroC = !ZeroCB->isChecked();
}

void TComCfgDlg::NumeroSBDownClick() {
    // Stops at the first entry without wrapping round to the last.
    if (Spectro->NumeroSpectro <= 0)
        return;
    StoreEntry();
    --Spectro->NumeroSpectro;
    ShowEntry();
}

void TComCfgDlg::NumeroSBUpClick() {
    // The last valid index is the count less one; the arrow does nothing there.
    if (Spectro->NumeroSpectro >= Spectro->NbreSpectro - 1)
        return;
    StoreEntry();
    ++Spectro->NumeroSpectro;
    ShowEntry();
}

void TComCfgDlg::AddBtnClick() {
    if (Spectro->NbreSpectro >= NbreSpectroMax)
        return;
    // Stored first, so that the copy made below includes what has just been typed.
    StoreEntry();
    // The copy goes to the first slot after the list. With 6 entries and entry 2 showing, slot 6
    // receives entry 2 with "?" before its name, the index becomes 6 and the count 7. No other
    // entry moves, so suivie_ stays valid.
    TCfgSpectro& nouvelle = Spectro->Spectros[Spectro->NbreSpectro];
    nouvelle = Spectro->Spectros[Spectro->NumeroSpectro];
    nouvelle.Nom.prepend(QLatin1Char('?'));
    Spectro->NumeroSpectro = Spectro->NbreSpectro;
    ++Spectro->NbreSpectro;
    MajBoutons();
    ShowEntry();
}

void TComCfgDlg::DeleteBtnClick() {
    if (Spectro->NbreSpectro <= 1)
        return;
    // The name comes from the catalogue, so a name typed but not yet stored does not appear in the
    // question.
    const QString nom = Spectro->Spectros[Spectro->NumeroSpectro].Nom;
    if (Question(QMessageBox::Question, QStringLiteral("Suppression de ") + nom,
                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // Keeps suivie_ on the same entry while the indexes shift: if it is 4 and entry 2 goes, it
    // becomes 3. If its own entry goes, it becomes -1. This must be done before NumeroSpectro is
    // adjusted below.
    if (suivie_ == Spectro->NumeroSpectro)
        suivie_ = -1;
    else if (suivie_ > Spectro->NumeroSpectro)
        --suivie_;
    --Spectro->NbreSpectro;
    // Closes the gap by moving later entries down one slot. With 6 entries and entry 2 deleted,
    // slots 3 to 5 move to 2 to 4, and the entry that followed is now the one showing.
    for (int i = Spectro->NumeroSpectro; i < Spectro->NbreSpectro; ++i)
        Spectro->Spectros[i] = Spectro->Spectros[i + 1];
    // Deleting the last entry moves nothing, so the index steps back to the new last one: from 5
    // to 4 when 6 entries become 5.
    if (Spectro->NumeroSpectro >= Spectro->NbreSpectro)
        Spectro->NumeroSpectro = Spectro->NbreSpectro - 1;
    MajBoutons();
    ShowEntry();
}

void TComCfgDlg::ResetBtnClick() {
    // "Non", "Annuler" and a closed box have the same effect: nothing changes unless the answer is
    // "Oui".
    if (Question(QMessageBox::Warning, QStringLiteral("Suppression des modifications ?"),
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) != QMessageBox::Yes)
        return;
    // The defaults are the catalogue's; the port the main window is using stays chosen.
    const quint16 port = Spectro->ComNumber;
    Spectro->setDefaut();
    Spectro->ComNumber = port;
    // Saved at once, so closing the dialog with "Annuler" afterwards does not bring the earlier
    // catalogue back.
    Spectro->sauveConfig();
    // The entries have been replaced, so an index kept from before would point to an unrelated
    // one.
    suivie_ = -1;
    MajBoutons();
    ShowEntry();
}

void TComCfgDlg::OKBtnClick() {
    StoreEntry();
    Spectro->vitesse = quint16(VitesseSE->value());
    QString raison;
    if (!Spectro->sauveConfig(&raison))
        Interactions->Erreur(MessageEcritureImpossible(SettingsFile, raison));
    accept();
}
