#pragma once

#include <QString>
#include <QtGlobal>

// Why an instrument command (a reading or a blank) gave no value.
enum class TEchecCommande : quint8 {
    Aucun,         // the value came
    LiaisonCoupee, // the port is closed: the instrument hung up or the link was reset
    SansFin,       // no "T" within the command's limit
    SansValeur,    // a "T", then not a byte of the value
    ReponseFausse, // a "T", then a value reply broken or too long
    Abandonnee,    // the window gave it up (its Stop, its closing)
    Occupee,       // another command was in flight: nothing was sent
};

// What the user reads about a failure, the limit of the command in ticks given (for example "pas
// de fin de mesure en 2 s"); empty for Aucun.
QString TexteEchec(TEchecCommande echec, qint32 limiteTicks);

// The rules of a window that reads the instrument in a loop (a kinetics run, a scan point by
// point): a value clears the count of failures; a failed reading is not retried before the next
// regular tick; three failures in a row, or a line cut at once, end the run as finished, keeping
// every point, with "Le spectro ne répond plus : …". A reading the window gave up itself, or that
// was never sent, counts for nothing.
class TSuiviLectures {
public:
    static constexpr int EchecsDeSuite = 3;

    enum class TSuite : quint8 {
        Valeur,   // store the value
        Attendre, // no value: wait for the next regular tick
        Terminer, // end the run as finished and show Message()
        Ignorer,  // nothing happened that counts
    };

    TSuite Note(double valeur, TEchecCommande echec, const QString& raison);
    void Remet() { echecs_ = 0; }
    int Echecs() const { return echecs_; }
    QString Message() const { return message_; }

private:
    int echecs_ = 0;
    QString message_;
};

// The message of a blank that failed: the reason, the previous zero kept, the blank to do again.
QString MessageBlancEchoue(const QString& raison);
