#pragma once

#include <QString>

// The symbolic link through which the program finds the device. It is removed when the
// instrument ends, also on SIGINT, SIGTERM and SIGHUP.
class Link {
public:
    Link() = default;
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    ~Link();

    // Points `path` at `target`, replacing an earlier link but never another kind of file.
    // Returns an error message, empty on success.
    QString Publish(const QString& target, const QString& path);
    // Removes the link if it still points at this instrument's device.
    void Remove();

private:
    QString path_;
};
