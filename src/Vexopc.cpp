/*
 * Brings the program up and takes it down: application settings, the windows kept in global
 * pointers, the links between them, and the journals of their readings. DemarreApplication comes
 * first because it settles the data folder and the settings path. CreeFenetres then builds the
 * windows and hands several of them to FormMain. RestaureJournaux and FinJournaux walk one shared
 * list of journalled windows, at the start and at a normal end. DetruitFenetres cuts the links
 * before it deletes anything.
 */
#include "Vexopc.h"

#include "config/Vexocfg.h"
#include "config/Vexocom.h"
#include "export/Restauration.h"
#include "export/Sauvegarde.h"
#include "export/Vexocst.h"
#include "export/Vexodde.h"
#include "link/Vexoabout.h"
#include "link/Vexomain.h"
#include "modes/auto/Vexoauto.h"
#include "modes/auto/VexoautoJournal.h"
#include "modes/beer/ModeBeer.h"
#include "modes/beer/Vexobeer.h"
#include "modes/beer/VexobeerJournal.h"
#include "modes/cinetique/Vexocinet.h"
#include "modes/cinetique/VexocinetJournal.h"
#include "modes/manuel/Vexomanu.h"
#include "modes/manuel/VexomanuJournal.h"
#include "util/Police.h"
#include "util/Talutil.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

const QString TitreApplication = QStringLiteral("Spectromètre Rivorid V.exo PC");
const QString NomEntreeBureau = QStringLiteral("vexopc"); // vexopc.desktop

// Takes the global pointer by reference, so the global itself becomes null and not a copy. A
// pointer that is already null passes through harmlessly.
template <typename T> void Detruit(T*& fenetre) {
    delete fenetre;
    fenetre = nullptr;
}

} // namespace

bool AffichageDisponible(const QProcessEnvironment& env) {
    // A variable that is set but empty counts as unset. QT_QPA_PLATFORM=offscreen is enough, even
    // with no DISPLAY.
    for (const char* nom : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!env.value(QLatin1String(nom)).isEmpty())
            return true;
    return false;
}

QString MessageSansAffichage() {
    return QStringLiteral(
        "vexopc : aucun affichage graphique disponible (ni DISPLAY ni WAYLAND_DISPLAY).\n"
        "Lancez le programme depuis une session de bureau, ou sous un serveur X virtuel :\n"
        "    xvfb-run -a vexopc\n");
}

void DemarreApplication() {
    static bool fait = false;
    if (fait)
        return;
    // Set before the work, so a second call returns at once and cannot install another translator.
    fait = true;
    // The title names the program in its window class, its desktop entry and its message boxes;
    // a display name would be added by Qt to every caption, which must read as written.
    QApplication::setApplicationName(TitreApplication);
    QGuiApplication::setDesktopFileName(NomEntreeBureau);
    // The standard buttons of message boxes read "Oui", "Non", "Annuler".
    auto* traduction = new QTranslator(qApp);
    // When no French catalogue is found the start goes on, and the standard buttons keep Qt's own
    // texts.
    if (traduction->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traduction);
    QFont police(PoliceProgramme);
    // Only the family changes: the size stays that of the desktop's font, which must be read
    // before setFont replaces it.
    police.setPointSizeF(QApplication::font().pointSizeF());
    QApplication::setFont(police);
    // Comes after the translator and the font, so that an error box shown here already uses them,
    // and before InitVexocfg, which builds its path from the data folder.
    PrepareDossierDonnees(*InteractionsReelles());
    InitVexocfg();
}

void PrepareDossierDonnees(const TInteractions& interactions) {
    const QString echec = InitTalutil();
    if (!echec.isEmpty())
        interactions.Erreur(echec);
}

void CreeFenetres() {
    FormMain = new TFormMain;
    AboutBox = new TAboutBox;
    FormDDE = new TFormDDE;
    ComCfgDlg = new TComCfgDlg;
    CinetiqueForm = new TCinetiqueForm;
    ConstanteDlg = new TConstanteDlg;
    SpectreManuel = new TSpectreManuel;
    SpectreForm = new TSpectreForm;
    BeerForm = new TBeerForm;
    ModeBeerDlg = new TModeBeerDlg;
    FormMain->FenetreSpectreAuto = SpectreForm;
    FormMain->FenetreSpectreMinMax = SpectreManuel;
    FormMain->FenetreCinetique = CinetiqueForm;
    FormMain->FenetreBeer = BeerForm;
    // F1 in each window and dialog opens the guide at its section.
    const std::pair<const QWidget*, const char*> sections[] = {
        {AboutBox, "demarrage"},      {ComCfgDlg, "instruments"},
        {CinetiqueForm, "cinetique"}, {ConstanteDlg, "renseignements"},
        {SpectreManuel, "manuel"},    {SpectreForm, "spectre"},
        {BeerForm, "beer"},           {ModeBeerDlg, "mode-beer"}};
    for (const auto& [fenetre, section] : sections)
        FormMain->SectionsAide.Donne(fenetre, QString::fromLatin1(section));
    // The "Sauver" menus, open over their window, are about saving.
    for (const TSauvegarde* sauvegarde : {SpectreForm->Sauvegarde, SpectreManuel->Sauvegarde,
                                          CinetiqueForm->Sauvegarde, BeerForm->Sauvegarde})
        FormMain->SectionsAide.Donne(sauvegarde->SavePopupMenu, QStringLiteral("sauver"));
    // The lambda reads the global ConstanteDlg when it is called, not now, so it must be removed
    // before that dialog is destroyed.
    FormMain->ChoixNouveauFichier = [] {
        ConstanteDlg->SetNewPageCBItemIndex(TConstanteDlg::ItemNouveauFichier);
    };
}

// The windows that journal their readings, in the order their questions are asked.
QList<TFenetreJournal> FenetresJournalisees() {
    return {FenetreJournalSpectreAuto(), FenetreJournalSpectreManuel(), FenetreJournalCinetique(),
            FenetreJournalBeer()};
}

void RestaureJournaux(const TInteractions& interactions) {
    ProposeRestaurations(FenetresJournalisees(), interactions);
}

void FinJournaux() {
    // Uses the same list as RestaureJournaux, so a window added there is covered both at the start
    // and at the end.
    for (const TFenetreJournal& fenetre : FenetresJournalisees())
        fenetre.Journal->FinNormale();
}

void DetruitFenetres() {
    // FormMain outlives the windows it points to. Its pointers and its callback are cleared first,
    // so it never holds the address of a deleted window while the others go.
    FormMain->FenetreSpectreAuto = nullptr;
    FormMain->FenetreSpectreMinMax = nullptr;
    FormMain->FenetreCinetique = nullptr;
    FormMain->FenetreBeer = nullptr;
    FormMain->ChoixNouveauFichier = nullptr;
    Detruit(ModeBeerDlg);
    Detruit(BeerForm);
    Detruit(SpectreForm);
    Detruit(SpectreManuel);
    Detruit(ConstanteDlg);
    Detruit(CinetiqueForm);
    Detruit(ComCfgDlg);
    Detruit(FormDDE);
    Detruit(AboutBox);
    Detruit(FormMain);
}
