#include "export/Journal.h"

#include "util/Ecriture.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Etiquette = QByteArrayLiteral("VEXOPC JOURNAL\n");
const QString Extension = QStringLiteral(".journal");
constexpr qsizetype TailleCadre = 8;              // length and CRC before each content
constexpr quint32 ContenuMaxi = 16 * 1024 * 1024; // far above any window's whole data
constexpr quint32 PolynomeCrc = 0xEDB88320;
constexpr int InstancesMaxi = 16; // programs running at once on one account, far above use

// Each entry is the effect of one byte on the CRC, worked out bit by bit: 128 is shifted seven
// times down to 1, then the last step gives PolynomeCrc itself.
constexpr std::array<quint32, 256> TableCrc() {
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? PolynomeCrc ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<quint32, 256> Table = TableCrc();

// The tag and the two version bytes stand before the stream, so LitEntete can check them without
// decoding anything whose layout may depend on the version.
QByteArray ContenuEntete(const TEnteteJournal& entete) {
    QByteArray octets = Etiquette;
    octets.append(2, '\0');
    qToLittleEndian(VersionJournal, octets.data() + Etiquette.size());
    return octets + EncodeJournal(0, [&](QDataStream& flux) {
               flux << entete.Fenetre << entete.Debut.toMSecsSinceEpoch() << entete.Donnees;
           });
}

// The content of the record at `position`, which moves past it; false when it is cut short or
// damaged.
bool LitEnregistrement(const QByteArray& octets, qsizetype& position, QByteArray& contenu) {
    if (octets.size() - position < TailleCadre)
        return false;
    // Both numbers are little-endian whatever the machine, as EnregistrementJournal writes them.
    const quint32 longueur = qFromLittleEndian<quint32>(octets.constData() + position);
    const quint32 crc = qFromLittleEndian<quint32>(octets.constData() + position + 4);
    // The length may be damaged, so it is checked against the bytes left before anything is
    // copied.
    if (longueur > ContenuMaxi || octets.size() - position - TailleCadre < qsizetype(longueur))
        return false;
    contenu = octets.mid(position + TailleCadre, longueur);
    if (Crc32(contenu) != crc)
        return false;
    // The position moves only on success: 11 bytes of content take it from 0 to 19. After a
    // failure the caller can still search from the same place.
    position += TailleCadre + longueur;
    return true;
}

bool LitEntete(const QByteArray& contenu, TLectureJournal& lecture) {
    const qsizetype debutVersion = Etiquette.size();
    if (!contenu.startsWith(Etiquette) || contenu.size() < debutVersion + 2) {
        lecture.Raison = QStringLiteral("ce n'est pas un journal de mesures de ce programme");
        return false;
    }
    const quint16 version = qFromLittleEndian<quint16>(contenu.constData() + debutVersion);
    if (version != VersionJournal) {
        lecture.Raison = QStringLiteral("format de la version %1, ce programme lit la version %2")
                             .arg(version)
                             .arg(VersionJournal);
        return false;
    }
    TEnteteJournal& entete = lecture.Contenu.Entete;
    qint64 debut = 0;
    if (!DecodeJournal(contenu, debutVersion + 2, [&](QDataStream& flux) {
            flux >> entete.Fenetre >> debut >> entete.Donnees;
        })) {
        lecture.Raison = QStringLiteral("en-tête incomplet");
        return false;
    }
    entete.Debut = QDateTime::fromMSecsSinceEpoch(debut);
    return true;
}

// 0 or errno. A file system with nothing to sync (EINVAL) keeps what it was given.
int SyncDossier(const QString& dossier) {
    const int fd =
        ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int erreur = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return erreur;
}

} // namespace

QByteArray EncodeJournal(char type, const std::function<void(QDataStream&)>& ecrit) {
    QByteArray octets;
    if (type != 0)
        octets.append(type);
    // Without Append the stream would start at offset 0, over the type byte. Type 0 means no such
    // byte, as for the header.
    QDataStream flux(&octets, QIODevice::WriteOnly | QIODevice::Append);
    // Writer and reader must set the same stream version, or a change of Qt could alter the
    // encoding.
    flux.setVersion(VersionFluxJournal);
    ecrit(flux);
    return octets;
}

bool DecodeJournal(const QByteArray& octets, qsizetype debut,
                   const std::function<void(QDataStream&)>& lit) {
    QDataStream flux(octets.mid(debut));
    flux.setVersion(VersionFluxJournal);
    lit(flux);
    // Bytes left over fail as missing ones do. The callback may already have filled some of its
    // variables, so they count only when this is true.
    return flux.status() == QDataStream::Ok && flux.atEnd();
}

char TypeEnregistrement(const QByteArray& enregistrement) {
    return enregistrement.isEmpty() ? char(0) : enregistrement.at(0);
}

quint32 Crc32(const QByteArray& octets) {
    quint32 c = 0xFFFFFFFFu;
    for (const char o : octets)
        c = Table[(c ^ quint8(o)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QString DossierJournaux() {
    QString racine = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset or relative variable falls back to the home directory. The result ends with a
    // slash, so callers append a file name directly.
    if (!QDir::isAbsolutePath(racine))
        racine = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(racine) + QStringLiteral("/vexopc/");
}

namespace {

QByteArray CheminVerrou(const QString& dossier, int numero) {
    return QFile::encodeName(dossier + QStringLiteral(".instance-%1.lock").arg(numero));
}

// The lock of this program's number, held on an open file until the program ends (the system
// releases it with the process, however it ends).
struct TInstance {
    // The directory for which the number was chosen; another one calls for a new lock.
    QString dossier;
    int numero = 1;
    // Stays -1 when no lock could be taken, and the number is then 1.
    int fd = -1;
};

TInstance& Instance() {
    static TInstance instance;
    return instance;
}

// A program is running with number `numero`: its lock is held.
bool InstanceVivante(const QString& dossier, int numero) {
    const int fd = ::open(CheminVerrou(dossier, numero).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Getting the lock proves that nobody held it, and close gives it back. This program's own
    // number would read as alive, since flock sets separately opened descriptors against each
    // other even within one process.
    const bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !libre;
}

} // namespace

int NumeroInstance() {
    TInstance& instance = Instance();
    const QString dossier = DossierJournaux();
    // The number is settled once per directory, so journal names stay the same while the program
    // runs.
    if (instance.dossier == dossier)
        return instance.numero;
    if (instance.fd >= 0)
        ::close(instance.fd);
    instance = {dossier, 1, -1};
    if (!QDir().mkpath(dossier))
        return instance.numero;
    for (int n = 1; n <= InstancesMaxi; ++n) {
        // O_CLOEXEC matters here: a child program that inherited the descriptor would keep the
        // lock after this one ends.
        const int fd =
            ::open(CheminVerrou(dossier, n).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            break;
        // The first free number wins: with 1 and 2 held by others, this program gets 3. The
        // descriptor stays open on purpose, as closing it would drop the lock.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            instance.numero = n;
            instance.fd = fd;
            break;
        }
        ::close(fd);
    }
    return instance.numero;
}

QString CheminJournal(const QString& nom, int numero) {
    // 0 stands for this program's own number. Number 1 gives "cinetique.journal" and number 3
    // "cinetique.3.journal".
    if (numero == 0)
        numero = NumeroInstance();
    const QString suffixe = numero == 1 ? QString() : QStringLiteral(".%1").arg(numero);
    return DossierJournaux() + nom + suffixe + Extension;
}

QStringList JournauxSansProgramme(const QString& nom) {
    const int moi = NumeroInstance();
    QStringList chemins;
    // This program's own path comes first and without a lock test, because the lock is held by
    // this very process.
    if (QFileInfo::exists(CheminJournal(nom, moi)))
        chemins << CheminJournal(nom, moi);
    for (int n = 1; n <= InstancesMaxi; ++n)
        if (n != moi && QFileInfo::exists(CheminJournal(nom, n)) &&
            !InstanceVivante(DossierJournaux(), n))
            chemins << CheminJournal(nom, n);
    return chemins;
}

// The content must not exceed ContenuMaxi, or LitEnregistrement will refuse it on reading.
QByteArray EnregistrementJournal(const QByteArray& contenu) {
    QByteArray octets(TailleCadre, '\0');
    qToLittleEndian(quint32(contenu.size()), octets.data());
    qToLittleEndian(Crc32(contenu), octets.data() + 4);
    return octets + contenu;
}

QByteArray OctetsJournal(const TContenuJournal& contenu) {
    QByteArray octets = EnregistrementJournal(ContenuEntete(contenu.Entete));
    for (const QByteArray& e : contenu.Enregistrements)
        octets += EnregistrementJournal(e);
    return octets;
}

// Where the next intact record begins from `position` on; the end when none does.
qsizetype ProchainEnregistrement(const QByteArray& octets, qsizetype position) {
    QByteArray contenu;
    // A damaged length cannot tell where the next record begins, so each offset is tried. The
    // trial moves a copy, which leaves the position at the start of the record found.
    for (; position < octets.size(); ++position) {
        qsizetype essai = position;
        if (LitEnregistrement(octets, essai, contenu))
            return position;
    }
    return octets.size();
}

TLectureJournal LitJournal(const QByteArray& octets) {
    TLectureJournal lecture;
    qsizetype position = 0;
    QByteArray contenu;
    // Without a sound header nothing more is read. A file of eight bytes or fewer has no tag to
    // compare, and an empty part matches any beginning, so it is reported as truncated.
    if (!LitEnregistrement(octets, position, contenu)) {
        // A header that begins as ours was cut or damaged; anything else is another file.
        lecture.Raison = Etiquette.startsWith(octets.mid(TailleCadre, Etiquette.size()))
                             ? QStringLiteral("en-tête tronqué ou endommagé")
                             : QStringLiteral("ce n'est pas un journal de mesures de ce programme");
        return lecture;
    }
    if (!LitEntete(contenu, lecture))
        return lecture;
    lecture.Lisible = true;
    while (position < octets.size()) {
        if (LitEnregistrement(octets, position, contenu)) {
            lecture.Contenu.Enregistrements << contenu;
            continue;
        }
        // The search starts one byte on, since this position has just failed. With A, B and C
        // where B is damaged, A and C are kept and Endommages is 1; a run of damaged records also
        // counts once. If nothing intact follows, as after a write cut short, only FinEndommagee
        // is set.
        position = ProchainEnregistrement(octets, position + 1);
        if (position < octets.size())
            ++lecture.Endommages;
        else
            lecture.FinEndommagee = true;
    }
    return lecture;
}

// A free dated name beside the journal: "cinetique-20261221-134502.journal".
QString NomDeCote(const QString& chemin, const QDateTime& instant) {
    const QFileInfo info(chemin);
    // completeBaseName drops only the last extension, so the program number stays in the name, as
    // in "cinetique.3-20261221-134502". CheminJournal never builds such a name, so
    // JournauxSansProgramme does not list it.
    const QString base = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
                         QLatin1Char('-') + instant.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString cible = base + Extension;
    for (int n = 2; QFileInfo::exists(cible); ++n)
        cible = base + QStringLiteral("-%1").arg(n) + Extension;
    return cible;
}

namespace {

// Sets the journal at `chemin` aside under its data's date; false with errno set when it cannot.
bool MetDeCote(const QString& chemin) {
    const QString cible = NomDeCote(chemin, DebutDesDonnees(chemin));
    return ::rename(QFile::encodeName(chemin).constData(), QFile::encodeName(cible).constData()) ==
           0;
}

} // namespace

QString MetJournalDeCote(const QString& chemin, const QDateTime& instant) {
    const QString cible = NomDeCote(chemin, instant);
    // An empty result means that the move failed.
    return QFile::rename(chemin, cible) ? cible : QString();
}

QString CopieJournalDeCote(const QString& chemin, const QDateTime& instant) {
    const QString cible = NomDeCote(chemin, instant);
    return QFile::copy(chemin, cible) ? cible : QString();
}

QDateTime DebutDesDonnees(const QString& chemin) {
    QFile fichier(chemin);
    if (fichier.open(QIODevice::ReadOnly)) {
        const TLectureJournal lecture = LitJournal(fichier.readAll());
        if (lecture.Lisible && lecture.Contenu.Entete.Debut.isValid())
            return lecture.Contenu.Entete.Debut;
    }
    const QFileInfo info(chemin);
    // Not every file system records a creation time; the last change then stands in for it.
    return info.birthTime().isValid() ? info.birthTime() : info.lastModified();
}

TJournal::TJournal(QString nom, std::function<TContenuJournal()> contenu)
    : nom_(std::move(nom)), contenu_(std::move(contenu)) {}

// Closing leaves the file on disk; only Efface removes it.
TJournal::~TJournal() {
    Ferme();
}

QString TJournal::Chemin() const {
    return CheminJournal(nom_);
}

void TJournal::Ferme() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

int TJournal::Ecrit(int fd, const QByteArray& octets) {
    if (const int erreur = EcritTout(fd, octets); erreur != 0)
        return erreur;
    return ::fdatasync(fd) == 0 ? 0 : errno;
}

void TJournal::Signale(const QString& quoi, int erreur) {
    if (signale_)
        return;
    signale_ = true;
    const QString raison = QString::fromLocal8Bit(std::strerror(erreur));
    qWarning("vexopc : journal des mesures %s : %s (%s)", qUtf8Printable(Chemin()),
             qUtf8Printable(quoi), qUtf8Printable(raison));
    if (signaleDans_)
        signaleDans_(QStringLiteral("Protection contre les pannes coupée : le journal des mesures "
                                    "%1 ne peut pas être écrit (%2 : %3).")
                         .arg(Chemin(), quoi, raison));
}

void TJournal::Reecrit() {
    Ferme();
    const QString chemin = Chemin();
    const QString dossier = QFileInfo(chemin).absolutePath();
    if (!QDir().mkpath(dossier)) {
        Signale(QStringLiteral("dossier impossible à créer"), errno);
        return;
    }
    const QByteArray provisoire = QFile::encodeName(chemin + QStringLiteral(".tmp"));
    const int erreur = EcritProvisoire(provisoire);
    if (erreur != 0) {
        ::unlink(provisoire.constData());
        Signale(QStringLiteral("écriture impossible"), erreur);
        return;
    }
    if (!Remplace(provisoire, chemin))
        return;
    possede_ = true;
    // The new name must survive a power cut as well as the bytes behind it.
    if (const int sync = SyncDossier(dossier); sync != 0)
        Signale(QStringLiteral("synchronisation du dossier impossible"), sync);
    fd_ = ::open(QFile::encodeName(chemin).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd_ < 0)
        Signale(QStringLiteral("ouverture impossible"), errno);
}

int TJournal::EcritProvisoire(const QByteArray& provisoire) {
    const int fd = ::open(provisoire.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    if (!debut_.isValid())
        debut_ = QDateTime::currentDateTime();
    TContenuJournal contenu = contenu_();
    contenu.Entete.Debut = debut_;
    int erreur = Ecrit(fd, OctetsJournal(contenu));
    if (::close(fd) != 0 && erreur == 0)
        erreur = errno;
    return erreur;
}

bool TJournal::Remplace(const QByteArray& provisoire, const QString& chemin) {
    // A journal this window did not write (left by a crash and not offered back yet, as when an
    // acquisition runs without a screen) is set aside, never replaced: when it cannot be, the new
    // one is not written over it.
    const QByteArray cible = QFile::encodeName(chemin);
    if (!possede_ && QFileInfo::exists(chemin) && !MetDeCote(chemin)) {
        const int erreur = errno;
        ::unlink(provisoire.constData());
        Signale(QStringLiteral("journal précédent impossible à mettre de côté"), erreur);
        return false;
    }
    if (::rename(provisoire.constData(), cible.constData()) != 0) {
        const int erreur = errno;
        ::unlink(provisoire.constData());
        Signale(QStringLiteral("écriture impossible"), erreur);
        return false;
    }
    return true;
}

void TJournal::Commence() {
    debut_ = QDateTime::currentDateTime();
    Reecrit();
}

// Taking possession first makes Reecrit replace the file instead of setting it aside. The window
// must already hold the restored data, because the new file is made from contenu_ alone.
void TJournal::Restaure(const QDateTime& debut) {
    possede_ = true;
    debut_ = debut;
    Reecrit();
}

void TJournal::Ajoute(const QByteArray& enregistrement) {
    // A file removed or renamed from under the window would swallow the readings unseen.
    struct stat etat {};
    if (fd_ < 0 || ::fstat(fd_, &etat) != 0 || etat.st_nlink == 0) {
        Reecrit();
        return;
    }
    if (const int erreur = Ecrit(fd_, EnregistrementJournal(enregistrement)); erreur != 0) {
        Signale(QStringLiteral("écriture impossible"), erreur);
        // Rewritten whole at the next reading, so a short write never leaves a gap.
        Ferme();
    }
}

void TJournal::Efface() {
    Ferme();
    debut_ = QDateTime();
    // A journal that this window has not taken over stays on disk.
    if (possede_)
        QFile::remove(Chemin());
}

void TJournal::FinNormale() {
    // Without a callback the journal is erased; when aGarder_ answers true, the file remains for a
    // later start.
    if (!aGarder_ || !aGarder_())
        Efface();
    Ferme();
}
