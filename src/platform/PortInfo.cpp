#include "platform/PortInfo.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <QStringList>

QString PortHintText(const PortDetails& details) {
    QString text = details.path;
    if (!details.target.isEmpty() && details.target != details.path)
        text += QStringLiteral(" (%1)").arg(details.target);
    QStringList known;
    for (const QString& part : {details.description, details.manufacturer})
        if (!part.trimmed().isEmpty())
            known << part.trimmed();
    if (!details.serialNumber.trimmed().isEmpty())
        known << QStringLiteral("n° de série ") + details.serialNumber.trimmed();
    if (!known.isEmpty())
        text += QStringLiteral(" : ") + known.join(QStringLiteral(", "));
    return text.replace(QLatin1Char('|'), QLatin1Char('/'));
}

PortCatalogue::PortCatalogue() {
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        known_.append({QString(), info.systemLocation(), info.description(), info.manufacturer(),
                       info.serialNumber()});
}

PortDetails PortCatalogue::Details(const QString& path) const {
    const QString target = QFileInfo(path).canonicalFilePath();
    PortDetails details{path, target, QString(), QString(), QString()};
    for (const PortDetails& info : known_)
        if (!target.isEmpty() && info.target == target) {
            details = info;
            details.path = path;
        }
    return details;
}
