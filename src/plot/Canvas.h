#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPaintDevice;

// A rectangle in device pixels; Right and Bottom lie just outside it, y grows downward.
struct TRect {
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;

    bool operator==(const TRect&) const = default;
};

// A drawing surface with a current pen, brush, font, raster mode and pen position, drawn on a
// paint device (the paint box's image, a printer page). Lines leave their end pixel unpainted.
// Drawing outside a Session opens a painter for that one call; a Session keeps one open for a
// whole drawing, which is how a full redraw stays fast and how a print job lasts one page.
class TCanvas {
public:
    explicit TCanvas(QPaintDevice* device = nullptr);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Keeps one painter open on the device while it lives; nested sessions share it.
    class Session {
    public:
        explicit Session(TCanvas& canvas);
        ~Session();
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;
        // False when the device refused to be painted (a printer whose job cannot start).
        bool Actif() const;

    private:
        TCanvas& canvas;
    };

    QPaintDevice* Device() const { return device; }
    void SetDevice(QPaintDevice* newDevice);

    // Pen: colour, width in pixels (1 or more), style (solid, dash, dot) and raster mode
    // (CompositionMode_SourceOver for a plain copy, RasterOp_* for the invertible modes).
    void SetPenColor(const QColor& color);
    void SetPenWidth(int width);
    void SetPenStyle(Qt::PenStyle style);
    void SetPenMode(QPainter::CompositionMode mode);
    QColor PenColor() const { return penColor; }
    int PenWidth() const { return penWidth; }
    Qt::PenStyle PenStyle() const { return penStyle; }
    QPainter::CompositionMode PenMode() const { return penMode; }

    // Brush: used by FillRect and as the background of texts when solid.
    void SetBrush(const QColor& color, Qt::BrushStyle style = Qt::SolidPattern);
    QColor BrushColor() const { return brushColor; }
    Qt::BrushStyle BrushStyle() const { return brushStyle; }

    void SetFont(const QFont& font);
    const QFont& Font() const { return font; }
    void SetFontColor(const QColor& color);
    QColor FontColor() const { return fontColor; }

    void MoveTo(qint32 x, qint32 y);
    // A line from the pen position to (x, y), the end pixel excluded; the pen then stands there.
    void LineTo(qint32 x, qint32 y);
    // Fills Left..Right-1 by Top..Bottom-1 with the brush.
    void FillRect(const TRect& rect);
    // Text with its top-left corner at (x, y), in the font colour, on the brush when it is solid.
    void TextOut(qint32 x, qint32 y, const QString& text);
    qint32 TextWidth(const QString& text) const;
    qint32 TextHeight(const QString& text) const;
    // Every pixel a text drawn at (x, y) may paint: its cell, widened to its glyphs' ink where they
    // reach past it (a parenthesis, an overhang).
    TRect TextRect(qint32 x, qint32 y, const QString& text) const;
    // The whole device: (0, 0, width, height).
    TRect ClipRect() const;
    QPoint PenPos() const { return penPos; }

    // Whether the figures that only the screen shows (the reticule, the cursor) are drawn: true
    // for the paint box, false for a picture made for a report.
    bool Surimpressions() const { return surimpressions; }
    void SetSurimpressions(bool montrees) { surimpressions = montrees; }

    // Called after drawing that was done outside any session, and when the outermost session ends,
    // with the device pixels drawn since the last call: the paint box shows them at once.
    std::function<void(const QRect& modifie)> OnModifie;

private:
    void TraceFin(QPoint debut, QPoint fin);
    void VidePixels();
    QPen MakePen() const;
    void ApplyPen();
    void ApplyBrush();
    QPainter* Painter();
    void Begin();
    void End();

    QPaintDevice* device = nullptr;
    std::unique_ptr<QPainter> painter;
    int depth = 0;
    bool parPixels = true;
    QColor penColor = Qt::black;
    int penWidth = 1;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QPainter::CompositionMode penMode = QPainter::CompositionMode_SourceOver;
    QColor brushColor = Qt::white;
    Qt::BrushStyle brushStyle = Qt::SolidPattern;
    QFont font;
    QColor fontColor = Qt::black;
    QPoint penPos;
    bool surimpressions = true;
    std::vector<QPoint> pixels; // thin-line pixels not yet painted
    QRect modifie;              // what was drawn since OnModifie was last called
};
