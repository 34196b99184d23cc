#include "util/Ecriture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const QString DebutEcritureImpossible = QStringLiteral("Impossible d'écrire le fichier");
const QString TextePressePapiers = QStringLiteral("Copié dans le presse-papiers");
const QString NomLigneEtat = QStringLiteral("LigneEtat");

namespace {

// The temporary file is the file's name, a dot and six letters or digits: the pattern that the
// settings file's start-up cleaning looks for.
constexpr int LongueurSuffixe = 6;
constexpr int EssaisNomProvisoire = 100;
constexpr char Signes[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

QString Raison(int erreur) {
    return QString::fromLocal8Bit(std::strerror(erreur));
}

// A device or a file system that has nothing to sync says EINVAL: its bytes are where they go.
int Synchronise(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
}

// Writes, syncs and closes `fd`; the first failure.
int TermineFichier(int fd, const QByteArray& octets) {
    int erreur = EcritTout(fd, octets);
    if (erreur == 0)
        erreur = Synchronise(fd);
    if (::close(fd) != 0 && erreur == 0)
        erreur = errno;
    return erreur;
}

int CreeProvisoire(const QByteArray& cible, mode_t mode, QByteArray& provisoire) {
    for (int essai = 0; essai < EssaisNomProvisoire; ++essai) {
        provisoire = cible + '.';
        for (int i = 0; i < LongueurSuffixe; ++i)
            provisoire += Signes[QRandomGenerator::global()->bounded(int(sizeof Signes) - 1)];
        const int fd =
            ::open(provisoire.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The renamed name must survive a power cut as well as the bytes behind it. A folder that cannot
// be opened for that is no failure of the file.
int SynchroniseDossier(const QByteArray& cible) {
    const QByteArray dossier =
        QFile::encodeName(QFileInfo(QFile::decodeName(cible)).absolutePath());
    const int fd = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int erreur = Synchronise(fd);
    ::close(fd);
    return erreur;
}

int EcritParProvisoire(const QByteArray& cible, const QByteArray& octets) {
    struct stat ancien {};
    const bool existe = ::stat(cible.constData(), &ancien) == 0;
    if (existe && S_ISDIR(ancien.st_mode))
        return EISDIR;
    if (existe && ::access(cible.constData(), W_OK) != 0)
        return errno;
    // A new file gets the usual rights (the umask applies); a replaced one keeps its own, set
    // before any byte is in it. A file system without rights refuses fchmod: not a failure.
    QByteArray provisoire;
    const int fd = CreeProvisoire(cible, existe ? S_IRUSR | S_IWUSR : 0666, provisoire);
    if (fd < 0)
        return errno;
    if (existe)
        (void)::fchmod(fd, ancien.st_mode & 0777);
    int erreur = TermineFichier(fd, octets);
    if (erreur == 0 && ::rename(provisoire.constData(), cible.constData()) != 0)
        erreur = errno;
    if (erreur != 0) {
        ::unlink(provisoire.constData());
        return erreur;
    }
    return SynchroniseDossier(cible);
}

// A device or a pipe has no old content to keep. Opening never waits for a pipe's reader.
int EcritDirectement(const QByteArray& cible, const QByteArray& octets) {
    const int fd = ::open(cible.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return TermineFichier(fd, octets);
}

QString CheminReel(const QString& nom) {
    const QFileInfo info(nom);
    if (!info.isSymLink())
        return nom;
    const QString cible = info.canonicalFilePath();
    return cible.isEmpty() ? info.symLinkTarget() : cible;
}

bool EstSpecial(const QByteArray& cible) {
    struct stat etat {};
    return ::stat(cible.constData(), &etat) == 0 && !S_ISREG(etat.st_mode) &&
           !S_ISDIR(etat.st_mode);
}

QLabel* LigneEtatDe(const QWidget* widget) {
    return widget ? widget->window()->findChild<QLabel*>(NomLigneEtat) : nullptr;
}

// `debut` followed by `dossier`, the folder shortened in its middle to fit `largeur` pixels.
QString TexteAjuste(const QFontMetrics& mesure, int largeur, const QString& debut,
                    const QString& dossier) {
    if (mesure.horizontalAdvance(debut + dossier) <= largeur)
        return debut + dossier;
    const QString court =
        mesure.elidedText(dossier, Qt::ElideMiddle, largeur - mesure.horizontalAdvance(debut));
    if (!court.isEmpty())
        return debut + court;
    return mesure.elidedText(debut + dossier, Qt::ElideRight, largeur);
}

// A folder under the user's home reads from "~", as the shell and the file dialogs show it.
QString DossierLisible(const QString& dossier) {
    const QString maison = QDir::homePath();
    if (dossier == maison)
        return QStringLiteral("~");
    if (dossier.startsWith(maison + QLatin1Char('/')))
        return QStringLiteral("~") + QDir::toNativeSeparators(dossier.mid(maison.size()));
    return QDir::toNativeSeparators(dossier);
}

} // namespace

int EcritTout(int fd, const QByteArray& octets) {
    qsizetype ecrits = 0;
    while (ecrits < octets.size()) {
        const ssize_t n = ::write(fd, octets.constData() + ecrits, size_t(octets.size() - ecrits));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        ecrits += n;
    }
    return 0;
}

bool EcritFichier(const QString& nom, const QByteArray& octets, QString& raison) {
    const QByteArray cible = QFile::encodeName(CheminReel(nom));
    const int erreur =
        EstSpecial(cible) ? EcritDirectement(cible, octets) : EcritParProvisoire(cible, octets);
    if (erreur != 0)
        raison = Raison(erreur);
    return erreur == 0;
}

QByteArray OctetsPng(const QImage& image) {
    QByteArray octets;
    QBuffer png(&octets);
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    return octets;
}

QString MessageEcritureImpossible(const QString& nom, const QString& raison, const QString& debut) {
    return QStringLiteral("%1 %2 : %3").arg(debut, nom, raison);
}

void AnnonceSurLigneEtat(const QWidget* widget, const QString& texte) {
    if (QLabel* ligne = LigneEtatDe(widget))
        ligne->setText(texte);
}

void AnnonceEnregistre(const QWidget* widget, const QString& quoi, const QString& nom) {
    QLabel* ligne = LigneEtatDe(widget);
    if (!ligne)
        return;
    const QFileInfo fichier(nom);
    const QString debut =
        quoi + QStringLiteral(" : ") + fichier.fileName() + QStringLiteral(" dans ");
    ligne->setText(TexteAjuste(ligne->fontMetrics(), ligne->contentsRect().width(), debut,
                               DossierLisible(fichier.absolutePath())));
}
