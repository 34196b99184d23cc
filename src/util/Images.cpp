#include "util/Images.h"

QIcon Image(const QString& nom) {
    return QIcon(QStringLiteral(":/images/%1.svg").arg(nom));
}
