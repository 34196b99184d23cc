#include "config/Vexocfg.h"
#include "plot/Graphker.h"

#include <cmath>

namespace {

const QColor GrisAxes(128, 128, 128);
const QColor CouleurReperes(255, 0, 0);
const QColor CouleurReference(0, 0, 255);
constexpr int LargeurFine = 1;
constexpr int LargeurEpaisse = 3;
constexpr int DemiHauteurFiltre = 5;
constexpr int DemiTailleCurseur = 8;
constexpr int DivisionPoint = 100;
constexpr int DivisionFonte = 30;
// Labels whose value is this close to zero (in parts of the range) read 0.
constexpr double FractionZeroX = 100;
constexpr double FractionZeroY = 1000;

// The graduation running value is kept in 32 bits, as the labels always were.
float Suivant(float t, double delta) {
    // The sum is made in double and rounded once to float, so the caller's end test compares
    // exactly the value the next turn will use.
    return static_cast<float>(static_cast<double>(t) + delta);
}

// The box of `texte` moved so that its right edge stands at `droite` and it stays above `bas`,
// from its wished top `haut`.
TRect BoiteCalee(const TCanvas& canvas, const QString& texte, qint32 droite, qint32 haut,
                 qint32 bas) {
    const TRect a = canvas.TextRect(0, 0, texte);
    const qint32 x = droite - a.Right;
    const qint32 y = std::min(haut, bas - a.Bottom);
    return {a.Left + x, a.Top + y, a.Right + x, a.Bottom + y};
}

// Where a text is drawn for its ink to fill `boite`.
QPoint OrigineDe(const TCanvas& canvas, const QString& texte, const TRect& boite) {
    const TRect a = canvas.TextRect(0, 0, texte);
    return {boite.Left - a.Left, boite.Top - a.Top};
}

} // namespace

QColor Tgraphe::CouleurAxes() const {
    // Impression is raised by DessinePage for printer and PDF pages alike, so both get black axes.
    return Impression ? QColor(Qt::black) : GrisAxes;
}

QString Tgraphe::TitreAxe(const Tmonde& monde) const {
    return monde.unite.isEmpty() ? monde.nom : monde.nom + "(" + monde.unite + ")";
}

TRect Tgraphe::BoiteTitreX() const {
    if (canvas == nullptr)
        return {};
    return BoiteCalee(*canvas, TitreAxe(mondeX), LimiteFenetre.Right - Marge,
                      LimiteCourbe.Bottom + Marge, LimiteFenetre.Bottom);
}

TRect Tgraphe::BoiteTitreY() const {
    if (canvas == nullptr)
        return {};
    const TRect b =
        canvas->TextRect(LimiteFenetre.Left + Marge, LimiteFenetre.Top, TitreAxe(mondeY));
    const qint32 dx = std::max(0, LimiteFenetre.Left - b.Left);
    const qint32 dy = std::max(0, LimiteFenetre.Top - b.Top);
    return {b.Left + dx, b.Top + dy, b.Right + dx, b.Bottom + dy};
}

void Tgraphe::Draw() {
    if (canvas == nullptr)
        return;
    TCanvas::Session session(*canvas);
    const qint32 hauteur = LimiteFenetre.Bottom - LimiteFenetre.Top;
    // Integer division: a window 450 pixels high gives arms of 4 pixels, and one under 100 gives
    // 0, raised to 1 so that a point still shows.
    dimPoint = hauteur / DivisionPoint;
    if (dimPoint <= 0)
        dimPoint = 1;
    // Must come before ChercheMonde, which lays out the plot area from these metrics. A height of
    // 450 asks for 15, snapped to 16.
    SetHauteurFonte(hauteur / DivisionFonte);
    canvas->SetPenMode(QPainter::CompositionMode_SourceOver);
    canvas->SetBrush(Qt::white, Qt::SolidPattern);
    canvas->FillRect(LimiteFenetre);
    ChercheMonde();
    DrawAxis();
    switch (Trace) {
    case tLigne:
        TraceLigne();
        break;
    case tSpectre:
        for (indiceCourbe c = 1; c <= CourbesUtilisees(); ++c)
            TraceSpectre(c);
        break;
    case tPoint:
        TracePoints();
        break;
    }
    // Markers go last so that they lie over the curves.
    for (const Trepere& repere : ListeRepere)
        TraceRepere(repere);
}

void Tgraphe::DrawAxis() {
    if (canvas == nullptr)
        return;
    TCanvas::Session session(*canvas);
    canvas->SetPenStyle(Qt::SolidLine);
    canvas->SetPenWidth(LargeurFine);
    canvas->SetPenColor(CouleurAxes());
    canvas->SetFontColor(CouleurAxes());
    qint32 x0 = 0;
    qint32 y0 = 0;
    // An axis without room for graduations gets only the line x = 0, and only when zero falls
    // strictly inside the plot area: a 200..800 range shows none.
    if (mondeX.avecAxe) {
        TraceAxeX();
    } else if (PixelDe(0, mondeY.mini, x0, y0) && LimiteCourbe.Left < x0 &&
               x0 < LimiteCourbe.Right) {
        canvas->MoveTo(x0, LimiteCourbe.Bottom);
        canvas->LineTo(x0, LimiteCourbe.Top);
    }
    if (mondeY.avecAxe) {
        TraceAxeY();
    } else if (PixelDe(mondeX.mini, 0, x0, y0) && LimiteCourbe.Top < y0 &&
               y0 < LimiteCourbe.Bottom) {
        canvas->MoveTo(LimiteCourbe.Left, y0);
        canvas->LineTo(LimiteCourbe.Right, y0);
    }
    TraceTitreGraphe();
}

void Tgraphe::TraceAxeX() {
    const qint32 yA = LimiteCourbe.Bottom;
    const TRect& C = LimiteCourbe;
    float t = static_cast<float>(mondeX.pointDebut);
    qint32 x = 0;
    qint32 y = 0;
    if (PixelDe(0, mondeY.mini, x, y) && C.Left < x && x < C.Right) {
        canvas->SetPenStyle(Qt::DotLine);
        canvas->MoveTo(x, C.Bottom);
        canvas->LineTo(x, C.Top);
        canvas->SetPenStyle(Qt::SolidLine);
    }
    // The whole title inside the window, whatever its glyphs reach past their advance.
    const QString titre = TitreAxe(mondeX);
    const TRect placeTitre = BoiteTitreX();
    const QPoint origine = OrigineDe(*canvas, titre, placeTitre);
    canvas->TextOut(origine.x(), origine.y(), titre);
    const qint32 limite = std::min(placeTitre.Left, LimiteFenetre.Right - 2 * LargCarac);
    canvas->MoveTo(LimiteFenetre.Left, yA);
    canvas->LineTo(C.Right, yA);
    canvas->MoveTo(C.Right - 3 * Marge, yA + Marge);
    canvas->LineTo(C.Right, yA);
    canvas->MoveTo(C.Right - 3 * Marge, yA - Marge);
    canvas->LineTo(C.Right, yA);
    if (quadrillage)
        canvas->SetPenStyle(Qt::DotLine);
    const double seuilZero = (mondeX.maxi - mondeX.mini) / FractionZeroX;
    do {
        if (PixelDe(t, mondeY.mini, x, y) && C.Left < x && x < C.Right) {
            if (quadrillage) {
                canvas->MoveTo(x, C.Top);
                canvas->LineTo(x, C.Bottom);
            } else {
                canvas->MoveTo(x, yA);
                canvas->LineTo(x, yA + Marge);
            }
            if (C.Left + Marge < x && x < limite) {
                if (std::fabs(t) < seuilZero)
                    t = 0;
                Etiquette(x, yA + Marge, mondeX.FormatAxe(t), placeTitre);
            }
        }
        const float suivant = Suivant(t, mondeX.deltaAxe);
        // A step below the 32-bit resolution of the running value would never reach the end.
        if (!(suivant > t))
            break;
        t = suivant;
    } while (t < mondeX.maxi);
    canvas->SetPenStyle(Qt::SolidLine);
}

void Tgraphe::TraceAxeY() {
    const qint32 xA = LimiteCourbe.Left;
    const qint32 yA = LimiteCourbe.Bottom;
    const TRect& C = LimiteCourbe;
    float t = static_cast<float>(mondeY.pointDebut);
    qint32 x = 0;
    qint32 y = 0;
    if (PixelDe(mondeX.mini, 0, x, y) && C.Top < y && y < C.Bottom) {
        canvas->SetPenStyle(Qt::DotLine);
        canvas->MoveTo(C.Left, y);
        canvas->LineTo(C.Right, y);
        canvas->SetPenStyle(Qt::SolidLine);
    }
    canvas->MoveTo(xA, yA);
    canvas->LineTo(xA, C.Top);
    canvas->MoveTo(xA - Marge, C.Top + 2 * Marge);
    canvas->LineTo(xA, C.Top - Marge);
    canvas->MoveTo(xA + Marge, C.Top + 2 * Marge);
    canvas->LineTo(xA, C.Top - Marge);
    const QString titre = TitreAxe(mondeY);
    const TRect placeTitre = BoiteTitreY();
    const QPoint origine = OrigineDe(*canvas, titre, placeTitre);
    canvas->TextOut(origine.x(), origine.y(), titre);
    const qint32 gauche = LimiteFenetre.Left + Marge;
    if (quadrillage)
        canvas->SetPenStyle(Qt::DotLine);
    const double seuilZero = (mondeY.maxi - mondeY.mini) / FractionZeroY;
    do {
        if (PixelDe(mondeX.mini, t, x, y) && C.Top < y && y < C.Bottom) {
            if (quadrillage) {
                canvas->MoveTo(C.Left, y);
                canvas->LineTo(C.Right, y);
            } else {
                canvas->MoveTo(xA, y);
                canvas->LineTo(xA + Marge, y);
            }
            if (C.Top + Marge < y && y < C.Bottom - Marge) {
                if (std::fabs(t) < seuilZero)
                    t = 0;
                Etiquette(gauche, y - HautCarac / 2, mondeY.FormatAxe(t), placeTitre);
            }
        }
        const float suivant = Suivant(t, mondeY.deltaAxe);
        if (!(suivant > t))
            break;
        t = suivant;
    } while (t < mondeY.maxi);
    canvas->SetPenStyle(Qt::SolidLine);
}

void Tgraphe::Etiquette(qint32 x, qint32 y, const QString& texte, const TRect& titre) {
    // A blank's width keeps a label from touching the title.
    const qint32 ecart = canvas->TextWidth(QStringLiteral(" "));
    const TRect place{x, y, x + canvas->TextWidth(texte), y + HautCarac};
    const bool dansFenetre = place.Left >= LimiteFenetre.Left &&
                             place.Right <= LimiteFenetre.Right && place.Top >= LimiteFenetre.Top &&
                             place.Bottom <= LimiteFenetre.Bottom;
    // Two rectangles overlap when each starts before the other ends; the blank's width widens the
    // title sideways only. A title of zero width blocks nothing.
    const bool surTitre = titre.Right > titre.Left && place.Left < titre.Right + ecart &&
                          titre.Left - ecart < place.Right && place.Top < titre.Bottom &&
                          titre.Top < place.Bottom;
    if (dansFenetre && !surTitre)
        canvas->TextOut(x, y, texte);
}

void Tgraphe::TraceTitreGraphe() {
    if (TitreGr.isEmpty())
        return;
    canvas->SetPenColor(Qt::black);
    canvas->SetFontColor(Qt::black);
    QFont font = canvas->Font();
    // SetHauteurFonte builds the next font from the one on the canvas, so bold left on here would
    // spread to the labels of the next redraw.
    const bool gras = font.bold();
    font.setBold(true);
    canvas->SetFont(font);
    const qint32 largeurA = canvas->TextWidth(QStringLiteral("A"));
    // A rough cut to the available width, counting each character as a bold "A": a right edge at
    // 600 and an "A" of 10 pixels keep 60 characters. A font reporting zero width keeps the whole
    // title instead of dividing by zero.
    const qint32 n = largeurA > 0 ? LimiteCourbe.Right / largeurA : TitreGr.size();
    canvas->TextOut(LimiteCourbe.Left + Marge, LimiteFenetre.Top + Marge, TitreGr.left(n));
    font.setBold(gras);
    canvas->SetFont(font);
}

void Tgraphe::TraceLigne() {
    if (canvas == nullptr)
        return;
    TCanvas::Session session(*canvas);
    // Drawn before the test on nbrePoints so that the reference shows on an empty graph, and
    // before the curve's colour is set because it changes the pen colour.
    TraceRef();
    if (nbrePoints == 0)
        return;
    canvas->SetPenStyle(Qt::SolidLine);
    canvas->SetPenColor(CouleurCourbe(1));
    // True while the pen is up. Points 1, NaN, 3, 4 give a move, a break, a move and a line, so
    // the gap is not bridged.
    bool leve = true;
    for (int i = 0; i < PointsSequentiels(); ++i) {
        qint32 x = 0;
        qint32 y = 0;
        if (!PixelDe(valeurX[i], valeurY[1][i], x, y)) {
            leve = true;
        } else if (leve) {
            canvas->MoveTo(x, y);
            leve = false;
        } else {
            canvas->LineTo(x, y);
        }
    }
}

void Tgraphe::TracePoints() {
    if (canvas == nullptr || nbrePoints == 0)
        return;
    TCanvas::Session session(*canvas);
    canvas->SetPenStyle(Qt::SolidLine);
    canvas->SetPenColor(CouleurCourbe(1));
    for (int i = 0; i < PointsSequentiels(); ++i) {
        qint32 x = 0;
        qint32 y = 0;
        if (PixelDe(valeurX[i], valeurY[1][i], x, y))
            TraceCroix(x, y, dimPoint);
    }
}

// Empty slots are bridged (a scan every 5 nm is one line); unmeasured points break the line.
void Tgraphe::TraceSpectre(indiceCourbe c) {
    if (canvas == nullptr || c < 1 || c > NbreCourbesMaxi)
        return;
    TCanvas::Session session(*canvas);
    TraceRef();
    canvas->SetPenStyle(Qt::SolidLine);
    canvas->SetPenColor(CouleurCourbe(c));
    const Vecteur& y = valeurY[c];
    bool leve = true;
    for (int i = 0; i < TailleVecteur; ++i) {
        // Skipping leaves `leve` alone, which is what joins slots 400 and 405 directly; a value
        // that cannot be mapped raises the pen instead.
        if (valeurX[i] == 0)
            continue;
        qint32 xi = 0;
        qint32 yi = 0;
        if (!PixelDe(valeurX[i], y[i], xi, yi)) {
            leve = true;
        } else if (leve) {
            canvas->MoveTo(xi, yi);
            leve = false;
        } else {
            canvas->LineTo(xi, yi);
        }
    }
}

// Joins point i to its predecessor, or draws its cross in tPoint mode. A first point, or one whose
// predecessor cannot be mapped, adds nothing in the line modes; the segment starts with the point
// after it.
void Tgraphe::TraceUnPoint(IndiceVecteur i, indiceCourbe c) {
    if (canvas == nullptr || i > IndiceMaxi || c < 1 || c > NbreCourbesMaxi)
        return;
    TCanvas::Session session(*canvas);
    canvas->SetPenColor(CouleurCourbe(c));
    canvas->SetPenStyle(Qt::SolidLine);
    const Vecteur& y = valeurY[c];
    qint32 xi = 0;
    qint32 yi = 0;
    if (!PixelDe(valeurX[i], y[i], xi, yi))
        return;
    // For sequential points the predecessor is simply the slot before; i = 0 gives -1, caught
    // below before any indexing.
    int j = i - 1;
    switch (Trace) {
    case tLigne:
        break;
    case tSpectre: {
        // Never below 0, so the search downwards stays inside the vector whatever the configured
        // minimum is, and also when Spectro is null.
        const int plancher = std::max(0, Spectro != nullptr ? Spectro->MiniLambda : 0);
        // Walks past empty slots: from 410 in a scan every 5 nm it skips 409 to 406 and stops at
        // 405. A not-a-number abscissa stops it too, and PixelDe then refuses it, which breaks the
        // line as TraceSpectre does.
        while (j >= plancher && !(valeurX[j] > 0 || std::isnan(valeurX[j])))
            --j;
        if (j < plancher)
            return;
        break;
    }
    case tPoint:
        TraceCroix(xi, yi, dimPoint);
        return;
    }
    if (j < 0)
        return;
    qint32 xj = 0;
    qint32 yj = 0;
    if (!PixelDe(valeurX[j], y[j], xj, yj))
        return;
    canvas->MoveTo(xj, yj);
    canvas->LineTo(xi, yi);
}

void Tgraphe::TraceRef() {
    // Written as a negation so that a not-a-number bound draws nothing, just like the initial
    // MinRef = MaxRef = 0.
    if (canvas == nullptr || !(MaxRef > MinRef))
        return;
    TCanvas::Session session(*canvas);
    canvas->SetPenColor(CouleurReference);
    canvas->SetPenStyle(Qt::SolidLine);
    canvas->SetPenWidth(LargeurEpaisse);
    qint32 x1 = 0;
    qint32 y1 = 0;
    qint32 x2 = 0;
    qint32 y2 = 0;
    if (PixelDe(MinRef, 0, x1, y1) && PixelDe(MaxRef, 0, x2, y2)) {
        canvas->MoveTo(x1, y1);
        canvas->LineTo(x2, y2);
    }
    // TraceLigne and TraceSpectre set no width of their own, so their curves would otherwise be
    // drawn thick.
    canvas->SetPenWidth(LargeurFine);
}

void Tgraphe::TraceFiltres() {
    if (canvas == nullptr)
        return;
    TCanvas::Session session(*canvas);
    canvas->SetPenColor(CouleurReperes);
    canvas->SetPenStyle(Qt::SolidLine);
    canvas->SetPenWidth(LargeurEpaisse);
    if (Spectro != nullptr) {
        for (const qint32 lambda : {Spectro->LambdaFiltreIR, Spectro->LambdaFiltreUV}) {
            qint32 x = 0;
            qint32 y = 0;
            // The ticks are centred on the pixel of y = 0 and follow it when the range changes:
            // zero at pixel 300 gives a tick from 295 to 305.
            if (PixelDe(lambda, 0, x, y)) {
                canvas->MoveTo(x, y - DemiHauteurFiltre);
                canvas->LineTo(x, y + DemiHauteurFiltre);
            }
        }
    }
    canvas->SetPenWidth(LargeurFine);
}

void Tgraphe::TraceRepere(const Trepere& repere) {
    if (canvas == nullptr)
        return;
    TCanvas::Session session(*canvas);
    canvas->SetPenColor(CouleurReperes);
    canvas->SetPenStyle(Qt::DashLine);
    qint32 x = 0;
    qint32 y = 0;
    // The ordinate 0 only completes the pair to map; the line itself uses x and spans the height
    // of the plot area.
    if (PixelDe(repere.Valeur, 0, x, y)) {
        canvas->MoveTo(x, LimiteCourbe.Top);
        canvas->LineTo(x, LimiteCourbe.Bottom);
    }
    canvas->SetPenStyle(Qt::SolidLine);
}

void Tgraphe::TraceReticule() {
    if (canvas == nullptr || !canvas->Surimpressions())
        return;
    TCanvas::Session session(*canvas);
    const TRect zone = canvas->ClipRect();
    canvas->SetPenMode(QPainter::RasterOp_NotSourceXorDestination);
    canvas->SetPenColor(Qt::black);
    canvas->MoveTo(XReticule, zone.Top);
    canvas->LineTo(XReticule, zone.Bottom);
    canvas->MoveTo(zone.Left, YReticule);
    canvas->LineTo(zone.Right, YReticule);
    canvas->SetPenMode(QPainter::CompositionMode_SourceOver);
}

void Tgraphe::TraceCurseur() {
    if (canvas == nullptr || !canvas->Surimpressions() || mondeX.PosCurseur < 0)
        return;
    TCanvas::Session session(*canvas);
    canvas->SetPenWidth(LargeurEpaisse);
    canvas->SetPenColor(CouleurCourbe(1));
    canvas->SetPenMode(QPainter::RasterOp_SourceXorDestination);
    TraceCroix(mondeX.PosCurseur, mondeY.PosCurseur, DemiTailleCurseur);
    canvas->SetPenWidth(LargeurFine);
    canvas->SetPenMode(QPainter::CompositionMode_SourceOver);
}

// Erases the cross at the old position, moves it, and draws it again. With no cursor yet the first
// call draws nothing; when x or y cannot be mapped, WindowXY stores -1 and the cursor stays
// hidden. Draw does not paint the cursor, so after a full redraw it must be drawn again before the
// next move, or the erasing pass would leave a cross behind.
void Tgraphe::ModifCurseur(double x, double y) {
    TraceCurseur();
    WindowXY(x, y, mondeX.PosCurseur, mondeY.PosCurseur);
    TraceCurseur();
}

// Uses the pen exactly as the caller left it; TraceCurseur depends on this for its xor mode and
// its width.
void Tgraphe::TraceCroix(qint32 x, qint32 y, qint32 largeur) {
    if (canvas == nullptr)
        return;
    TCanvas::Session session(*canvas);
    canvas->MoveTo(x, y - largeur);
    canvas->LineTo(x, y + largeur);
    canvas->MoveTo(x - largeur, y);
    canvas->LineTo(x + largeur, y);
}

void Tgraphe::TracePointBeer(double x, double y) {
    if (canvas == nullptr)
        return;
    TCanvas::Session session(*canvas);
    canvas->SetPenColor(CouleurReperes);
    canvas->SetBrush(CouleurReperes, Qt::SolidPattern);
    qint32 xi = 0;
    qint32 yi = 0;
    // A filled square of side 2 * dimPoint around the point; dimPoint is 0 until a first Draw has
    // set it.
    if (PixelDe(x, y, xi, yi))
        canvas->FillRect({xi - dimPoint, yi - dimPoint, xi + dimPoint, yi + dimPoint});
}

QString Tgraphe::NomCourbe(indiceCourbe c) const {
    if (!Titre[c].isEmpty())
        return Titre[c];
    if (Trace == tSpectre)
        return QStringLiteral("Spectre %1").arg(c);
    return mondeY.signif.isEmpty() ? mondeY.nom : mondeY.signif;
}

void Tgraphe::TraceLegende() {
    const int courbes = Trace == tSpectre ? CourbesUtilisees() : 1;
    if (canvas == nullptr || courbes == 0)
        return;
    TCanvas::Session session(*canvas);
    const qint32 echantillon = 3 * LargCarac; // the line or cross shown before each name
    const qint32 ligne = canvas->TextHeight(QStringLiteral("A"));
    qint32 largeurNoms = 0;
    for (indiceCourbe c = 1; c <= courbes; ++c)
        largeurNoms = std::max(largeurNoms, canvas->TextWidth(NomCourbe(c)));
    const qint32 droite = LimiteCourbe.Right - Marge;
    const qint32 haut = LimiteCourbe.Top + Marge;
    const TRect boite{droite - (3 * Marge + echantillon + largeurNoms), haut, droite,
                      haut + 2 * Marge + courbes * ligne};
    canvas->SetPenMode(QPainter::CompositionMode_SourceOver);
    canvas->SetPenStyle(Qt::SolidLine);
    canvas->SetBrush(Qt::white, Qt::SolidPattern);
    canvas->FillRect(boite);
    canvas->SetPenColor(CouleurAxes());
    canvas->MoveTo(boite.Left, boite.Top);
    for (const QPoint coin :
         {QPoint(boite.Right - 1, boite.Top), QPoint(boite.Right - 1, boite.Bottom - 1),
          QPoint(boite.Left, boite.Bottom - 1), QPoint(boite.Left, boite.Top)})
        canvas->LineTo(coin.x(), coin.y());
    for (indiceCourbe c = 1; c <= courbes; ++c) {
        const qint32 y = boite.Top + Marge + (c - 1) * ligne;
        const qint32 x = boite.Left + Marge;
        canvas->SetPenColor(CouleurCourbe(c));
        if (Trace == tPoint) {
            TraceCroix(x + echantillon / 2, y + ligne / 2, std::max(dimPoint, Marge));
        } else {
            canvas->MoveTo(x, y + ligne / 2);
            canvas->LineTo(x + echantillon, y + ligne / 2);
        }
        canvas->SetFontColor(CouleurCourbe(c));
        canvas->TextOut(x + echantillon + Marge, y, NomCourbe(c));
    }
}
