/*
 * Offers back, window by window, the readings left in journals that no live program holds.
 * ProposeRestaurations hands each window to ProposeTous, which tries the journals in turn through
 * Propose until one is restored, then sets the others aside. Propose reads and checks a journal,
 * asks the question, and ends by restoring, renaming, removing or leaving the file. The window's
 * own callbacks, Mesures and Restaure, decide whether the content suits it.
 */
#include "export/Restauration.h"

#include "export/TexteDonnees.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The date is read while the file still has its old name, and it is that of the data, not of the
// renaming.
QString MisDeCote(const QString& chemin) {
    return MetJournalDeCote(chemin, DebutDesDonnees(chemin));
}

void SignaleIllisible(const TFenetreJournal& fenetre, const QString& chemin, const QString& raison,
                      const TInteractions& interactions) {
    // Renamed before anything is shown, so that the message can give the place where the file
    // really is: the new path, or `chemin` when the renaming failed.
    const QString cible = MisDeCote(chemin);
    const QString debut =
        QStringLiteral("Le journal des mesures de la fenêtre « %1 » n'a pas pu être lu (%2).")
            .arg(fenetre.Titre, raison);
    interactions.Message(nullptr,
                         cible.isEmpty()
                             ? debut + QStringLiteral(" Il n'a pas pu être mis de côté : ") + chemin
                             : debut +
                                   QStringLiteral(" Il a été mis de côté dans le "
                                                  "fichier :\n") +
                                   cible);
}

// Declined readings are kept under a dated name. If the renaming fails, the file stays where the
// next start looks for journals, hence the other wording.
void Refusee(const TFenetreJournal& fenetre, const QString& chemin,
             const TInteractions& interactions) {
    const QString cible = MisDeCote(chemin);
    interactions.Message(
        nullptr,
        cible.isEmpty()
            ? QStringLiteral("Les mesures de la fenêtre « %1 » n'ont pas pu être mises de côté ; "
                             "elles vous seront proposées au prochain démarrage :\n%2")
                  .arg(fenetre.Titre, chemin)
            : QStringLiteral("Les mesures de la fenêtre « %1 » ont été mises de côté dans le "
                             "fichier :\n%2")
                  .arg(fenetre.Titre, cible));
}

// A damaged journal is copied aside whole before the restored data are journalled anew over it;
// without that copy it is left as it is, to be offered again.
bool GardeOriginal(const TFenetreJournal& fenetre, const QString& chemin,
                   const TInteractions& interactions) {
    const QString copie = CopieJournalDeCote(chemin, DebutDesDonnees(chemin));
    interactions.Message(
        nullptr,
        copie.isEmpty()
            ? QStringLiteral(
                  "Le journal endommagé de la fenêtre « %1 » n'a pas pu être copié ; "
                  "il est laissé tel quel et vous sera proposé au prochain démarrage :\n%2")
                  .arg(fenetre.Titre, chemin)
            : QStringLiteral("Le journal endommagé de la fenêtre « %1 » est gardé tel quel dans le "
                             "fichier :\n%2")
                  .arg(fenetre.Titre, copie));
    return !copie.isEmpty();
}

// The journal at `chemin`, this program's or one a program that ended left: offered, set aside
// or removed. True when its data were restored into the window.
bool Propose(const TFenetreJournal& fenetre, const QString& chemin,
             const TInteractions& interactions) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        SignaleIllisible(fenetre, chemin, fichier.errorString(), interactions);
        return false;
    }
    // The whole content is in memory from here on, so the file can be closed before the branches
    // below rename, copy or remove it.
    const TLectureJournal lecture = LitJournal(fichier.readAll());
    fichier.close();
    if (!lecture.Lisible) {
        SignaleIllisible(fenetre, chemin, lecture.Raison, interactions);
        return false;
    }
    // A negative count means that the records are intact but do not suit this window; it must be
    // told apart from 0, which removes the file without a question.
    const int mesures = fenetre.Mesures(lecture.Contenu);
    if (mesures < 0) {
        SignaleIllisible(fenetre, chemin, QStringLiteral("contenu d'une autre fenêtre ou inconnu"),
                         interactions);
        return false;
    }
    if (mesures == 0) {
        QFile::remove(chemin);
        return false;
    }
    QString question = QuestionRestauration(fenetre.Titre, mesures, lecture.Contenu.Entete.Debut);
    // The question has its line break just before its last sentence, so the warning lands between
    // the statement and "restaurer ?".
    if (lecture.Endommages > 0)
        question.replace(QLatin1Char('\n'),
                         QStringLiteral("\nUne partie du journal est endommagée et "
                                        "n'a pas pu être lue : seules les mesures "
                                        "intactes sont proposées.\n"));
    if (!interactions.OuiNon(nullptr, question)) {
        Refusee(fenetre, chemin, interactions);
        return false;
    }
    // The copy has to come before Restaure, after which the journal is written anew from the
    // intact readings alone. Without a copy nothing is restored.
    if (lecture.Endommages > 0 && !GardeOriginal(fenetre, chemin, interactions))
        return false;
    // The window can still refuse data that it was able to count; the journal is then set aside
    // like an unreadable one.
    if (!fenetre.Restaure(lecture.Contenu)) {
        SignaleIllisible(fenetre, chemin, QStringLiteral("données incohérentes"), interactions);
        return false;
    }
    // Restored, the data are in this program's own journal: another program's file has served.
    if (chemin != CheminJournal(fenetre.Nom))
        QFile::remove(chemin);
    return true;
}

// Every journal of the window that no live program holds; once one is restored, the window holds
// its data, and the others are set aside, never lost.
void ProposeTous(const TFenetreJournal& fenetre, const TInteractions& interactions) {
    bool restaure = false;
    // The list is complete before the loop starts, so renaming or removing files on the way does
    // not disturb it. This program's own journal comes first.
    for (const QString& chemin : JournauxSansProgramme(fenetre.Nom)) {
        if (restaure)
            Refusee(fenetre, chemin, interactions);
        else
            restaure = Propose(fenetre, chemin, interactions);
    }
}

} // namespace

QString QuestionRestauration(const QString& titre, int mesures, const QDateTime& debut) {
    if (mesures == 1)
        return QStringLiteral("La fenêtre « %1 » contient 1 mesure du %2 qui n'a pas été "
                              "sauvegardée : le programme s'est arrêté avant.\nLa restaurer ?")
            .arg(titre, DateHeureTexte(debut));
    // The arguments are replaced in a single pass, so a "%2" inside a title would be left as it
    // is.
    return QStringLiteral("La fenêtre « %1 » contient %2 mesures du %3 qui n'ont pas été "
                          "sauvegardées : le programme s'est arrêté avant.\nLes restaurer ?")
        .arg(titre, QString::number(mesures), DateHeureTexte(debut));
}

void ProposeRestaurations(const QList<TFenetreJournal>& fenetres,
                          const TInteractions& interactions) {
    for (const TFenetreJournal& fenetre : fenetres)
        ProposeTous(fenetre, interactions);
}
