/*
 * Turns a kinetics run into journal bytes and back. The encoding functions fix the layout of the
 * header and of the point and marker records, and LitRunJournal reads the same layout into a
 * TRunJournal without touching the window. RestaureJournal copies that run into the form only once
 * it has been decoded whole, while ContenuJournal goes the other way and rebuilds the full content
 * from what the graph holds. FenetreJournalCinetique wraps these steps for the code that offers
 * the journal back.
 */
#include "modes/cinetique/VexocinetJournal.h"

#include "export/Sauvegarde.h"
#include "link/Vexomain.h"
#include "modes/cinetique/Vexocinet.h"
#include "plot/PaintBox.h"

#include <QDataStream>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

namespace {

// These letters are stored in the records: changing one makes LitEnregistrement refuse the
// journals already written.
constexpr char TypePoint = 'P';
constexpr char TypeRepere = 'R';

bool PlanValide(const TRunJournal& run) {
    return run.DeltatMesure >= DeltatMini && run.NbreMax >= NbreMini && run.NbreMax <= NbreMaxi &&
           run.DureeMesure > 0;
}

// Adds one point or marker record to the run; false when it is not one.
bool LitEnregistrement(const QByteArray& octets, TRunJournal& run) {
    const char type = TypeEnregistrement(octets);
    if (type == TypePoint) {
        // The number may run ahead of the count but not behind it. With 3 points held, number 5 is
        // accepted and stored in position 3, while number 2 is refused as a repeat.
        quint16 i = 0;
        double t = 0;
        double a = 0;
        // Points come in order; one lost in a damaged record leaves a gap in the numbers.
        if (!DecodeJournal(octets, 1, [&](QDataStream& flux) { flux >> i >> t >> a; }) ||
            i < run.Temps.size() || i > IndiceMaxi)
            return false;
        run.Temps << t;
        run.Absorbances << a;
        return true;
    }
    Trepere repere;
    if (type != TypeRepere ||
        !DecodeJournal(octets, 1, [&](QDataStream& flux) { flux >> repere.Valeur >> repere.Text; }))
        return false;
    run.Reperes << repere;
    return true;
}

} // namespace

QByteArray DonneesJournalCinetique(const TPlanCinetique& plan, qint32 lambda,
                                   const TCommunJournal& commun) {
    return EncodeJournal(0, [&](QDataStream& flux) {
        // The stream carries no field names or types, so LitRunJournal must read these fields in
        // the same order and with the same widths.
        flux << plan.DeltatMesure << plan.NbreMax << plan.DureeMesure << lambda << commun;
    });
}

QByteArray EnregistrementPoint(IndiceVecteur i, double temps, double absorbance) {
    return EncodeJournal(TypePoint, [&](QDataStream& flux) { flux << i << temps << absorbance; });
}

QByteArray EnregistrementRepere(const Trepere& repere) {
    return EncodeJournal(TypeRepere,
                         [&](QDataStream& flux) { flux << repere.Valeur << repere.Text; });
}

bool LitRunJournal(const TContenuJournal& contenu, TRunJournal& run) {
    // Checked before decoding, since the header data of another window need not have this layout.
    if (contenu.Entete.Fenetre != NomJournalCinetique)
        return false;
    if (!DecodeJournal(contenu.Entete.Donnees, 0,
                       [&](QDataStream& flux) {
                           flux >> run.DeltatMesure >> run.NbreMax >> run.DureeMesure >>
                               run.Lambda >> run.Commun;
                       }) ||
        !PlanValide(run))
        return false;
    // One unreadable record refuses the whole run. The run may then be partly filled, so a caller
    // must drop it on false.
    for (const QByteArray& e : contenu.Enregistrements)
        if (!LitEnregistrement(e, run))
            return false;
    return true;
}

TContenuJournal TCinetiqueForm::ContenuJournal() const {
    TContenuJournal contenu;
    contenu.Entete.Fenetre = NomJournalCinetique;
    contenu.Entete.Donnees =
        DonneesJournalCinetique(Plan, LambdaSE->value(), CommunJournal(*Graphe));
    for (IndiceVecteur i = 0; i < Graphe->nbrePoints; ++i)
        contenu.Enregistrements << EnregistrementPoint(i, Graphe->valeurX[i],
                                                       Graphe->valeurY[1][i]);
    for (const Trepere& repere : Graphe->ListeRepere)
        contenu.Enregistrements << EnregistrementRepere(repere);
    return contenu;
}

bool TCinetiqueForm::RestaureJournal(const TContenuJournal& contenu) {
    // Decoded into a local run first: a refused journal leaves the window and its current run as
    // they were.
    TRunJournal run;
    if (!LitRunJournal(contenu, run))
        return false;
    AbandonneDeplacement();
    Timer->stop();
    Plan = TPlanCinetique(run.DeltatMesure, run.NbreMax, run.DureeMesure);
    {
        const QSignalBlocker silence(LambdaSE);
        LambdaSE->setValue(run.Lambda);
    }
    Graphe->Reset();
    RestaureCommun(run.Commun, *Graphe);
    // Every slot first gets its nominal time, then the recorded times replace the first ones. With
    // a step of 5, slot 3 holds 15 until a recorded 15.2 overwrites it.
    for (int i = 0; i < TailleVecteur; ++i)
        Graphe->valeurX[i] = double(i) * Plan.DeltatMesure;
    for (int i = 0; i < run.Temps.size(); ++i) {
        Graphe->valeurX[i] = run.Temps.at(i);
        Graphe->valeurY[1][i] = run.Absorbances.at(i);
    }
    Graphe->nbrePoints = IndiceVecteur(run.Temps.size());
    Graphe->ListeRepere = run.Reperes;
    DejaSauve = false;
    Sauvegarde->Modifie();
    PanelDuree->clear();
    PanelAbs->clear();
    AffichePlan();
    SetEtatAcq(eaTerminee);
    // The file now holds exactly what the window shows, a damaged tail gone.
    Journal->Restaure(contenu.Entete.Debut);
    return true;
}

TFenetreJournal FenetreJournalCinetique() {
    const auto mesures = [](const TContenuJournal& contenu) {
        TRunJournal run;
        // Returns -1 for a journal that cannot be read, which keeps it apart from a readable one
        // with 0 points.
        return LitRunJournal(contenu, run) ? int(run.Temps.size()) : -1;
    };
    const auto restaure = [](const TContenuJournal& contenu) {
        // The main window is switched to kinetics only after the restoration has succeeded.
        if (!CinetiqueForm->RestaureJournal(contenu))
            return false;
        FormMain->CinetiqueBtnClick();
        return true;
    };
    // The form must exist before this function is called, as its journal pointer is taken here;
    // the form keeps ownership of it.
    return {NomJournalCinetique, QStringLiteral("Cinétique"), mesures, restaure,
            CinetiqueForm->Journal.get()};
}
