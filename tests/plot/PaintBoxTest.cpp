/*
 * Checks the paint box, which keeps its picture in an image, and the canvas that reports what it
 * draws there. The host's OnPaint handler runs when the image is out of date: at first, after a
 * resize, after Invalidate, or at once on Repaint. Other paints just show the image again, so a
 * live point drawn straight on the canvas appears without a full redraw. Most tests follow this by
 * counting handler calls and comparing the grabbed widget with the image.
 */
#include "plot/PaintBox.h"

#include "platform/Application.h"
#include "plot/Graphker.h"
#include "support/Temoin.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A host window's use of its paint box: the paint handler lays out and draws its graph.
class Hote : public ::testing::Test {
protected:
    void SetUp() override {
        graphe.canvas = boite.Canvas();
        graphe.SetMonde(0, 0, 10, 1);
        graphe.Trace = tPoint;
        boite.OnPaint = [this] {
            // Counted before the drawing, so a call whose Draw raises is counted too.
            ++peintures;
            // The window limits must be refreshed before Draw, which lays out the graph from them;
            // otherwise a resized box would keep its former layout.
            graphe.LimiteFenetre = boite.ClientRect();
            graphe.Draw();
        };
        boite.resize(300, 200);
    }

    // grab() makes the box paint itself without being shown. The conversion to RGB32 matters
    // because QImage equality also takes the format into account.
    QImage Ecran() { return boite.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Declared before the graph, so it is destroyed after it and the graph's canvas pointer stays
    // valid for as long as the graph lives.
    TPaintBox boite;
    Tgraphe graphe;
    int peintures = 0;
};

TEST_F(Hote, FirstPaintDrawsTheGraphOverTheWholeBox) {
    const QImage ecran = Ecran();
    EXPECT_EQ(peintures, 1);
    EXPECT_EQ(graphe.LimiteFenetre, (TRect{0, 0, 300, 200}));
    EXPECT_EQ(boite.Image().size(), QSize(300, 200));
    EXPECT_EQ(ecran, boite.Image());
    // The vertical axis line, in the axis grey.
    EXPECT_EQ(ecran.pixel(graphe.LimiteCourbe.Left, 100) & 0xffffff, 0x808080u);
}

TEST_F(Hote, ResizeRedrawsAtTheNewSize) {
    Ecran();
    boite.resize(420, 260);
    const QImage ecran = Ecran();
    // One call for the first size and one for the new size.
    EXPECT_EQ(peintures, 2);
    EXPECT_EQ(graphe.LimiteFenetre, (TRect{0, 0, 420, 260}));
    EXPECT_EQ(ecran.size(), QSize(420, 260));
    EXPECT_EQ(ecran, boite.Image());
}

TEST_F(Hote, LiveDrawingShowsWithoutARedraw) {
    Ecran();
    graphe.valeurX[0] = 5;
    graphe.valeurY[1][0] = 0.5;
    graphe.nbrePoints = 1;
    // Draws slot 0 of curve 1 directly into the box's image, outside the paint handler.
    graphe.TraceUnPoint(0, 1);
    qint32 x = 0;
    qint32 y = 0;
    graphe.WindowXY(5, 0.5, x, y);
    const QImage ecran = Ecran();
    // Still the single call of the first paint: the second grab showed the image with the point
    // added to it.
    EXPECT_EQ(peintures, 1);
    EXPECT_EQ(ecran.pixel(x, y - 1) & 0xffffff, 0x0000ffu);
}

TEST_F(Hote, InvalidateRedrawsAtTheNextPaintRepaintAtOnce) {
    Ecran();
    boite.Invalidate();
    // Invalidate just marks the image as out of date; the handler waits for the next paint.
    EXPECT_EQ(peintures, 1);
    Ecran();
    EXPECT_EQ(peintures, 2);
    boite.Repaint();
    // Repaint ran the handler before returning, and the grab that follows finds the image up to
    // date.
    EXPECT_EQ(peintures, 3);
    Ecran();
    EXPECT_EQ(peintures, 3);
}

TEST_F(Hote, MouseEventsReachTheHostInBoxPixels) {
    QPoint deplacement;
    Qt::MouseButton bouton = Qt::NoButton;
    QPoint clic;
    QPoint relache;
    boite.OnMouseMove = [&](Qt::KeyboardModifiers, int X, int Y) { deplacement = {X, Y}; };
    boite.OnMouseDown = [&](Qt::MouseButton b, Qt::KeyboardModifiers, int X, int Y) {
        bouton = b;
        clic = {X, Y};
    };
    boite.OnMouseUp = [&](Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
        relache = {X, Y};
    };
    const auto envoie = [&](QEvent::Type type, QPoint p, Qt::MouseButton b) {
        // The button list is the state after the event, so it is empty on a release even though
        // the event names the released button.
        QMouseEvent evenement(type, QPointF(p), boite.mapToGlobal(QPointF(p)), b,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                                 : Qt::MouseButtons(b),
                              Qt::NoModifier);
        QApplication::sendEvent(&boite, &evenement);
    };
    envoie(QEvent::MouseMove, {12, 34}, Qt::NoButton);
    // Press and release use different positions, so a handler wired to the wrong event would show
    // in the values.
    envoie(QEvent::MouseButtonPress, {56, 78}, Qt::RightButton);
    envoie(QEvent::MouseButtonRelease, {57, 79}, Qt::RightButton);
    EXPECT_EQ(deplacement, QPoint(12, 34));
    EXPECT_EQ(bouton, Qt::RightButton);
    EXPECT_EQ(clic, QPoint(56, 78));
    EXPECT_EQ(relache, QPoint(57, 79));
}

TEST_F(Hote, FailingPaintHandlerIsReportedOnceAfterThePaint) {
    Temoin temoin; // the application's error box
    // The application object is shared by the whole test program, so what is installed here stays
    // until it is replaced at the end.
    Application::Instance()->DonneInteractions(temoin.Objet);
    const QStringList& rapports = temoin.Messages;
    // Equal X bounds make Draw raise inside the paint handler.
    graphe.SetMonde(5, 0, 5, 1);
    Ecran();
    Ecran();
    // The report waits for the event loop, so no error box opens while the widget is painting. Two
    // grabs must still lead to a single message.
    EXPECT_TRUE(rapports.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(rapports.size(), 1);
    graphe.SetMonde(0, 0, 10, 1);
    boite.Invalidate();
    const QImage ecran = Ecran();
    EXPECT_EQ(ecran.pixel(graphe.LimiteCourbe.Left, 100) & 0xffffff, 0x808080u);
    // temoin ends with this test, so the real dialogs go back in. The checks above are all EXPECT,
    // which lets a failed one still reach this line.
    Application::Instance()->DonneInteractions(InteractionsReelles());
}

// A shown box whose host draws a live point: the screen gets the new pixels from a paint of the
// few pixels drawn, and then shows what the image holds.
TEST_F(Hote, LiveDrawingOnAShownBoxReachesTheScreenFromASmallPaint) {
    boite.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&boite));
    // Lets the first full paint finish, so that what follows comes from the live point alone.
    QCoreApplication::processEvents();
    graphe.valeurX[0] = 5;
    graphe.valeurY[1][0] = 0.5;
    graphe.nbrePoints = 1;
    graphe.TraceUnPoint(0, 1);
    QCoreApplication::processEvents();
    // Reads the pixels from the screen itself; grab() would paint the box anew and hide a missing
    // update.
    const QImage ecran = boite.screen()
                             ->grabWindow(boite.winId(), 0, 0, boite.width(), boite.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(peintures, 1);
    EXPECT_EQ(ecran, boite.Image());
}

// Every pixel a drawing changes lies in the part the canvas says it drew.
TEST(Canvas, ReportsThePixelsEachDrawingChanged) {
    const struct {
        const char* quoi;
        std::function<void(TCanvas&)> dessin;
    } cas[] = {
        {"thin line",
         [](TCanvas& c) {
             c.MoveTo(10, 70);
             c.LineTo(90, 20);
         }},
        {"dotted line",
         [](TCanvas& c) {
             c.SetPenStyle(Qt::DotLine);
             c.MoveTo(80, 10);
             c.LineTo(15, 75);
         }},
        {"wide line",
         [](TCanvas& c) {
             c.SetPenWidth(5);
             c.MoveTo(20, 50);
             c.LineTo(70, 52);
         }},
        {"fill",
         [](TCanvas& c) {
             c.FillRect(TRect{30, 30, 45, 41});
         }},
        {"text", [](TCanvas& c) { c.TextOut(5, 40, QStringLiteral("λ=520 nm Wf")); }},
    };
    for (const auto& c : cas) {
        QImage image(100, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        TCanvas canvas(&image);
        canvas.SetPenColor(Qt::blue);
        canvas.SetBrush(Qt::red);
        QRect dit;
        int appels = 0;
        canvas.OnModifie = [&](const QRect& modifie) {
            // Joins the reported rectangles, so the pixel check below covers the whole session.
            dit |= modifie;
            ++appels;
        };
        const QImage avant = image.copy();
        {
            // The inner block closes the session before the results are read, and one report is
            // expected for it.
            TCanvas::Session session(canvas);
            c.dessin(canvas);
        }
        EXPECT_EQ(appels, 1) << c.quoi;
        int changes = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != avant.pixel(x, y)) {
                    ++changes;
                    // The check goes one way: a changed pixel must lie in the report, but the
                    // report may be larger than the change.
                    EXPECT_TRUE(dit.contains(x, y)) << c.quoi << " " << x << "," << y;
                }
        // Without this, a case that drew nothing would pass, having no pixel to check.
        EXPECT_GT(changes, 0) << c.quoi;
    }
}

// With no handler to draw, the box still has to fill its image: white is expected, not leftover
// memory.
TEST(PaintBox, WithoutAHandlerShowsWhite) {
    TPaintBox boite;
    boite.resize(50, 40);
    const QImage ecran = boite.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(ecran.pixel(25, 20) & 0xffffff, 0xffffffu);
    EXPECT_EQ(boite.ClientRect(), (TRect{0, 0, 50, 40}));
}

} // namespace
