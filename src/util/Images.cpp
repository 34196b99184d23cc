#include "util/Images.h"

// The pictures are compiled into this static library, whose resources are registered by hand
// before their first use (outside any namespace, as the registration requires).
static bool ChargeImages() {
    Q_INIT_RESOURCE(images);
    return true;
}

QIcon Image(const QString& nom) {
    static const bool chargees = ChargeImages();
    Q_UNUSED(chargees);
    return QIcon(QStringLiteral(":/images/%1.svg").arg(nom));
}
