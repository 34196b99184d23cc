/*
 * Reports which registered byte strings the received stream has just completed. Feed() adds each
 * byte to recent_, a tail cut to the longest trigger's length, and compares its end with each
 * trigger. The tail outlives the call, so a match may span chunks; ResetStream() drops it but
 * keeps the triggers.
 */
#include "platform/TriggerMatcher.h"

#include <algorithm>

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

quint16 TriggerMatcher::Add(const QByteArray& s, bool ignoreCase) {
    // An empty text would match after every byte, so it is refused with 0.
    if (s.isEmpty())
        return 0;
    // Handles wrap after 65535 triggers; 0 and live handles are skipped.
    do {
        ++lastHandle_;
    } while (lastHandle_ == 0 || triggers_.contains(lastHandle_));
    triggers_.insert(lastHandle_, Trigger{s, ignoreCase});
    return lastHandle_;
}

void TriggerMatcher::Remove(quint16 handle) {
    triggers_.remove(handle);
}

bool TriggerMatcher::Contains(quint16 handle) const {
    return triggers_.contains(handle);
}

void TriggerMatcher::ResetStream() {
    recent_.clear();
}

qsizetype TriggerMatcher::LongestText() const {
    qsizetype longest = 0;
    for (const Trigger& t : triggers_)
        longest = std::max(longest, t.text.size());
    return longest;
}

bool StreamEndsWith(const QByteArray& stream, const QByteArray& text, bool ignoreCase) {
    const qsizetype n = text.size();
    // Also keeps the tail pointer below from landing before the buffer.
    if (stream.size() < n)
        return false;
    const char* tail = stream.constData() + stream.size() - n;
    for (qsizetype i = 0; i < n; ++i) {
        const char got = ignoreCase ? FoldCase(tail[i]) : tail[i];
        const char want = ignoreCase ? FoldCase(text[i]) : text[i];
        if (got != want)
            return false;
    }
    return true;
}

QList<quint16> TriggerMatcher::Feed(const QByteArray& bytes) {
    QList<quint16> fired;
    const qsizetype keep = std::max<qsizetype>(LongestText(), 1);
    for (const char c : bytes) {
        recent_.append(c);
        if (recent_.size() > keep)
            recent_.remove(0, recent_.size() - keep);
        // Testing after each byte counts overlaps: "AA" fires twice on "AAA". Triggers completed
        // by the same byte are listed by ascending handle, the map's order.
        for (auto it = triggers_.cbegin(); it != triggers_.cend(); ++it) {
            if (StreamEndsWith(recent_, it->text, it->ignoreCase))
                fired.append(it.key());
        }
    }
    return fired;
}
