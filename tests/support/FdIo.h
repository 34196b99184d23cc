#pragma once

#include <QByteArray>

// Reading and writing a file descriptor in tests that talk to a pseudo-terminal directly.
// Reads until `count` bytes have come, the end of the file or `timeoutMs`.
QByteArray ReadBytes(int fd, qsizetype count, int timeoutMs);
// Writes everything; false when the descriptor refuses.
bool WriteBytes(int fd, const QByteArray& bytes);
