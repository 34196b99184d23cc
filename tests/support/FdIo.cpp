/*
 * Transfers bytes in loops, because one read or write may move only part of what was asked.
 */
#include "FdIo.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <poll.h>
#include <unistd.h>

QByteArray ReadBytes(int fd, qsizetype count, int timeoutMs) {
    QByteArray bytes;
    const QDeadlineTimer deadline(timeoutMs);
    while (fd >= 0 && bytes.size() < count) {
        pollfd p{fd, POLLIN, 0};
        // Recomputed on each pass, so timeoutMs bounds the whole call; clamped at 0 because poll
        // waits forever on a negative timeout.
        const int wait = int(std::max<qint64>(deadline.remainingTime(), 0));
        if (::poll(&p, 1, wait) <= 0 || !(p.revents & POLLIN))
            break;
        char buffer[1024];
        // Keeps bytes beyond count for the next call: with 1500 wanted, at most 1024 are read,
        // then at most 476.
        const size_t room = std::min<size_t>(sizeof buffer, size_t(count - bytes.size()));
        const ssize_t n = ::read(fd, buffer, room);
        if (n <= 0)
            break;
        bytes.append(buffer, n);
    }
    return bytes;
}

bool WriteBytes(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (fd >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return false;
        done += n;
    }
    // Writing nothing succeeds on an open descriptor; a negative one skips the loop and gives
    // false.
    return fd >= 0;
}
