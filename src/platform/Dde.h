#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

// DDE conversations carried over the D-Bus session bus. Service S and topic T are the bus name
// "dde." + S in lower case (DDE names ignore case) and the object path "/" + T; the execute
// request is the method Execute(s) -> b of the interface "dde.Topic". Every name is checked before
// it reaches libdbus, which aborts the process on an invalid one.

inline constexpr char DdeInterface[] = "dde.Topic";
inline constexpr char DdeExecuteMethod[] = "Execute";

QString DdeBusName(const QString& service);
QString DdeObjectPath(const QString& topic);
bool IsValidBusName(const QString& name);
bool IsValidObjectPath(const QString& path);

// An execute request's text as the list of lines a DDE macro is (a final line end adds no line;
// CR LF, LF or CR end a line). With `maxLines`, the last of them holds the rest of the text.
QStringList DdeMacroLines(const QString& text, qsizetype maxLines = -1);

// Lets timers, bus messages and clipboard requests run for the given time, but no user input,
// without spinning the processor.
void PauseWithEvents(std::chrono::milliseconds duration);

// The client side of a conversation, opened and closed by its owner (manual mode).
class DdeClientConv {
public:
    explicit DdeClientConv(const QDBusConnection& bus = QDBusConnection::sessionBus());

    void SetLink(const QString& service, const QString& topic);
    // False when a name is invalid, no session bus is reachable or no server holds the service.
    bool OpenLink();
    void CloseLink();
    bool IsOpen() const { return open_; }

    // Sends an execute request on the open conversation and waits for the answer, letting
    // non-input messages run meanwhile (the server may read our clipboard); false when the server
    // refuses it or does not answer.
    bool ExecuteMacro(const QString& command);

    QString ErrorString() const { return error_; }

private:
    QDBusConnection bus_;
    QString busName_;
    QString path_;
    bool open_ = false;
    QString error_;
};

// The server side of one topic: takes the bus name of its service and answers execute requests
// with the handler's verdict (false while no handler is set).
class DdeServerConv : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "dde.Topic")
public:
    DdeServerConv(const QString& service, const QString& topic, QObject* parent = nullptr,
                  const QDBusConnection& bus = QDBusConnection::sessionBus());
    ~DdeServerConv() override;

    // False when a name is invalid, no session bus is reachable or another process has the name.
    bool IsRegistered() const { return registered_; }
    QString BusName() const { return busName_; }

    std::function<bool(const QStringList& lines)> OnExecuteMacro;

public slots:
    Q_SCRIPTABLE bool Execute(const QString& command);

private:
    QDBusConnection bus_;
    QString busName_;
    QString path_;
    bool registered_ = false;
};
