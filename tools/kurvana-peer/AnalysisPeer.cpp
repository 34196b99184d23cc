#include "AnalysisPeer.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

const QString AnalysisService = QStringLiteral("Kurvana");
const QString AnalysisTopic = QStringLiteral("ServeurDDE");
const QStringList ClipboardOrders = {QStringLiteral("CLIP|ADD"), QStringLiteral("CLIP|LOAD"),
                                     QStringLiteral("CLIP|PLUS")};
const QString FocusOrder = QStringLiteral("FOCUS");
constexpr std::chrono::seconds BusCheckInterval{1};
constexpr std::chrono::seconds ClipboardNewsLimit{2};
constexpr std::chrono::milliseconds ClipboardNewsPoll{10};

bool IsClipboardOrder(const QString& order) {
    return ClipboardOrders.contains(order, Qt::CaseInsensitive);
}

} // namespace

AnalysisPeer::AnalysisPeer(const QString& logPath, bool refuse)
    : logPath_(logPath), refuse_(refuse), mark_(AnalysisService) {}

bool AnalysisPeer::start() {
    if (!mark_.hold())
        return false;
    server_ = new DdeServerConv(AnalysisService, AnalysisTopic, this);
    if (!server_->IsRegistered())
        return false;
    server_->OnExecuteMacro = [this](const QStringList& lines) { return onExecute(lines); };
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this,
            [this](QClipboard::Mode mode) {
                if (mode == QClipboard::Clipboard)
                    ++clipboardChanges_;
            });
    record({{"event", "start"}, {"pid", qint64(QCoreApplication::applicationPid())}});
    // A peer left behind by a finished test session goes away with its bus.
    auto* busCheck = new QTimer(this);
    connect(busCheck, &QTimer::timeout, this, [] {
        if (!QDBusConnection::sessionBus().isConnected())
            QCoreApplication::quit();
    });
    busCheck->start(BusCheckInterval);
    return true;
}

bool AnalysisPeer::onExecute(const QStringList& lines) {
    const QString order = lines.join('\n');
    const bool known =
        IsClipboardOrder(order) || order.compare(FocusOrder, Qt::CaseInsensitive) == 0;
    const bool accepted = known && !refuse_;
    if (accepted && IsClipboardOrder(order)) {
        // The client owns the clipboard and can only serve it once our answer has gone back.
        QTimer::singleShot(
            0, this, [this, order] { recordClipboard(order, QDeadlineTimer(ClipboardNewsLimit)); });
    } else {
        record({{"order", order}, {"accepted", accepted}});
    }
    return accepted;
}

void AnalysisPeer::recordClipboard(const QString& order, QDeadlineTimer limit) {
    // The client sets the clipboard before it sends the order, but the X server's news of it may
    // reach this process after the order: read before, the clipboard would give nothing.
    if (changesAtLastRead_ >= 0 && clipboardChanges_ == changesAtLastRead_ && !limit.hasExpired()) {
        QTimer::singleShot(ClipboardNewsPoll, this,
                           [this, order, limit] { recordClipboard(order, limit); });
        return;
    }
    changesAtLastRead_ = clipboardChanges_;
    const QString text = QGuiApplication::clipboard()->text();
    record({{"order", order}, {"accepted", true}, {"text", text}});
}

void AnalysisPeer::record(const QJsonObject& entry) const {
    if (logPath_.isEmpty())
        return;
    QFile log(logPath_);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    log.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
}
