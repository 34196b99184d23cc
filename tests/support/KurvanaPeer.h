#pragma once

#include "Attente.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

// Gives this test process a D-Bus session bus and an X display (Xvfb) of its own, so that test
// programs running side by side never meet on a bus name or on the clipboard; the programs it
// starts inherit both. Call it before the application object exists (from a static initialiser of
// the test program). Sets QT_QPA_PLATFORM=xcb once the display runs. False when either could not
// be started; the environment is then left as it was for that part.
bool StartPrivateSession();

// The analysis-program peer (tools/kurvana-peer) as tests drive it. Every peer writes its start
// and each order it gets into this object's log file, one JSON object a line: {"event":"start",
// "pid":n}, then {"order":"CLIP|LOAD","accepted":true,"text":"<clipboard>"} (no "text" for other
// orders or refused ones). The destructor stops every peer that recorded its start.
class KurvanaPeer {
public:
    KurvanaPeer();
    ~KurvanaPeer();
    KurvanaPeer(const KurvanaPeer&) = delete;
    KurvanaPeer& operator=(const KurvanaPeer&) = delete;

    static QString Program();
    QString LogPath() const;

    // Makes this peer the analysis program that the program under test starts: the QSettings
    // "Path" (organisation and application "Kurvana") and the log variable the peer inherits.
    void UseAsAnalysisProgram() const;
    // Starts a peer with these extra arguments (for instance --refuse) and waits until it holds
    // its bus name; false when it did not come up.
    bool Start(const QStringList& arguments = {});
    void Stop();

    QList<QJsonObject> Records() const;
    QList<QJsonObject> Orders() const;
    int Starts() const;
    // Lets events run (this process owns the clipboard the peer reads) until `count` orders are
    // recorded.
    bool WaitForOrders(int count) const;

    // Sends a macro to the program's server `service` through `kurvana-peer --macro`, letting this
    // process's events run meanwhile so that it can answer. The peer's output: "true", "false",
    // or "" when it found no server.
    static QString SendMacro(const QString& text, const QString& service);

private:
    QTemporaryDir dir_;
};
