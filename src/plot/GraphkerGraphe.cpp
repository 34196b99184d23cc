/*
 * Holds the plot's geometry and its data summaries: character metrics, plot area, the maps between
 * world and pixels, curve colours and maxima. SetHauteurFonte must run before ChercheMonde, which
 * sizes the plot area from its metrics. ChercheMonde must run again after a change of range,
 * window or font, because WindowXY and MondeXY only apply the maps it stored.
 */
#include "plot/Graphker.h"
#include "util/Police.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr std::array<QRgb, NbreCourbesMaxi> Couleurs = {
    qRgb(0, 0, 255),   qRgb(255, 0, 0), qRgb(0, 128, 0),   qRgb(128, 0, 128),
    qRgb(0, 128, 128), qRgb(0, 0, 128), qRgb(128, 128, 0), qRgb(0, 0, 0)};

// Label heights are snapped to a few sizes so that neighbouring window sizes share a layout.
qint32 HauteurAjustee(qint32 H) {
    if (H <= 13)
        return 13;
    if (H <= 18)
        return 16;
    if (H <= 24)
        return 20;
    return H;
}

int HauteurCellule(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return QFontMetrics(font).height();
}

// The font whose cell (ascent plus descent) is H pixels high, as the layouts were drawn with: the
// pixel size nearest the proportional estimate whose cell fits H best, never taller when avoidable.
QFont FonteDeCellule(QFont font, qint32 H) {
    font.setFamily(PoliceProgramme);
    const int cellule = std::max(1, HauteurCellule(font, H));
    // Cell height grows roughly in proportion to pixel size: if 20 pixels give a cell of 24, a
    // cell of 20 needs about 20 * 20 / 24, rounded to 17. Rounding in the font makes this inexact,
    // hence the search two sizes either way.
    const int estimation = std::max(1, static_cast<int>(std::lround(double(H) * H / cellule)));
    int meilleure = estimation;
    int ecartMeilleur = std::numeric_limits<int>::max();
    for (int pixels = std::max(1, estimation - 2); pixels <= estimation + 2; ++pixels) {
        const int ecart = H - HauteurCellule(font, pixels);
        // An exact fit costs 0, one pixel short 2, one pixel over 3, two short 4: the nearest cell
        // wins, and at equal distance the one that fits.
        const int cout = ecart >= 0 ? 2 * ecart : 1 - 2 * ecart;
        if (cout < ecartMeilleur) {
            ecartMeilleur = cout;
            meilleure = pixels;
        }
    }
    font.setPixelSize(meilleure);
    return font;
}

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

void Tgraphe::SetHauteurFonte(qint32 H) {
    H = HauteurAjustee(H);
    // Without a canvas the metrics below are still set, so a layout can be computed before there
    // is anything to draw on.
    if (canvas != nullptr)
        canvas->SetFont(FonteDeCellule(canvas->Font(), H));
    HautCarac = H;
    // A height of 16 gives a margin of 5 and a character width of 10.
    Marge = H / 3;
    LargCarac = (2 * H) / 3;
}

void Tgraphe::ChercheMonde() {
    const qint32 W = LimiteFenetre.Right - LimiteFenetre.Left;
    const qint32 Ht = LimiteFenetre.Bottom - LimiteFenetre.Top;
    codeErreur = 0;
    // With HautCarac 16 and LargCarac 10, axes appear above 100 pixels of height and 200 of width,
    // and the large form above twice that.
    mondeY.avecAxe = Ht > (25 * HautCarac) / 4;
    mondeX.avecAxe = W > 20 * LargCarac;
    mondeY.grandAxe = Ht > (50 * HautCarac) / 4;
    mondeX.grandAxe = W > 40 * LargCarac;
    LimiteCourbe = {LimiteFenetre.Left + Marge, LimiteFenetre.Top + Marge,
                    LimiteFenetre.Right - Marge, LimiteFenetre.Bottom - Marge};
    // The vertical axis takes four character widths on the left for its labels and one row at the
    // top for its title.
    if (mondeY.avecAxe) {
        LimiteCourbe.Left += 4 * LargCarac;
        LimiteCourbe.Top += HautCarac;
    }
    if (mondeX.avecAxe)
        LimiteCourbe.Bottom -= HautCarac;
    // An empty range does not trap in this floating-point division; setDelta then throws
    // std::domain_error, which leaves through Draw.
    mondeX.a = (LimiteCourbe.Right - LimiteCourbe.Left) / (mondeX.maxi - mondeX.mini);
    mondeX.b = LimiteCourbe.Left - mondeX.mini * mondeX.a;
    mondeX.setDelta();
    // Negative, since pixels count downwards: a 0..2 range between Top 20 and Bottom 220 gives a =
    // -100 and b = 220, so 1 falls on pixel 120.
    mondeY.a = (LimiteCourbe.Top - LimiteCourbe.Bottom) / (mondeY.maxi - mondeY.mini);
    mondeY.b = LimiteCourbe.Bottom - mondeY.mini * mondeY.a;
    mondeY.setDelta();
}

void Tgraphe::WindowXY(double xr, double yr, qint32& xi, qint32& yi) const {
    try {
        // Mapped into locals first, so that a failure on y does not leave a valid x beside it: the
        // caller gets both pixels or -1 twice.
        qint32 x = 0;
        qint32 y = 0;
        mondeX.affecteEntier(xr, x);
        mondeY.affecteEntier(yr, y);
        xi = x;
        yi = y;
    } catch (const Enombre&) {
        xi = -1;
        yi = -1;
    }
}

// -1 on either coordinate is the plot's only "not drawable" signal.
bool Tgraphe::PixelDe(double xr, double yr, qint32& xi, qint32& yi) const {
    WindowXY(xr, yr, xi, yi);
    return xi != -1 && yi != -1;
}

void Tgraphe::MondeXY(qint32 xi, qint32 yi, double& xr, double& yr) const {
    // Before a first ChercheMonde, a = 1 and b = 0 return the pixel numbers themselves.
    xr = (xi - mondeX.b) / mondeX.a;
    yr = (yi - mondeY.b) / mondeY.a;
}

int Tgraphe::PointsSequentiels() const {
    // Hosts write nbrePoints directly, so the count is capped here before it serves as a loop
    // bound over the vectors.
    return std::min<int>(nbrePoints, TailleVecteur);
}

int Tgraphe::CourbesUtilisees() const {
    return std::clamp(NbreCourbe, 0, NbreCourbesMaxi);
}

qint32 Tgraphe::NbreSpectre() const {
    return static_cast<qint32>(
        std::count_if(valeurX.begin(), valeurX.end(), [](double x) { return x != 0; }));
}

// A not-a-number value is taken because the comparison fails: an unmeasured last slot shows.
double Tgraphe::MaxiSurCourbe(indiceCourbe c, double depart) const {
    const Vecteur& y = valeurY[c];
    // Starting from `depart` lets MaxiToutY carry the maximum from one curve to the next.
    double m = depart;
    for (int i = 0; i < TailleVecteur; ++i)
        if (valeurX[i] != 0 && y[i] > m)
            m = y[i];
    return m;
}

double Tgraphe::MaxiY(indiceCourbe c) const {
    return MaxiSurCourbe(c, 0);
}

double Tgraphe::MaxiToutY() const {
    double m = 0;
    for (indiceCourbe c = 1; c <= CourbesUtilisees(); ++c)
        m = MaxiSurCourbe(c, m);
    return m;
}

double Tgraphe::MaxiX() const {
    double m = 0;
    for (int i = 0; i < PointsSequentiels(); ++i)
        if (!(m >= valeurX[i]))
            m = valeurX[i];
    return m;
}

void Tgraphe::AjouteRepere(double V, const QString& T) {
    ListeRepere.append(Trepere{V, T});
    // Does nothing without a canvas; the marker is already in the list and appears at the next
    // Draw.
    TraceRepere(ListeRepere.constLast());
}
