#pragma once

#include "platform/PortAccess.h"
#include "platform/SerialTrace.h"
#include "platform/TriggerMatcher.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <functional>
#include <stdexcept>

// The port could not be opened; what() holds the port, its device and the system's message,
// Problem() what stops it.
class EComPortError : public std::runtime_error {
public:
    EComPortError(const std::string& what, PortProblem problem)
        : std::runtime_error(what), problem_(std::move(problem)) {}
    const PortProblem& Problem() const { return problem_; }

private:
    PortProblem problem_;
};

// The serial component: one COM port of the port map, 8N1 without flow control, DTR and RTS
// raised, held for this program only while open (see PortAccess.h). Received bytes stay in a
// 4096-byte input buffer until read. Its two events run on the thread that owns it (the GUI
// thread), from the event loop: for a chunk of bytes, first one data-trigger event per trigger
// the chunk completes, then one data-available event. Handlers are plain members that callers
// replace and restore; an empty handler is not called.
class ComPort : public QObject {
    Q_OBJECT

public:
    static constexpr int BufferSize = 4096;

    explicit ComPort(QObject* parent = nullptr);
    ~ComPort() override;

    void SetComNumber(quint32 n);
    quint32 ComNumber() const { return comNumber_; }
    // Applies at once when the port is open.
    void SetBaud(qint32 baud);
    qint32 Baud() const { return baud_; }

    // Opens PortDevicePath(ComNumber()); throws EComPortError when it cannot, or when another
    // program holds the device.
    void Open();
    void Close();
    bool IsOpen() const;
    // The other end hung up and closedByPeer() is on its way.
    bool HangingUp() const { return hangUp_; }

    // Queues the bytes and hands them to the system at once.
    void PutString(const QByteArray& s);
    // Drops every byte received but not yet read, the system's included.
    void FlushInBuffer();

    // Returns the trigger's handle (from 1 up; 0 for an empty string).
    quint16 AddDataTrigger(const QByteArray& s, bool ignoreCase);
    void RemoveTrigger(quint16 handle);

    bool CharReady();
    // The next buffered byte; 0 when none is waiting.
    char GetChar();
    // Every buffered byte, taken out of the buffer.
    QByteArray GetAll();
    int InBuffUsed();

    std::function<void(ComPort* CP, quint16 Count)> OnTriggerAvail;        // data available
    std::function<void(ComPort* CP, quint16 TriggerHandle)> OnTriggerData; // data trigger

    // Trace (every byte sent and received) and log (every operation and event) are recorded while
    // switched on and written to their files by WriteTraceAndLog().
    QString TraceName, LogName;
    bool Tracing = false, Logging = false;
    void WriteTraceAndLog();

signals:
    // The other end hung up: the port has been closed.
    void closedByPeer();

private:
    [[noreturn]] void Refuse(const PortProblem& problem);
    void ConfigurePort();
    void OnReadyRead();
    void OnErrorOccurred(QSerialPort::SerialPortError error);
    void QueueDelivery();
    void DeliverReceived();
    qsizetype PullFromPort();
    void DispatchTriggers(const QList<quint16>& fired);
    void DispatchAvailable();
    void HandleHangUp();
    void Record(SerialTrace::Direction direction, const QByteArray& bytes);
    // The text is made only when the log is kept: a scan's exchanges do not wait for it.
    template <typename Texte> void LogEvent(const Texte& text) {
        if (Logging)
            trace_.RecordEvent(text());
    }

    QSerialPort serial_;
    TriggerMatcher triggers_;
    SerialTrace trace_;
    QByteArray inBuffer_;
    qsizetype unseen_ = 0; // bytes at the end of inBuffer_ not yet offered to triggers and events
    quint32 comNumber_ = 0;
    qint32 baud_ = 4800;
    bool deliveryQueued_ = false;
    bool hangUp_ = false;
    bool settingLines_ = false;
};
