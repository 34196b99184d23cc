#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the desktop's handler of an URL scheme and notes the URLs it was asked to open:
// QDesktopServices::setUrlHandler("file", &ouverte, "ouvre").
class UrlOuverte : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void ouvre(const QUrl& url) { urls << url; }
};
