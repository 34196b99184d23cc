#include "plot/Graphker.h"

#include <QFontMetrics>
#include <cmath>

namespace {

constexpr std::array<QRgb, NbreCourbesMaxi> Couleurs = {
    qRgb(0, 0, 255),   qRgb(255, 0, 0), qRgb(0, 128, 0),   qRgb(128, 0, 128),
    qRgb(0, 128, 128), qRgb(0, 0, 128), qRgb(128, 128, 0), qRgb(0, 0, 0)};

} // namespace

QColor CouleurCourbe(indiceCourbe c) {
    if (c < 1 || c > NbreCourbesMaxi)
        return Qt::black;
    return QColor(Couleurs[static_cast<std::size_t>(c - 1)]);
}

Tgraphe::Tgraphe() = default;

Tgraphe::~Tgraphe() = default;

void Tgraphe::Reset() {
    nbrePoints = 0;
    ListeRepere.clear();
    NbreCourbe = 1;
}

void Tgraphe::SetMonde(double minX, double minY, double maxX, double maxY) {
    mondeX.mini = minX;
    mondeX.maxi = maxX;
    mondeY.mini = minY;
    mondeY.maxi = maxY;
}

void Tgraphe::SetHauteurFonte(qint32 H) {}

void Tgraphe::ChercheMonde() {}

void Tgraphe::WindowXY(double xr, double yr, qint32& xi, qint32& yi) const {}

void Tgraphe::MondeXY(qint32 xi, qint32 yi, double& xr, double& yr) const {}

qint32 Tgraphe::NbreSpectre() const {
    return 0;
}

double Tgraphe::MaxiY(indiceCourbe c) const {
    return 0;
}

double Tgraphe::MaxiToutY() const {
    return 0;
}

double Tgraphe::MaxiX() const {
    return 0;
}

void Tgraphe::AjouteRepere(double V, const QString& T) {}
