#pragma once

#include <QString>

// The running mark of a program: the file <name>.lock in the user's runtime folder. The mark exists
// while any process holds an flock on it; holders take a shared lock, so the mark dies with its
// last holder and never outlives it.
class RunningMark {
public:
    explicit RunningMark(const QString& name);
    ~RunningMark();
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

    // Takes a shared lock and keeps it until release() or destruction; false when the file cannot
    // be opened or locked.
    bool hold();
    void release();
    bool isHeld() const { return fd_ >= 0; }

    // True while some process holds the mark: an exclusive lock cannot be had without waiting.
    static bool isPresent(const QString& name);
    static QString lockPath(const QString& name);

private:
    QString name_;
    int fd_ = -1;
};
