/*
 * Carries execute requests between programs over D-Bus, with a client and a server class that
 * derive the same bus name and object path from a service and a topic. The client must set its
 * link, then open it, before a macro can be sent; opening checks the names and that some process
 * holds the bus name. Sending runs a nested event loop until the reply or a time limit. On the
 * server, the request text is cut into lines for the handler, whose verdict travels back as the
 * reply.
 */
#include "platform/Dde.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QTimer>

namespace {

constexpr int MaxNameLength = 255;
constexpr std::chrono::milliseconds ExecuteTimeout{10000};

bool IsNameChar(QChar c, bool allowHyphen) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           (allowHyphen && c == '-');
}

bool IsValidElement(QStringView element, bool allowHyphen, bool allowLeadingDigit) {
    if (element.isEmpty())
        return false;
    // Bus name elements may not begin with a digit but path elements may: "dde.1a" is refused,
    // "/1a" accepted.
    if (!allowLeadingDigit && element.front().isDigit())
        return false;
    for (QChar c : element)
        if (!IsNameChar(c, allowHyphen))
            return false;
    return true;
}

// Runs non-input messages until `loop` is quit by the caller's signal or `limit` elapses.
void RunUntilQuitOr(QEventLoop& loop, std::chrono::milliseconds limit) {
    QTimer limitTimer;
    limitTimer.setSingleShot(true);
    QObject::connect(&limitTimer, &QTimer::timeout, &loop, &QEventLoop::quit);
    limitTimer.start(limit);
    // User input is held back, not dropped: it is delivered once an outer loop runs again. A quit
    // sent before exec() would have no effect, so callers check first whether their event has
    // already happened.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QString DdeBusName(const QString& service) {
    return QStringLiteral("dde.") + service.toLower();
}

QString DdeObjectPath(const QString& topic) {
    return QLatin1Char('/') + topic;
}

bool IsValidBusName(const QString& name) {
    if (name.isEmpty() || name.size() > MaxNameLength)
        return false;
    // Empty parts are kept by split, so "dde." yields "dde" and "", and the empty element gets the
    // name refused.
    const QStringList elements = name.split(QLatin1Char('.'));
    if (elements.size() < 2)
        return false;
    for (const QString& element : elements)
        if (!IsValidElement(element, true, false))
            return false;
    return true;
}

bool IsValidObjectPath(const QString& path) {
    if (path == QLatin1String("/"))
        return true;
    if (!path.startsWith(QLatin1Char('/')))
        return false;
    const QStringList elements = path.mid(1).split(QLatin1Char('/'));
    for (const QString& element : elements)
        if (!IsValidElement(element, false, true))
            return false;
    return true;
}

QStringList DdeMacroLines(const QString& text, qsizetype maxLines) {
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        // With maxLines 2, "a\r\nb\nc" gives "a" and then "b\nc", line ends included. The default
        // of -1 never equals a count, so the text is then split to its end. Empty text gives an
        // empty list.
        if (lines.size() + 1 == maxLines) {
            lines.append(text.mid(start));
            break;
        }
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\r') &&
               text[end] != QLatin1Char('\n'))
            ++end;
        lines.append(text.mid(start, end - start));
        if (end == text.size())
            break;
        const bool crlf = text[end] == QLatin1Char('\r') && end + 1 < text.size() &&
                          text[end + 1] == QLatin1Char('\n');
        start = end + (crlf ? 2 : 1);
    }
    return lines;
}

void PauseWithEvents(std::chrono::milliseconds duration) {
    QEventLoop loop;
    RunUntilQuitOr(loop, duration);
}

DdeClientConv::DdeClientConv(const QDBusConnection& bus) : bus_(bus) {}

void DdeClientConv::SetLink(const QString& service, const QString& topic) {
    // Names are only stored here and checked in OpenLink, so a changed link has to be opened
    // again.
    CloseLink();
    busName_ = DdeBusName(service);
    path_ = DdeObjectPath(topic);
}

bool DdeClientConv::OpenLink() {
    CloseLink();
    // This check comes first because the registration query below already hands the name to
    // libdbus.
    if (!IsValidBusName(busName_) || !IsValidObjectPath(path_)) {
        error_ = QStringLiteral("invalid DDE name: %1 %2").arg(busName_, path_);
        return false;
    }
    if (!bus_.isConnected() || !bus_.interface()) {
        error_ = QStringLiteral("no session bus reachable");
        return false;
    }
    if (!bus_.interface()->isServiceRegistered(busName_)) {
        error_ = QStringLiteral("no server holds %1").arg(busName_);
        return false;
    }
    error_.clear();
    open_ = true;
    return true;
}

// Only the local flag changes; the server is told nothing.
void DdeClientConv::CloseLink() {
    open_ = false;
}

bool DdeClientConv::ExecuteMacro(const QString& command) {
    if (!open_) {
        error_ = QStringLiteral("conversation not open");
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(busName_, path_, QLatin1String(DdeInterface),
                                                       QLatin1String(DdeExecuteMethod));
    call << command;
    QDBusPendingCallWatcher watcher(bus_.asyncCall(call, int(ExecuteTimeout.count())));
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    // The loop's limit is 11 seconds against 10 for the call itself, so the bus's own timeout
    // error normally arrives first and supplies the message.
    if (!watcher.isFinished())
        RunUntilQuitOr(loop, ExecuteTimeout + std::chrono::seconds(1));
    const QDBusMessage reply = watcher.reply();
    // While the call is unfinished its reply is an invalid message, which fails this test and is
    // reported as "no answer".
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        error_ = watcher.isFinished() ? reply.errorMessage() : QStringLiteral("no answer");
        return false;
    }
    return reply.arguments().constFirst().toBool();
}

DdeServerConv::DdeServerConv(const QString& service, const QString& topic, QObject* parent,
                             const QDBusConnection& bus)
    : QObject(parent), bus_(bus), busName_(DdeBusName(service)), path_(DdeObjectPath(topic)) {
    if (!IsValidBusName(busName_) || !IsValidObjectPath(path_) || !bus_.isConnected())
        return;
    // The object is exported before the name is taken, so a client that sees the name finds the
    // object already there. If the name can't be had, the export is undone.
    if (!bus_.registerObject(path_, this, QDBusConnection::ExportScriptableSlots))
        return;
    if (!bus_.registerService(busName_)) {
        bus_.unregisterObject(path_);
        return;
    }
    registered_ = true;
}

DdeServerConv::~DdeServerConv() {
    if (!registered_)
        return;
    // The name goes first, so that no client finds the service without its object.
    bus_.unregisterService(busName_);
    bus_.unregisterObject(path_);
}

bool DdeServerConv::Execute(const QString& command) {
    // A macro is one line: two tell the handler all it needs, whatever the length of the text.
    return OnExecuteMacro ? OnExecuteMacro(DdeMacroLines(command, 2)) : false;
}
