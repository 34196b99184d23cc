#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QWidget;
struct TInteractions;

// What the acquisitions scripted without anybody at the screen share: the virtual instrument
// they start, their steps run from the event loop, the folder they write into, their failure
// message.

// The port the scripted acquisitions map to their own virtual instrument.
constexpr quint32 ComInstrumentScript = 50;

// The virtual instrument's program: `donne` when not empty, else the one beside this program or
// in its "tools" folder; empty when none is found.
QString ProgrammeInstrument(const QString& donne);

// Prints "vexopc : <message>" on the error output; returns 1, the scripts' failure code.
int Echec(const QString& message);

// The end of a script: `sauve` saves the window's data as `kw3` and gives the file the window
// wrote; then the picture of `fenetre` goes to `image` and both paths are printed. 0 once both
// are written, else the failure code.
int TermineScript(QWidget* fenetre, const std::function<QString()>& sauve, const QString& kw3,
                  const QString& image);

// The real interactions, except that nobody answers a box in a script (each one is dismissed as
// No at once, and the script notices what is missing) and the save dialog answers `kw3`.
std::shared_ptr<TInteractions> InteractionsScript(const QString& kw3);

// The virtual instrument of a script, on a link of its own that COM50 is mapped to meanwhile;
// stopped, the port closed and the port map given back when the script ends.
class InstrumentScript {
public:
    explicit InstrumentScript(QStringList options) : options(std::move(options)) {}
    ~InstrumentScript();
    InstrumentScript(const InstrumentScript&) = delete;
    InstrumentScript& operator=(const InstrumentScript&) = delete;

    // Starts `programme` and waits for its link; true once COM50 leads to it.
    bool Demarre(const QString& programme);

private:
    QStringList options;
    QTemporaryDir dossier;
    QProcess processus;
};

// Starts the script's instrument and the link on COM50 without the handshake, after checking
// the windows exist and making `dossier`. Empty when all is ready, else the failure message.
QString PrepareScript(InstrumentScript& virtuel, const QString& dossier, const QString& instrument);

// The instrument has nothing left to do: every request asked of it has had its outcome.
bool InstrumentLibre();

// One step of a scripted session: what the user does, then what they wait to see before the next
// one, by default the instrument's answers. `fait` is false when the session cannot go on (what
// the steps before should have left is not there).
struct TEtape {
    std::function<bool()> fait;
    std::function<bool()> attendu = InstrumentLibre;
};

// A step whose action always lets the session go on.
TEtape Action(std::function<void()> geste, std::function<bool()> attendu = InstrumentLibre);

// Runs `etapes` in turn from the event loop, each once the one before has what it waited for. A
// step's condition is looked at after its action, then again each time the instrument's engine
// ends a request or turns busy or idle: only the instrument's answers move a session on. True
// once the last step is over within `limiteMs`.
bool Deroule(const QList<TEtape>& etapes, int limiteMs);

// What tells one scripted acquisition from another; LanceScript does the rest.
struct TScript {
    QWidget* fenetre = nullptr;    // the window recorded; none when the windows are not created
    QStringList optionsInstrument; // the virtual instrument's, beside its link
    QString nomKW3, nomImage;      // the files written into the script's folder
    // Gives the window the script's interactions and opens it from the main window.
    std::function<void(const std::shared_ptr<TInteractions>&)> ouvre;
    QList<TEtape> session; // the user's steps
    int limiteMs = 0;      // the time they may take
    QString echecSession;  // the failure message when they did not come to an end
    std::function<QString(const QString& kw3)> sauve; // as TermineScript's, given the file name
};

// A whole scripted acquisition into `dossier` against the virtual instrument `instrument`: its
// link ready, the window opened, the session, then the file and the picture (TermineScript).
int LanceScript(const TScript& script, const QString& dossier, const QString& instrument);
