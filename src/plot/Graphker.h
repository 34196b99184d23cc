#pragma once

#include "plot/Canvas.h"
#include "util/Interactions.h"

#include <QColor>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <stdexcept>

class QPagedPaintDevice;
class QPrinter;

// Axes, the plot object shared by the four measurement windows, its drawing and its printing.
// Everything runs on the window thread.

// Index into a data vector, 0..1024; for spectra the index is the wavelength in nm.
using IndiceVecteur = quint16;
constexpr IndiceVecteur IndiceMaxi = 1024;
constexpr int TailleVecteur = IndiceMaxi + 1;

// One data vector: 1025 values, one per slot. Not a number marks a point not yet measured.
using Vecteur = std::array<double, TailleVecteur>;

// Curve number, 1..8.
using indiceCourbe = int;
constexpr indiceCourbe NbreCourbesMaxi = 8;

// One value per curve, indexed by the curve number 1..8. Any other number throws
// std::out_of_range instead of reaching a neighbouring block.
template <typename T> class ParCourbe {
public:
    T& operator[](indiceCourbe c) { return valeurs.at(Position(c)); }
    const T& operator[](indiceCourbe c) const { return valeurs.at(Position(c)); }

private:
    static std::size_t Position(indiceCourbe c) {
        if (c < 1 || c > NbreCourbesMaxi)
            throw std::out_of_range("numéro de courbe hors de 1..8");
        return static_cast<std::size_t>(c - 1);
    }
    std::array<T, NbreCourbesMaxi> valeurs{};
};

enum Ttrace { tLigne, tSpectre, tPoint };
enum TEtatSpectre { esBlancEnCours, esSpectreEnCours, esAttente };

// A time or wavelength marker: its abscissa in world units and its meaning.
struct Trepere {
    double Valeur = 0;
    QString Text;
};

// Raised when a world value cannot become a pixel (not a number, or beyond a pixel coordinate).
class Enombre : public std::runtime_error {
public:
    explicit Enombre(const QString& message);
};

// The colour of curve c (1..8): blue, red, green, purple, teal, navy, olive, black. Shared with the
// spectrum windows, which write each spectrum's name in its colour. Black outside 1..8.
QColor CouleurCourbe(indiceCourbe c);

// One axis: its world range, the map pixel = a * world + b, the graduation step and first
// graduation, the names shown and written with the data, and the cursor position (-1: none).
// Every operation needs maxi > mini.
class Tmonde {
public:
    Tmonde() = default;

    double mini = 0;
    double maxi = 255;
    double a = 1;
    double b = 0;
    bool zeroInclus = true;
    bool avecAxe = false;
    bool grandAxe = false;
    QString nom;
    QString unite;
    QString signif;
    qint32 PosCurseur = -1;
    double deltaAxe = 0;
    double pointDebut = 0;

    // deltaAxe and pointDebut from mini, maxi and grandAxe. Throws std::domain_error when the range
    // is empty, reversed or not a number.
    void setDelta();
    // i <- a * r + b rounded to the nearest integer, ties to even. Throws Enombre when r is not a
    // number or the pixel does not fit 32 bits; i is then left untouched.
    void affecteEntier(double r, qint32& i) const;
    // Graduation label: 3 significant digits under QLocale() ("0,2", "400", "1E3").
    QString FormatAxe(double x) const;
};

// The plot object. It holds its data (fixed vectors, so storing a point allocates nothing), the
// two axes, the markers, the layout and the character metrics. Hosts write the public fields
// directly; `canvas` belongs to the host (usually its paint box) and must outlive the drawing.
class Tgraphe {
public:
    Tgraphe();
    ~Tgraphe();
    Tgraphe(const Tgraphe&) = delete;
    Tgraphe& operator=(const Tgraphe&) = delete;

    qint32 codeErreur = 0;
    qint32 dimPoint = 0;          // half-size of point marks, set by each Draw
    QString TitreGr;              // drawn at the top of the plot area when not empty
    IndiceVecteur nbrePoints = 0; // sequential points in slots 0..nbrePoints-1 (at most 1025)
    Vecteur AbsRef{};             // blank absorbance per wavelength slot
    double MinRef = 0;            // AbsRef holds measured values over MinRef..MaxRef
    double MaxRef = 0;
    Tmonde mondeX;
    Tmonde mondeY;
    TRect LimiteCourbe;  // plot area, computed by ChercheMonde
    TRect LimiteFenetre; // whole drawing area, set by the host before each Draw
    qint32 LargCarac = 0;
    qint32 HautCarac = 0;
    qint32 Marge = 0;
    bool quadrillage = true; // full grid lines rather than ticks
    TCanvas* canvas = nullptr;
    qint32 XReticule = 0;
    qint32 YReticule = 0;
    qint32 NbreCourbe = 0;      // curves in use, 0..8
    QList<Trepere> ListeRepere; // in order of addition
    Vecteur valeurX{};          // spectra: i for a measured slot, 0 for an empty one
    ParCourbe<Vecteur> valeurY;
    ParCourbe<QString> Titre;
    Ttrace Trace = tLigne;
    bool Impression = false; // true while drawing onto a printer page

    // No points, no markers, one curve; the vectors keep their values.
    void Reset();
    void SetMonde(double minX, double minY, double maxX, double maxY);
    // Label font "Calibri" of cell height H snapped to 13, 16, 20 or H itself; character metrics.
    void SetHauteurFonte(qint32 H);
    // Layout from LimiteFenetre: axis flags, plot area, maps, graduations.
    void ChercheMonde();
    // World to pixel; (-1, -1) when either value cannot be mapped.
    void WindowXY(double xr, double yr, qint32& xi, qint32& yi) const;
    // Pixel to world.
    void MondeXY(qint32 xi, qint32 yi, double& xr, double& yr) const;
    // Filled slots (valeurX not 0) over the 1025 slots.
    qint32 NbreSpectre() const;
    // Largest measured ordinate of curve c over the filled slots, from 0: a slot not measured yet
    // (not a number) never counts.
    double MaxiY(indiceCourbe c) const;
    // The same over curves 1..NbreCourbe.
    double MaxiToutY() const;
    // Largest abscissa of the sequential points, from 0.
    double MaxiX() const;
    // Appends a marker and draws it at once.
    void AjouteRepere(double V, const QString& T);

    // Full redraw into LimiteFenetre: background, axes, curves, markers.
    void Draw();
    void DrawAxis();
    void TraceLigne();
    void TracePoints();
    void TraceSpectre(indiceCourbe c);
    // The newest point i of curve c during an acquisition, without a redraw.
    void TraceUnPoint(IndiceVecteur i, indiceCourbe c);
    void TraceRef();
    void TraceFiltres();
    void TraceRepere(const Trepere& repere);
    // Crosshair at (XReticule, YReticule) in not-xor: drawing it twice restores the picture.
    void TraceReticule();
    // Cursor cross at the axes' PosCurseur in xor: drawing it twice restores the picture.
    void TraceCurseur();
    void ModifCurseur(double x, double y);
    void TraceCroix(qint32 x, qint32 y, qint32 largeur);
    void TracePointBeer(double x, double y);
    // The names of the curves in their colours, in a box at the top right of the plot area: each
    // curve's Titre, else "Spectre c" for a spectrum and the ordinate's meaning for a series of
    // points. Pictures made for a report carry it.
    void TraceLegende();
    // Every pixel the axis titles may paint, inside LimiteFenetre: the abscissa's under its axis,
    // a margin from the right edge; the ordinate's at the top left. Valid once ChercheMonde has
    // laid the plot out, with the canvas's font; empty without a canvas.
    TRect BoiteTitreX() const;
    TRect BoiteTitreY() const;

    // Asks "Impression ?", then prints the graph on one landscape page of the default printer;
    // without a printer, says so in a message box that offers to save that page as a PDF file
    // instead. However the page ends, the graph then draws on its screen canvas again with the
    // screen's layout.
    void Imprime();
    // The same on a printer the caller prepared (tests print to a PDF file). True once the page
    // has been printed.
    bool Imprime(QPrinter& printer);
    // The page printing gives, as the bytes of a one-page PDF file; empty when it cannot be drawn.
    QByteArray PagePdf();
    // Asks for a file name, then writes PagePdf() there; a failed write is reported.
    void EnregistrePdf();

    // The confirmation and message boxes and the save dialog of printing and of the pictures:
    // those of the window showing the graph.
    PInteractions Interactions = InteractionsReelles();
    // The window's kind in the names proposed for its pictures and page ("cinetique", …).
    QString Genre;

private:
    bool ImprimePage(QPrinter& printer);
    // Draws the page on `feuille`, landscape; `abandonne` runs when the drawing throws.
    bool DessinePage(QPagedPaintDevice& feuille, const std::function<void()>& abandonne);
    void Avertit(const QString& message) const;
    void TraceAxeX();
    void TraceAxeY();
    // Writes a graduation label at (x, y) unless it would leave the window or touch the axis
    // title placed at `titre`.
    void Etiquette(qint32 x, qint32 y, const QString& texte, const TRect& titre);
    void TraceTitreGraphe();
    QString NomCourbe(indiceCourbe c) const;
    QColor CouleurAxes() const;
    QString TitreAxe(const Tmonde& monde) const;
    int PointsSequentiels() const;
    int CourbesUtilisees() const;
    double MaxiSurCourbe(indiceCourbe c, double depart) const;
    bool PixelDe(double xr, double yr, qint32& xi, qint32& yi) const;
};
