#include "export/Sauvegarde.h"

#include "config/Vexocfg.h"
#include "export/FichierAscii.h"
#include "export/FichierKW3.h"
#include "export/Fichiers.h"
#include "export/Journal.h"
#include "export/Vexocst.h"
#include "export/Vexodde.h"
#include "platform/IniFile.h"
#include "util/Images.h"
#include "util/Talutil.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

namespace {

const QString SectionSave = QStringLiteral("Save");
const QString CleKurvana = QStringLiteral("Kurvana");
const QString CleClip = QStringLiteral("Clip");
const QString CleFile = QStringLiteral("File");
const QString FiltreKurvana = QStringLiteral("Kurvana (*.kw3)");
const QString FiltreAscii = QStringLiteral("Tableur ASCII (*.txt)");
const QString ExtensionAscii = QStringLiteral("txt");
const QString TexteEnvoiKurvana = QStringLiteral("Envoyé à Kurvana");
const QString TexteFichierEnregistre = QStringLiteral("Fichier enregistré");

} // namespace

TSauvegarde::TSauvegarde(QWidget* fenetre, TDonneesSauvegarde donnees, PInteractions interactions)
    : QObject(fenetre), fenetre_(fenetre), donnees_(std::move(donnees)),
      interactions_(std::move(interactions)) {
    // The menu items must exist before LitDestination checks one of them.
    CreeControles();
    LitDestination();
    // Data never handed over outlive a normal quit in their journal.
    if (donnees_.Journal) {
        // The journal asks this when it needs the answer, not now, so it sees the state at quit.
        // Both functions capture `this` and may be called only while this object lives.
        donnees_.Journal->GardeSi([this] { return ASauver(); });
        // The acquisition goes on: the line is shown without holding it up.
        donnees_.Journal->SignaleDans([this](const QString& texte) {
            if (interactions_->BoiteNonBloquante)
                interactions_->BoiteNonBloquante(QApplication::applicationDisplayName(), texte);
        });
    }
}

void TSauvegarde::DonneInteractions(PInteractions interactions) {
    interactions_ = std::move(interactions);
}

void TSauvegarde::CreeControles() {
    SavePopupMenu = new QMenu(fenetre_);
    items_ = new QActionGroup(SavePopupMenu);
    // At most one destination is checked at a time: checking an item unchecks the previous one,
    // which SaveBtnClick relies on.
    items_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    KurvanaM = CreeItem(QStringLiteral("vers Kurvana"), Image(QStringLiteral("kurvana")));
    ClipM =
        CreeItem(QStringLiteral("vers presse papiers"), Image(QStringLiteral("presse-papiers")));
    FileM = CreeItem(QStringLiteral("vers fichier"), Image(QStringLiteral("fichier")));
    KurvanaM->setChecked(true);

    SaveBtn = new QToolButton(fenetre_);
    SaveBtn->setText(QStringLiteral("Sauver"));
    SaveBtn->setAccessibleName(SaveBtn->text());
    // A button of the window's tool row: a click leaves the keyboard focus in the window's
    // zero-width box, but the Tab key reaches it, so that the space bar saves from the keyboard.
    SaveBtn->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    SaveBtn->setAutoRaise(true);
    SaveBtn->setFocusPolicy(Qt::TabFocus);
    // The button has two parts: its face saves at once to the checked destination, its arrow opens
    // the menu to choose another.
    SaveBtn->setPopupMode(QToolButton::MenuButtonPopup);
    SaveBtn->setMenu(SavePopupMenu);
    MontreImage(KurvanaM);
    connect(SaveBtn, &QToolButton::clicked, this, &TSauvegarde::SaveBtnClick);
    // The group's triggered signal follows a user's choice, not setChecked, so restoring the
    // destination from the settings does not start a save.
    connect(items_, &QActionGroup::triggered, this, &TSauvegarde::KurvanaMClick);
}

QAction* TSauvegarde::CreeItem(const QString& caption, const QIcon& image) {
    QAction* item = SavePopupMenu->addAction(image, caption);
    item->setCheckable(true);
    items_->addAction(item);
    return item;
}

void TSauvegarde::MontreImage(const QAction* item) {
    SaveBtn->setIcon(item->icon());
}

void TSauvegarde::Modifie() {
    modifie_ = true;
}

bool TSauvegarde::ASauver() const {
    // Without a Donnees function the answer is false even after Modifie. The functions at the end
    // of the file do not set it, so the window has to supply it.
    return modifie_ && donnees_.Donnees && donnees_.Donnees();
}

// Called only after a transfer or a file write that succeeded. The flag behind Sauve belongs to
// the window and is optional, like the journal.
void TSauvegarde::MarqueSauve() {
    modifie_ = false;
    if (donnees_.Sauve)
        *donnees_.Sauve = true;
    // The data reached their destination: nothing is left to offer back after a crash.
    if (donnees_.Journal)
        donnees_.Journal->Efface();
}

void TSauvegarde::SaveBtnClick() {
    // Data count as handed over only once they have reached their destination: after a refused or
    // impossible transfer, closing the window still asks about them.
    if (KurvanaM->isChecked() && ConstanteDlg) {
        const bool valide = ConstanteDlg->exec() == QDialog::Accepted;
        if (!valide || !Livre(donnees_.EnvoieDonnees(true), TexteEnvoiKurvana))
            SuitLaPage();
    }
    if (ClipM->isChecked())
        Livre(donnees_.EnvoieDonnees(false), TextePressePapiers);
    if (FileM->isChecked())
        SauveFichier();
}

bool TSauvegarde::Livre(bool livre, const QString& annonce) {
    if (livre) {
        MarqueSauve();
        AnnonceSurLigneEtat(fenetre_, annonce);
    }
    return livre;
}

// The page comment and constant, edited in the dialog whether it was validated or not, travel
// with data still to hand over into their journal.
void TSauvegarde::SuitLaPage() const {
    // Once the data are saved their journal has been cleared; the test keeps a later edit of the
    // page from writing it again.
    if (donnees_.Journal && ASauver())
        donnees_.Journal->Reecrit();
}

// Serves the three items of the menu, not Kurvana alone. Choosing a destination also saves to it
// straight away, so the item must be checked before SaveBtnClick looks at the states.
void TSauvegarde::KurvanaMClick(QAction* item) {
    MontreImage(item);
    item->setChecked(true);
    SaveBtnClick();
}

void TSauvegarde::SauveFichier() {
    // A name typed under a filter gets that filter's extension, as the filter promises.
    const TDialogueSauvegarde dialogue{QStringLiteral("Sauvegarde données"),
                                       FiltreKurvana + QStringLiteral(";;") + FiltreAscii,
                                       donnees_.ExtensionDefaut,
                                       DataFolder,
                                       {donnees_.ExtensionDefaut, ExtensionAscii},
                                       QString()};
    // An empty name means that no file was chosen: nothing is written and the data stay to be
    // saved.
    const QString nom = interactions_->NomFichier(fenetre_, dialogue);
    if (!nom.isEmpty())
        EcritFichier(nom);
}

void TSauvegarde::EcritFichier(const QString& nom) {
    const bool kw3 = EstNomKW3(nom);
    QString raison;
    if (!::EcritFichier(nom, OctetsFichier(donnees_.LignesFichier(kw3)), raison)) {
        interactions_->Erreur(MessageEcritureImpossible(nom, raison, donnees_.MessageEchec));
        return;
    }
    // Only a complete file counts as handed over.
    MarqueSauve();
    if (donnees_.NomFichierData)
        *donnees_.NomFichierData = nom;
    if (donnees_.FormatKW3)
        *donnees_.FormatKW3 = kw3;
    AnnonceEnregistre(fenetre_, TexteFichierEnregistre, nom);
}

void TSauvegarde::LitDestination() {
    IniFile reglages;
    reglages.load(SettingsFile);
    const std::pair<QAction*, bool> lus[] = {
        {KurvanaM, reglages.readBool(SectionSave, CleKurvana, true)},
        {ClipM, reglages.readBool(SectionSave, CleClip, false)},
        {FileM, reglages.readBool(SectionSave, CleFile, false)}};
    // When several keys are true the last one wins, since the group is exclusive: with Kurvana and
    // Clip both true, Clip ends up checked and its image is the one shown.
    for (const auto& [item, coche] : lus) {
        item->setChecked(coche);
        if (coche)
            MontreImage(item);
    }
}

void TSauvegarde::EcritDestination() const {
    if (SettingsFile.isEmpty())
        return;
    IniFile reglages;
    // A settings file that exists but cannot be read is left alone rather than replaced.
    if (!reglages.load(SettingsFile) && QFileInfo::exists(SettingsFile))
        return;
    reglages.writeBool(SectionSave, CleKurvana, KurvanaM->isChecked());
    reglages.writeBool(SectionSave, CleClip, ClipM->isChecked());
    reglages.writeBool(SectionSave, CleFile, FileM->isChecked());
    QString raison;
    if (!reglages.save(SettingsFile, &raison))
        interactions_->Erreur(MessageEcritureImpossible(SettingsFile, raison));
}

bool TSauvegarde::DemandeSauvegarde() const {
    const bool oui = interactions_->OuiNon(fenetre_, QStringLiteral("Sauvegarde"));
    // "Non" discards the data, so their journal goes too. "Oui" leaves it in place: the caller
    // still has to save, and that may fail.
    if (!oui && donnees_.Journal)
        donnees_.Journal->Efface();
    return oui;
}

bool TSauvegarde::DemandeSiASauver() const {
    // The order matters: with nothing to save, no question is asked.
    return ASauver() && DemandeSauvegarde();
}

namespace {

// Common to both kinds of spectrum, which differ only in the two functions that produce the lines.
// The graph is held by pointer and read at each save, so the data sent are the current ones and
// the graph must outlive the result.
TDonneesSauvegarde SauvegardeSpectre(const Tgraphe* graphe, bool* sauve,
                                     QStringList (*kw3)(const Tgraphe&, const TContexte&),
                                     QStringList (*ascii)(const Tgraphe&, const TContexte&)) {
    TDonneesSauvegarde donnees;
    donnees.EnvoieDonnees = [graphe](bool DDE) {
        // Without FormDDE the transfer counts as failed, so the data stay to be saved.
        return FormDDE && FormDDE->EnvoieDonneesSpectre(*graphe, DDE);
    };
    donnees.LignesFichier = [graphe, kw3, ascii](bool KW3) {
        return (KW3 ? kw3 : ascii)(*graphe, ContexteCourant());
    };
    donnees.Sauve = sauve;
    return donnees;
}

qint32 FiltreIR() {
    // With no instrument loaded, the value of a default-constructed TSpectro is used, so a
    // spectrum can still be written.
    return Spectro ? Spectro->LambdaFiltreIR : TSpectro().LambdaFiltreIR;
}

qint32 FiltreUV() {
    return Spectro ? Spectro->LambdaFiltreUV : TSpectro().LambdaFiltreUV;
}

// Brings the four-argument function to the two-argument form that SauvegardeSpectre takes. The
// filter wavelengths are therefore read when the file is written, not when the window is built.
QStringList KW3SpectreAutoFiltre(const Tgraphe& graphe, const TContexte& contexte) {
    return KW3SpectreAuto(graphe, contexte, FiltreIR(), FiltreUV());
}

QStringList AsciiSpectreAutoFiltre(const Tgraphe& graphe, const TContexte& contexte) {
    return AsciiSpectreAuto(graphe, contexte, FiltreIR(), FiltreUV());
}

} // namespace

TDonneesSauvegarde SauvegardeSpectreAuto(const Tgraphe* Graphe, bool* SpectreSauve) {
    return SauvegardeSpectre(Graphe, SpectreSauve, &KW3SpectreAutoFiltre, &AsciiSpectreAutoFiltre);
}

TDonneesSauvegarde SauvegardeSpectreManuel(const Tgraphe* graphe, bool* Sauve) {
    return SauvegardeSpectre(graphe, Sauve, &KW3SpectreManuel, &AsciiSpectreManuel);
}

TDonneesSauvegarde SauvegardeCinetique(const Tgraphe* Graphe, bool* DejaSauve,
                                       QString* NomFichierData, bool* FormatKW3) {
    TDonneesSauvegarde donnees;
    donnees.EnvoieDonnees = [Graphe](bool DDE) {
        return FormDDE && FormDDE->EnvoieDonneesCinetique(*Graphe, DDE);
    };
    donnees.LignesFichier = [Graphe](bool KW3) {
        return (KW3 ? &KW3Cinetique : &AsciiCinetique)(*Graphe, ContexteCourant());
    };
    donnees.Sauve = DejaSauve;
    donnees.ExtensionDefaut = QStringLiteral("KW3");
    donnees.MessageEchec = QStringLiteral("Erreur d'écriture du fichier");
    // Through these two pointers EcritFichier tells the window the name and the format of the last
    // file written.
    donnees.NomFichierData = NomFichierData;
    donnees.FormatKW3 = FormatKW3;
    return donnees;
}

TDonneesSauvegarde SauvegardeBeer(const Tgraphe* Graphe, bool* DejaSauve, QString* NomFichierData,
                                  std::function<bool(bool DDE)> EnvoieDonneesBeer) {
    TDonneesSauvegarde donnees;
    // The window supplies its own transfer here, instead of the FormDDE call used for spectra and
    // kinetics; it must return true only when the data have arrived, since that clears the
    // journal.
    donnees.EnvoieDonnees = std::move(EnvoieDonneesBeer);
    donnees.LignesFichier = [Graphe](bool KW3) {
        return (KW3 ? &KW3Beer : &AsciiBeer)(*Graphe, ContexteCourant());
    };
    donnees.Sauve = DejaSauve;
    donnees.ExtensionDefaut = QStringLiteral("KW3");
    donnees.NomFichierData = NomFichierData;
    return donnees;
}
