/*
 * Plays a whole manual spectrum session without a user: a simulated instrument is prepared, the
 * window is opened through FormMain, a blank and a sample scan are run, and the result is saved as
 * a data file and a picture. Each stage must succeed before the next starts, and a failure returns
 * through Echec with its own message. The two paths are printed and 0 is returned only once both
 * files are written.
 */
#include "modes/VexomanuScript.h"

#include "export/Sauvegarde.h"
#include "link/Vexomain.h"
#include "modes/Script.h"
#include "modes/Vexomanu.h"

#include <QDir>
#include <QFileInfo>
#include <QSpinBox>
#include <QTextStream>

namespace {

constexpr int EtapeMaxMs = 30000;
constexpr int Debut = 480;
constexpr int Fin = 560;
constexpr int Pas = 10;
// Both ends of the range are measured, hence the + 1: (560 - 480) / 10 + 1 = 9 readings. Changing
// the range or the step changes the count given to the instrument too.
constexpr int PointsBlanc = (Fin - Debut) / Pas + 1;
const QString NomKW3 = QStringLiteral("spectre-manuel.kw3");
const QString NomImage = QStringLiteral("spectre-manuel.png");

// The instrument's times a hundred times faster; the solvent for the blank's points, then the
// coloured sample.
const QStringList OptionsInstrument{"--time-scale",       "0.01", "--baud", "0",
                                    "--solvent-readings", QString::number(PointsBlanc)};

// The save dialog of the window, given back when the script ends.
class ReglagesScript {
public:
    // The former function is copied before the body replaces it. The path is captured by value, so
    // the new function does not depend on the argument's lifetime.
    explicit ReglagesScript(const QString& kw3) : nomFichier(TSauvegarde::NomFichier) {
        TSauvegarde::NomFichier = [kw3](QWidget*, const TDialogueSauvegarde&) { return kw3; };
    }
    ~ReglagesScript() { TSauvegarde::NomFichier = nomFichier; }

private:
    decltype(TSauvegarde::NomFichier) nomFichier;
};

// The user's steps: the range, the blank, the sample scan.
bool Balayages(TSpectreManuel* fenetre) {
    fenetre->FinSE->setValue(Fin);
    fenetre->DebutSE->setValue(Debut);
    fenetre->pasSE->setValue(Pas);
    const auto termine = [fenetre] { return fenetre->Etat == esAttente; };
    fenetre->BlancBtnClick();
    // Being idle again does not prove that the blank succeeded, so BlancFait is checked as well.
    if (!Attend(termine, EtapeMaxMs) || !fenetre->BlancFait)
        return false;
    fenetre->SpectreBtnClick();
    // Exactly one curve is expected: a scan that ended without a spectrum counts as a failure.
    return Attend(termine, EtapeMaxMs) && fenetre->graphe->NbreCourbe == 1;
}

} // namespace

int AcquisitionManuelleScriptee(const QString& dossier, const QString& instrument) {
    if (!SpectreManuel)
        return Echec(QStringLiteral("les fenêtres ne sont pas créées"));
    const QString kw3 = QDir(dossier).absoluteFilePath(NomKW3);
    const QString image = QDir(dossier).absoluteFilePath(NomImage);

    InstrumentScript virtuel(OptionsInstrument);
    if (const QString echec = PrepareScript(virtuel, dossier, instrument); !echec.isEmpty())
        return Echec(echec);
    // A named object, so the save function stays replaced until the function returns, by whichever
    // path.
    const ReglagesScript reglages(kw3);
    FormMain->SpectreMinMaxBtnClick();
    if (!Balayages(SpectreManuel))
        return Echec(QStringLiteral("le spectre ne s'est pas terminé"));

    // A file left by an earlier run would satisfy the existence test below even if this save
    // failed.
    QFile::remove(kw3);
    SpectreManuel->Sauvegarde->SauveFichier();
    if (!QFileInfo::exists(kw3) || !SpectreManuel->Sauve)
        return Echec(QStringLiteral("fichier %1 non écrit").arg(kw3));
    if (!SpectreManuel->grab().save(image))
        return Echec(QStringLiteral("image %1 non écrite").arg(image));
    QTextStream(stdout) << kw3 << '\n' << image << Qt::endl;
    return 0;
}
