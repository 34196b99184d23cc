#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The journal of a measurement window: every reading the window stores is appended to a file of
// its own in the user's state folder and synced to the disk before the next reading is asked for,
// so that a crash or a power cut loses at most the reading in flight. At the next start the
// readings are offered back.
//
// The file is a sequence of records, each a 32-bit length, the CRC-32 of its content (both
// little-endian), then the content. The first record is the header: a fixed tag, the format
// version, the window's name, the time its data began and what it needs to rebuild them. A record
// cut short at the end (a crash during a write) is dropped; a damaged record among intact ones is
// skipped, and the intact ones after it, found where a whole record with its CRC begins, are kept.

constexpr quint16 VersionJournal = 1;

struct TEnteteJournal {
    QString Fenetre;    // name of the window's journal ("cinetique")
    QDateTime Debut;    // when the window's data began
    QByteArray Donnees; // the window's own description of its data (plan, range, names...)
};

struct TContenuJournal {
    TEnteteJournal Entete;
    QList<QByteArray> Enregistrements; // the readings, in the order they were stored
};

struct TLectureJournal {
    bool Lisible = false;
    QString Raison;             // why it is not, in French
    bool FinEndommagee = false; // a record cut short or damaged ended the file and was dropped
    int Endommages = 0;         // damaged stretches skipped with intact records after them
    TContenuJournal Contenu;
};

// The folder of the journals: $XDG_STATE_HOME/vexopc/, or ~/.local/state/vexopc/ when that
// variable is unset or not an absolute path; with a trailing "/". Read each time, not cached.
QString DossierJournaux();
// This program's number among the programs running with the same journals' folder: the lowest
// whose lock (".instance-N.lock" in the folder) no live program holds, taken at the first use of
// the folder and held until the program ends; 1 when the folder cannot be made. Each running
// program so writes its own journals: "cinetique.journal" for 1, "cinetique.2.journal" for 2...
int NumeroInstance();
// The journal file of the window named `nom` for the program numbered `numero`; this program's
// when `numero` is 0.
QString CheminJournal(const QString& nom, int numero = 0);
// The journal files of the window named `nom` that no live program holds: this program's own
// first, then those left by programs that ended.
QStringList JournauxSansProgramme(const QString& nom);

// One record: length, CRC-32, content.
QByteArray EnregistrementJournal(const QByteArray& contenu);
// The whole file: the header record, then one record per reading.
QByteArray OctetsJournal(const TContenuJournal& contenu);
// Reads a whole file. Not readable when the header record is incomplete or damaged, is not a
// journal's, or has another version.
TLectureJournal LitJournal(const QByteArray& octets);

// How the windows put their header parts and records into bytes: strings and reals in one
// stream version. EncodeJournal gives what `ecrit` puts on a stream, after the kind byte `type`
// unless it is 0; DecodeJournal reads `octets` from `debut` on with `lit`, true when nothing was
// missing and nothing is left over.
constexpr QDataStream::Version VersionFluxJournal = QDataStream::Qt_6_0;
QByteArray EncodeJournal(char type, const std::function<void(QDataStream&)>& ecrit);
bool DecodeJournal(const QByteArray& octets, qsizetype debut,
                   const std::function<void(QDataStream&)>& lit);
// The kind byte of a record; 0 for an empty one.
char TypeEnregistrement(const QByteArray& enregistrement);

// CRC-32 (the polynomial of zlib and PNG) of `octets`.
quint32 Crc32(const QByteArray& octets);

// Renames a journal the user declined or that could not be read to a dated name beside it, so it
// is never lost without the user's consent: "cinetique-20261221-134502.journal". The new path, or
// empty when it could not be renamed.
QString MetJournalDeCote(const QString& chemin, const QDateTime& instant);
// The same for a copy, the file itself left as it is; empty when it could not be copied.
QString CopieJournalDeCote(const QString& chemin, const QDateTime& instant);
// When the data of the journal file at `chemin` began: its header's time, or for a file whose
// header cannot be read the time the file was made (else last written).
QDateTime DebutDesDonnees(const QString& chemin);

// The journal file of one window, kept open for appending while its data grow. `contenu` gives
// the window's whole journal from its current data (its header's date is the journal's own); it
// is used whenever the file is written anew.
// A failure to write (a full disk, a state folder that cannot be written) is said once, on the
// error output and to the window, and never stops the acquisition.
class TJournal {
public:
    TJournal(QString nom, std::function<TContenuJournal()> contenu);
    ~TJournal();
    TJournal(const TJournal&) = delete;
    TJournal& operator=(const TJournal&) = delete;

    QString Nom() const { return nom_; }
    QString Chemin() const;

    // A new set of data begins now (a run started): the whole journal is written from it.
    void Commence();
    // Writes the whole journal anew from the window's data (a plan changed, points thinned, a
    // curve undone), through a temporary file renamed over the old one, and syncs it. The header's
    // date is when the data began: kept from the journal's start, now when it had none.
    void Reecrit();
    // Appends one reading already stored by the window and syncs it before returning. When the
    // file is not open (nothing written yet, or cleared by a save) or was removed meanwhile, the
    // whole journal is written instead, which holds that reading.
    void Ajoute(const QByteArray& enregistrement);
    // The data were saved or discarded: the file goes. A file this journal neither wrote nor
    // restored is another run's, left for the start to offer back: it stays.
    void Efface();
    // The data were put back into the window after a crash, as they began at `debut`: the
    // journal is written again from them.
    void Restaure(const QDateTime& debut);
    // At a normal quit the journal stays while `aGarder` says its data never reached a
    // destination (nor were discarded by the user), so that they are offered again.
    void GardeSi(std::function<bool()> aGarder) { aGarder_ = std::move(aGarder); }
    // Where the window shows the one line saying that the protection against crashes is off.
    void SignaleDans(std::function<void(const QString& texte)> signale) {
        signaleDans_ = std::move(signale);
    }
    // At a normal quit, after the close-time questions: the journal goes, unless it holds data
    // still to hand over.
    void FinNormale();

private:
    void Ferme();
    // 0, or the errno of the first write or sync that failed.
    static int Ecrit(int fd, const QByteArray& octets);
    // The whole journal into `provisoire`, synced and closed; 0 or errno.
    int EcritProvisoire(const QByteArray& provisoire);
    // Renames `provisoire` to `chemin`; false (said, `provisoire` removed) when it cannot.
    bool Remplace(const QByteArray& provisoire, const QString& chemin);
    void Signale(const QString& quoi, int erreur);

    QString nom_;
    std::function<TContenuJournal()> contenu_;
    std::function<bool()> aGarder_;
    std::function<void(const QString&)> signaleDans_;
    int fd_ = -1;
    QDateTime debut_;      // when the data journalled began; invalid when there are none
    bool possede_ = false; // the file of that name is this journal's: written or restored by it
    bool signale_ = false;
};
