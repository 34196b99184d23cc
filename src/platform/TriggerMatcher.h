#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

// The serial component's data triggers: byte strings watched for in the received stream. A trigger
// fires each time the stream completes its string, wherever the chunks were cut. Handles count
// from 1 and are not given out again while the matcher lives, so a stale handle never names a
// newer trigger; 0 is never a handle.
class TriggerMatcher {
public:
    quint16 Add(const QByteArray& s, bool ignoreCase);
    void Remove(quint16 handle);
    bool Contains(quint16 handle) const;

    // Feeds received bytes; returns the handles of the triggers they complete, in stream order.
    QList<quint16> Feed(const QByteArray& bytes);

    // Forgets the bytes seen so far (a flushed input buffer starts a new stream).
    void ResetStream();

private:
    struct Trigger {
        QByteArray text;
        bool ignoreCase = false;
    };

    qsizetype LongestText() const;

    QMap<quint16, Trigger> triggers_;
    QByteArray recent_;
    quint16 lastHandle_ = 0;
};

// Folds an ASCII letter to lower case; other bytes are returned unchanged.
char FoldCase(char c);

// Whether the stream received so far ends with `text`, ASCII letters compared without regard to
// case when `ignoreCase` is set.
bool StreamEndsWith(const QByteArray& stream, const QByteArray& text, bool ignoreCase);
