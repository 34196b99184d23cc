/*
 * Builds the widgets of the main window and stores them in members, for the code that runs the
 * link to the instrument. CreeControles is the entry point: it lays out the button row, then a
 * stack of two pages, and each builder returns its filled panel for the caller to place. No signal
 * is connected here, and the box of serial ports is left empty. The builders assign the members
 * without testing them, so they are meant to run once per window, before anything reads those
 * members.
 */
#include "link/Vexomain.h"
#include "platform/HintWatcher.h"
#include "util/Images.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int TailleIcone = 32;
// Text lines visible in a help box without scrolling.
constexpr int LignesMemo = 4;

// The height is worked out once from the font at creation: with a line spacing of 16, a frame of 1
// and a document margin of 4, it is 4 * 16 + 2 + 8 = 74 pixels. A font set later would not change
// it.
QPlainTextEdit* Memo(QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    // Without wrapping, one line of text takes one row, which the height below counts on.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QFontMetrics fm(memo->font());
    memo->setFixedHeight(fm.lineSpacing() * LignesMemo + 2 * memo->frameWidth() +
                         int(memo->document()->documentMargin() * 2));
    return memo;
}

} // namespace

void TFormMain::CreeControles() {
    // A fixed dialog-style window: it keeps the size of its layout.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Acquisition avec Rivorid VexoPC"));
    auto* principal = new QVBoxLayout(this);
    // The window follows the size hint of its layout, so showing or hiding a widget, such as
    // LabelSilence, resizes it and the user cannot.
    principal->setSizeConstraint(QLayout::SetFixedSize);
    principal->addWidget(CreeBoutonPanel());
    // Two pages, "Attente" and "Mesure", one shown at a time and no tabs to choose them.
    Notebook = new QStackedWidget(this);
    // The order of these two calls sets the page indexes: 0 for the start page, 1 for the
    // measurement menu.
    Notebook->addWidget(CreeAttenteTS());
    Notebook->addWidget(CreeMenuTS());
    principal->addWidget(Notebook);
}

QWidget* TFormMain::CreeBoutonPanel() {
    BoutonPanel = new QWidget(this);
    auto* rangee = new QHBoxLayout(BoutonPanel);
    // The outer layout already has margins; others here would indent the row.
    rangee->setContentsMargins(0, 0, 0, 0);
    ExitBtn = new QPushButton(QStringLiteral("Quitter"), BoutonPanel);
    HintWatcher::setHint(ExitBtn, QStringLiteral("Quitter"));
    AboutBtn = new QPushButton(QStringLiteral("A propos..."), BoutonPanel);
    HintWatcher::setHint(AboutBtn, QStringLiteral("A propos..."));
    HelpBtn = new QPushButton(QStringLiteral("Aide"), BoutonPanel);
    rangee->addWidget(ExitBtn);
    rangee->addWidget(AboutBtn);
    rangee->addWidget(HelpBtn);
    rangee->addStretch();
    return BoutonPanel;
}

QWidget* TFormMain::CreeAttenteTS() {
    AttenteTS = new QWidget(this);
    auto* page = new QVBoxLayout(AttenteTS);

    auto* choix = new QGridLayout;
    Label6 = new QLabel(QStringLiteral("Choisir votre spectro"), AttenteTS);
    ListeSpectro = new QComboBox(AttenteTS);
    ListeSpectro->setEditable(true);
    // Text typed and confirmed with Enter is not added as a row, so the row numbers that
    // ComBtnClick passes to the dialog stay those of the filled list.
    ListeSpectro->setInsertPolicy(QComboBox::NoInsert);
    ListeSpectro->setMinimumContentsLength(24);
    // A list's spoken name is its entry; its label is announced through the buddy relation.
    ListeSpectro->setAccessibleName(Label6->text());
    Label6->setBuddy(ListeSpectro);
    ComBtn = new QToolButton(AttenteTS);
    ComBtn->setIcon(Image(QStringLiteral("voie-serie")));
    ComBtn->setIconSize(QSize(TailleIcone, TailleIcone));
    HintWatcher::setHint(ComBtn, QStringLiteral("Voie série|Choix de la voie série et réglage de "
                                                "la vitesse"));
    // The button shows only an icon, so its spoken name comes from its hint, which must be set
    // first.
    ComBtn->setAccessibleName(HintWatcher::shortHint(HintWatcher::hintOf(ComBtn)));
    Comports = new QGroupBox(QStringLiteral("Voie série"), AttenteTS);
    ComportsGrille = new QGridLayout(Comports);
    // A button group is exclusive by default: checking one port unchecks the previous one.
    ComportsItems = new QButtonGroup(Comports);
    choix->addWidget(Label6, 0, 0);
    choix->addWidget(ListeSpectro, 1, 0);
    // Spans both rows, beside the label and the list; the port box does the same in column 2,
    // which takes the spare width.
    choix->addWidget(ComBtn, 0, 1, 2, 1);
    choix->addWidget(Comports, 0, 2, 2, 1);
    choix->setColumnStretch(2, 1);
    page->addLayout(choix);

    Memo1 = Memo(AttenteTS);
    Memo1->setAccessibleName(QStringLiteral("Aide avant le lancement"));
    StartBtn = new QPushButton(QStringLiteral("Cliquez sur ce bouton "), AttenteTS);
    Memo2 = Memo(AttenteTS);
    Memo2->setAccessibleName(QStringLiteral("Aide après le lancement"));
    DirectBtn = new QPushButton(
        QStringLiteral("Le spectro est déjà allumé et en liaison avec le PC"), AttenteTS);
    HintWatcher::setHint(DirectBtn, QStringLiteral("|L'écran du Vexo est éteint"));
    // Empty until StartBtnClick or a later link event gives it a text.
    LabelWait = new QLabel(AttenteTS);
    LabelSilence = new QLabel(AttenteTS);
    // The advice is a long sentence; on one line it would widen the whole window.
    LabelSilence->setWordWrap(true);
    // TimerTimer shows it after a run of unanswered polls, and SilenceFinie hides it again.
    LabelSilence->hide();
    page->addWidget(Memo1);
    page->addWidget(StartBtn);
    page->addWidget(Memo2);
    page->addWidget(DirectBtn);
    page->addWidget(LabelWait);
    page->addWidget(LabelSilence);
    page->addStretch();
    return AttenteTS;
}

QWidget* TFormMain::CreeMenuTS() {
    MenuTS = new QWidget(this);
    auto* page = new QVBoxLayout(MenuTS);
    CinetiqueBtn = new QPushButton(QStringLiteral("Cinétique"), MenuTS);
    HintWatcher::setHint(CinetiqueBtn,
                         QStringLiteral("Cinétique|Absorbance en  fonction du temps"));
    SpectreAutoBtn = new QPushButton(QStringLiteral("Spectre rapide (2 min.) 380..660 nm"), MenuTS);
    HintWatcher::setHint(SpectreAutoBtn,
                         QStringLiteral("Spectre auto|Acquisition \"automatique\" de spectres"));
    SpectreMinMaxBtn = new QPushButton(QStringLiteral("Spectre paramétrable 335..900 nm"), MenuTS);
    HintWatcher::setHint(SpectreMinMaxBtn,
                         QStringLiteral("Spectre manuel|Acquisition \"manuelle\" de spectres"));
    BeerBtn = new QPushButton(QStringLiteral("Loi de Beer-Lambert"), MenuTS);
    // The order in this list is the order of the buttons on the page.
    for (QPushButton* bouton : {CinetiqueBtn, SpectreAutoBtn, SpectreMinMaxBtn, BeerBtn})
        page->addWidget(bouton);
    page->addStretch();
    return MenuTS;
}
