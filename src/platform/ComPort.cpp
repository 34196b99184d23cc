#include "platform/ComPort.h"

#include "platform/PortAccess.h"
#include "platform/PortMap.h"

#include <QMetaObject>
#include <algorithm>
#include <limits>

namespace {

QString HexBytes(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

} // namespace

ComPort::ComPort(QObject* parent) : QObject(parent) {
    connect(&serial_, &QSerialPort::readyRead, this, &ComPort::OnReadyRead);
    connect(&serial_, &QSerialPort::errorOccurred, this, &ComPort::OnErrorOccurred);
}

ComPort::~ComPort() {
    Close();
}

void ComPort::SetComNumber(quint32 n) {
    comNumber_ = n;
}

void ComPort::SetBaud(qint32 baud) {
    baud_ = baud;
    if (serial_.isOpen())
        serial_.setBaudRate(baud_);
}

void ComPort::Open() {
    if (serial_.isOpen())
        Close();
    const QString device = PortDevicePath(comNumber_);
    if (device.isEmpty())
        Refuse(DiagnoseOpenFailure(device, QString()));
    // Asked before QSerialPort, whose own lock removes as stale a live lock file that a program
    // other than a Qt one wrote.
    if (const auto held = LockFileHolder(device))
        Refuse(*held);
    serial_.setPortName(device);
    if (!serial_.open(QIODevice::ReadWrite)) {
        const QString message = serial_.errorString();
        serial_.clearError();
        Refuse(DiagnoseOpenFailure(device, message));
    }
    if (const auto held = HoldExclusively(int(serial_.handle()), device)) {
        serial_.close();
        serial_.clearError();
        Refuse(*held);
    }
    hangUp_ = false;
    inBuffer_.clear();
    unseen_ = 0;
    triggers_.ResetStream();
    ConfigurePort();
    LogEvent([&] {
        return QStringLiteral("open COM%1 (%2) at %3 bauds").arg(comNumber_).arg(device).arg(baud_);
    });
}

void ComPort::Refuse(const PortProblem& problem) {
    const QString port = QStringLiteral("COM%1").arg(comNumber_);
    LogEvent([&] { return QStringLiteral("open %1 failed: %2").arg(port, problem.systemMessage); });
    throw EComPortError(QStringLiteral("%1 (%2): %3")
                            .arg(port, problem.device, problem.systemMessage)
                            .toStdString(),
                        problem);
}

void ComPort::ConfigurePort() {
    serial_.setReadBufferSize(BufferSize);
    serial_.setBaudRate(baud_);
    serial_.setDataBits(QSerialPort::Data8);
    serial_.setParity(QSerialPort::NoParity);
    serial_.setStopBits(QSerialPort::OneStop);
    serial_.setFlowControl(QSerialPort::NoFlowControl);
    // A pseudo-terminal has no modem lines: raising them fails there, which is no fault.
    settingLines_ = true;
    serial_.setDataTerminalReady(true);
    serial_.setRequestToSend(true);
    settingLines_ = false;
    serial_.clearError();
}

void ComPort::Close() {
    if (!serial_.isOpen())
        return;
    serial_.close();
    serial_.clearError();
    inBuffer_.clear();
    unseen_ = 0;
    LogEvent([&] { return QStringLiteral("close COM%1").arg(comNumber_); });
}

bool ComPort::IsOpen() const {
    // Between a hang-up and its queued handling the port is still open underneath, but it already
    // counts as closed here.
    return serial_.isOpen() && !hangUp_;
}

void ComPort::PutString(const QByteArray& s) {
    if (!IsOpen() || s.isEmpty())
        return;
    Record(SerialTrace::Direction::Sent, s);
    LogEvent([&] { return QStringLiteral("send %1").arg(HexBytes(s)); });
    serial_.write(s);
    serial_.flush();
}

void ComPort::FlushInBuffer() {
    inBuffer_.clear();
    unseen_ = 0;
    // Without this, the start of a trigger string received before the flush could be completed by
    // bytes arriving after it.
    triggers_.ResetStream();
    if (IsOpen())
        serial_.clear(QSerialPort::Input);
    LogEvent([&] { return QStringLiteral("flush input"); });
}

quint16 ComPort::AddDataTrigger(const QByteArray& s, bool ignoreCase) {
    const quint16 handle = triggers_.Add(s, ignoreCase);
    LogEvent([&] { return QStringLiteral("add trigger %1 on %2").arg(handle).arg(HexBytes(s)); });
    return handle;
}

void ComPort::RemoveTrigger(quint16 handle) {
    triggers_.Remove(handle);
    LogEvent([&] { return QStringLiteral("remove trigger %1").arg(handle); });
}

bool ComPort::CharReady() {
    return !inBuffer_.isEmpty();
}

char ComPort::GetChar() {
    // An empty buffer gives the same result as a received zero byte; CharReady tells them apart.
    if (inBuffer_.isEmpty())
        return 0;
    const char c = inBuffer_.front();
    inBuffer_.remove(0, 1);
    unseen_ = std::min(unseen_, inBuffer_.size());
    // A full buffer left bytes in the system; reading makes room for them.
    if (serial_.bytesAvailable() > 0)
        QueueDelivery();
    return c;
}

QByteArray ComPort::GetAll() {
    QByteArray all;
    all.swap(inBuffer_);
    unseen_ = 0;
    if (serial_.bytesAvailable() > 0)
        QueueDelivery();
    return all;
}

int ComPort::InBuffUsed() {
    return int(inBuffer_.size());
}

void ComPort::WriteTraceAndLog() {
    if (Tracing && !TraceName.isEmpty())
        SerialTrace::WriteFile(TraceName, trace_.TraceText());
    if (Logging && !LogName.isEmpty())
        SerialTrace::WriteFile(LogName, trace_.LogText());
}

void ComPort::OnReadyRead() {
    // Delivered from the event loop rather than from inside the port's own signal, so that a
    // handler may close the port or replace itself.
    QueueDelivery();
}

void ComPort::OnErrorOccurred(QSerialPort::SerialPortError error) {
    if (settingLines_ || error == QSerialPort::NoError)
        return;
    if (error == QSerialPort::ReadError || error == QSerialPort::ResourceError) {
        // The other end hung up; the port would report it in a tight loop until closed.
        if (hangUp_)
            return;
        hangUp_ = true;
        // Queued so that the port is not closed from inside its own error signal.
        QMetaObject::invokeMethod(this, &ComPort::HandleHangUp, Qt::QueuedConnection);
    }
}

void ComPort::HandleHangUp() {
    if (!hangUp_)
        return;
    LogEvent([&] { return QStringLiteral("hang-up on COM%1").arg(comNumber_); });
    Close();
    hangUp_ = false;
    // Emitted last, with the port closed and the flag cleared, so that a slot may open the port
    // again.
    emit closedByPeer();
}

void ComPort::QueueDelivery() {
    // Several notifications before the event loop runs share one delivery, which takes whatever
    // has arrived by then.
    if (deliveryQueued_)
        return;
    deliveryQueued_ = true;
    QMetaObject::invokeMethod(this, &ComPort::DeliverReceived, Qt::QueuedConnection);
}

qsizetype ComPort::PullFromPort() {
    // No more than the free room is read, so inBuffer_ stays within BufferSize and the excess
    // waits in the port.
    const qsizetype room = BufferSize - inBuffer_.size();
    if (!IsOpen() || room <= 0)
        return 0;
    const QByteArray chunk = serial_.read(room);
    inBuffer_.append(chunk);
    return chunk.size();
}

void ComPort::DeliverReceived() {
    deliveryQueued_ = false;
    if (!IsOpen())
        return;
    unseen_ += PullFromPort();
    if (unseen_ == 0)
        return;
    const QByteArray chunk = inBuffer_.right(unseen_);
    unseen_ = 0;
    Record(SerialTrace::Direction::Received, chunk);
    LogEvent([&] { return QStringLiteral("receive %1").arg(HexBytes(chunk)); });
    DispatchTriggers(triggers_.Feed(chunk));
    DispatchAvailable();
    if (IsOpen() && serial_.bytesAvailable() > 0 && inBuffer_.size() < BufferSize)
        QueueDelivery();
}

void ComPort::DispatchTriggers(const QList<quint16>& fired) {
    for (const quint16 handle : fired) {
        // A handler may close the port, remove a pending trigger or replace the handler.
        if (!IsOpen() || !triggers_.Contains(handle))
            continue;
        // A copy is called, so a handler that replaces OnTriggerData does not destroy the function
        // being executed.
        const auto handler = OnTriggerData;
        LogEvent([&] { return QStringLiteral("trigger %1").arg(handle); });
        if (handler)
            handler(this, handle);
    }
}

void ComPort::DispatchAvailable() {
    if (!IsOpen() || inBuffer_.isEmpty())
        return;
    const auto handler = OnTriggerAvail;
    // The handler's count is 16 bits wide, so a larger amount is reported as 65535 rather than
    // wrapping round.
    const auto count =
        quint16(std::min<qsizetype>(inBuffer_.size(), std::numeric_limits<quint16>::max()));
    LogEvent([&] { return QStringLiteral("data available %1").arg(count); });
    if (handler)
        handler(this, count);
}

void ComPort::Record(SerialTrace::Direction direction, const QByteArray& bytes) {
    if (Tracing && !bytes.isEmpty())
        trace_.RecordBytes(direction, bytes);
}
