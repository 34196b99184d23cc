#pragma once

#include "platform/Dde.h"
#include "platform/RunningMark.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QStringList>

class QJsonObject;

// Stands in for the analysis program: holds its running mark, answers its DDE service and records
// every order it gets, with the clipboard text for the CLIP orders, one JSON object a line.
class AnalysisPeer : public QObject {
public:
    AnalysisPeer(const QString& logPath, bool refuse);

    // Takes the mark and the bus name, then records the start; false when the name is taken.
    bool start();

private:
    bool onExecute(const QStringList& lines);
    void recordClipboard(const QString& order, QDeadlineTimer limit);
    void record(const QJsonObject& entry) const;

    QString logPath_;
    bool refuse_;
    RunningMark mark_;
    DdeServerConv* server_ = nullptr;
    int clipboardChanges_ = 0;   // the clipboard's changes this peer has heard of
    int changesAtLastRead_ = -1; // as many at its last read; none yet
};
