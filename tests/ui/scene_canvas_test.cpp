// What the scene frame paints: stars at their twips positions, Level 1 over Level 0,
// clipped at the frame's edges, and nothing at all for stars far outside it.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QtTest>
#include <cfloat>
#include <vector>

#include "main_window/scene_canvas.h"

using nebulor::SceneCanvas;
using nebulor::Star;
using nebulor::UniverseState;

namespace {

// 400 x 300 pixels at 96 DPI: a scene of 6000 x 4500 twips.
constexpr double kDpi = 96.0;
// Every pixel probe below depends on this size and on kDpi: at 15 twips per pixel the frame's last
// pixel is (399, 299), so (398, 298) lies just inside the bottom-right corner.
const QSize kCanvasSize(400, 300);
// Grey 200 on every channel, the same value Place gives background-coloured stars, so those stars
// vanish into it; its qGray of 200 also clears captionReadable's light threshold of 150.
const QColor kLightBackground(200, 200, 200);
// Its qGray works out to (30 * 11 + 30 * 16 + 60 * 5) / 32 = 34, below the light threshold of 150,
// so any light pixels captionReadable counts over it come from the caption's own ground.
const QColor kDarkBackground(30, 30, 60);

// One star to switch on before rendering: level picks shpStar0 (0) or shpStar1 (any other value),
// starClass picks the class row, and left and top are the bounding box's corner in twips.
struct Placed {
    int level;
    int starClass;
    float left;
    float top;
    bool backgroundColoured;  // a Level 0 star hidden in the background colour
};
using Placements = std::vector<Placed>;

// The canvas is sized and given kDpi before render, so the twips positions map at 15 twips per
// pixel, the ratio every probe in starPixels assumes.
QImage Render(const UniverseState& state, const QColor& background) {
    SceneCanvas canvas(state, background);
    canvas.resize(kCanvasSize);
    canvas.setLogicalDpi(kDpi);
    canvas.setCaption(QStringLiteral("The Universe"));
    QImage image(kCanvasSize, QImage::Format_RGB32);
    image.fill(Qt::green);  // never a scene colour, so unpainted pixels show
    canvas.render(&image);
    return image;
}

// Each placement takes the next free slot of its level and class, counted from 0, so two stars of
// one class land in different slots rather than one overwriting the other.
void Place(UniverseState& state, const Placements& placements) {
    // Zero-initialised by the braces; the first index is the level, 0 or 1, the second the class.
    int nextIndex[2][nebulor::kClassCount]{};
    for (const Placed& p : placements) {
        auto& stars = p.level == 0 ? state.shpStar0 : state.shpStar1;
        Star& star = stars[p.starClass][nextIndex[p.level][p.starClass]++];
        star.Visible = true;
        star.Left = p.left;
        star.Top = p.top;
        // Width and height are both set to the level's diameter, so every placed star is a circle.
        const float size = p.level == 0 ? nebulor::kLevel0Diameter : nebulor::kLevel1Diameter;
        star.Width = size;
        star.Height = size;
        // Only background-coloured stars get new colours; the rest keep the colours a default
        // UniverseState gives them.
        if (p.backgroundColoured) {
            const nebulor::Rgb bg{200, 200, 200};
            star.FillColor = bg;
            star.BorderColor = bg;
        }
    }
}

// A paint device that records the ellipses painted on it and draws nothing.
class EllipseRecorder : public QPaintDevice {
public:
    // The size is reported through metric(), so the canvas lays out as if it were rendering into a
    // kCanvasSize image.
    explicit EllipseRecorder(QSize size) : size_(size) {}
    // A const method must hand out a non-const engine, which is why engine_ is mutable.
    QPaintEngine* paintEngine() const override { return &engine_; }
    const QList<QRectF>& ellipses() const { return engine_.ellipses; }

protected:
    // The device claims 96 DPI and a pixel ratio of 1, so the canvas converts twips exactly as
    // Render does and the recorded rectangles are in plain pixels.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return int(kDpi);
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                // Any metric not listed falls back to QPaintDevice's own answer.
                return QPaintDevice::metric(metric);
        }
    }

private:
    // Every draw call is swallowed except drawEllipse, which keeps its rectangle, so the test sees
    // the ellipses the canvas asked for and nothing else.
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem&) override {}
        void drawEllipse(const QRectF& rect) override { ellipses.append(rect); }
        // User keeps the engine apart from Qt's built-in engine types.
        Type type() const override { return User; }
        QList<QRectF> ellipses;
    };

    // Filled in through the const paintEngine() while a painter is active on the device.
    mutable Engine engine_;
    QSize size_;
};

}  // namespace

// Registers Placements with the meta-type system so QTest can carry it in a data column.
Q_DECLARE_METATYPE(Placements)

class SceneCanvasTest : public QObject {
    Q_OBJECT

private slots:
    // The caption is laid out once and kept, yet paints the very pixels that
    // drawText gives on its plate, for plain, accented, right-to-left and blank text.
    void captionPaintsAsDrawTextWould_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("start-up") << QStringLiteral("The Universe") << 9 << false;
        QTest::newRow("large, accents") << QStringLiteral("Ångström façade") << 15 << false;
        QTest::newRow("trailing blanks") << QStringLiteral("Universe  ") << 11 << false;
        QTest::newRow("right to left") << QStringLiteral("The Universe") << 10 << true;
        // addRow formats the row name from the point size, giving rows such as "7 pt".
        for (int points : {7, 8, 12, 13, 14, 16, 20, 26}) {
            QTest::addRow("%d pt", points) << QStringLiteral("The Universe") << points << false;
        }
    }
    // The canvas is rendered first; a copy then has its caption line wiped and redrawn with plain
    // drawText in the same font and direction. Equal images mean the kept layout paints exactly
    // what drawText paints.
    void captionPaintsAsDrawTextWould() {
        QFETCH(QString, caption);
        QFETCH(int, pointSize);
        QFETCH(bool, rightToLeft);
        // An empty state, so nothing but the background and the caption can reach the image.
        const UniverseState state;
        SceneCanvas canvas(state, kLightBackground);
        QFont font = canvas.font();
        font.setPointSize(pointSize);
        canvas.setFont(font);
        if (rightToLeft) canvas.setLayoutDirection(Qt::RightToLeft);
        canvas.resize(kCanvasSize);
        canvas.setCaption(caption);
        QImage shown(kCanvasSize, QImage::Format_RGB32);
        canvas.render(&shown);

        // Starting from a copy makes every pixel outside the caption line equal by construction,
        // so only the line itself is under test.
        QImage expected = shown;
        QPainter painter(&expected);
        painter.setFont(canvas.font());
        painter.setLayoutDirection(canvas.layoutDirection());
        const QFontMetricsF metrics(canvas.font());
        // The caption line starts 8 px in at the top edge, as wide as the text's advance and as
        // tall as the font's height.
        const QRectF line(8.0, 0.0, metrics.horizontalAdvance(caption), metrics.height());
        // Widened by 3 px on each side so that antialiased edges of the rendered caption are also
        // wiped before the redraw.
        painter.fillRect(line.adjusted(-3.0, 0.0, 3.0, 0.0), kLightBackground);
        painter.setPen(Qt::black);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, caption);
        painter.end();
        // When the images differ, both are saved for inspection; the QCOMPARE below still fails
        // the row.
        if (shown != expected) {
            shown.save("/tmp/cap_shown.png");
            expected.save("/tmp/cap_expected.png");
        }
        QCOMPARE(shown, expected);
        // And there is text to compare: some of the caption's line is dark.
        int dark = 0;
        // Counts pixels darker than grey 100 inside the line, from x = 8 to the line's right edge
        // rounded down.
        for (int y = 0; y < qCeil(line.height()); ++y) {
            for (int x = 8; x < qFloor(line.right()); ++x) dark += qGray(shown.pixel(x, y)) < 100;
        }
        // More than 20 dark pixels, so two images that are both blank cannot pass as a match.
        QVERIFY(dark > 20);
    }

    void starPixels_data() {
        QTest::addColumn<Placements>("placements");
        QTest::addColumn<QPoint>("probe");
        QTest::addColumn<QColor>("expected");
        using nebulor::A, nebulor::B, nebulor::C, nebulor::D, nebulor::E;
        const QColor blue(0, 0, 255), red(255, 0, 0), yellow(255, 255, 0);
        const QColor orange(255, 128, 0), magenta(255, 0, 255);
        // A Level 1 star at (1500, 1500) twips has its centre at 1747.5 / 15 = 116.5 px.
        QTest::newRow("level 1 star at its centre")
            << Placements{{1, A, 1500, 1500, false}} << QPoint(116, 116) << blue;
        // A probe far from the star's only pixels, showing that the star paints nothing outside
        // itself.
        QTest::newRow("background away from the star")
            << Placements{{1, A, 1500, 1500, false}} << QPoint(300, 250) << kLightBackground;
        // A centre at y = 116.5 puts the probe 17.5 px away, just past the radius of 495 / 2 / 15
        // = 16.5 px.
        QTest::newRow("just outside the star's diameter")
            << Placements{{1, A, 1500, 1500, false}} << QPoint(116, 134) << kLightBackground;
        // 3000 / 15 = 200 and 1500 / 15 = 100, so the probe sits 8 px inside the star's box along
        // each axis.
        QTest::newRow("level 0 star in its class colour")
            << Placements{{0, B, 3000, 1500, false}} << QPoint(208, 108) << red;
        // The Level 0 star sits 122.5 twips further in than the Level 1 star, inside its disc, and
        // the probe must show the Level 1 colour.
        QTest::newRow("level 1 painted over level 0")
            << Placements{{1, C, 1500, 1500, false}, {0, B, 1622.5, 1622.5, false}}
            << QPoint(116, 116) << yellow;
        QTest::newRow("hidden level 0 star cuts no hole into level 1")
            << Placements{{1, E, 1500, 1500, false}, {0, A, 1622.5, 1622.5, true}}
            << QPoint(116, 116) << magenta;
        // A Left of -247.5 twips puts the centre at x = 0 and y = (3000 + 247.5) / 15 = 216.5, so
        // half the disc lies outside the frame.
        QTest::newRow("clipped at the left edge, visible half drawn")
            << Placements{{1, D, -247.5, 3000, false}} << QPoint(2, 216) << orange;
        // The centre falls at (6047.5 / 15, 4547.5 / 15), about (403.2, 303.2) px, outside the 400
        // x 300 frame; the probe 5.2 px in from it along each axis still lands on the disc.
        QTest::newRow("clipped at the bottom-right corner")
            << Placements{{1, D, 5800, 4300, false}} << QPoint(398, 298) << orange;
    }
    // Each row builds a fresh state, renders it over the light background and reads one pixel.
    void starPixels() {
        QFETCH(Placements, placements);
        QFETCH(QPoint, probe);
        QFETCH(QColor, expected);
        UniverseState state;
        Place(state, placements);
        QCOMPARE(Render(state, kLightBackground).pixelColor(probe), expected);
    }

    // Stars far outside the frame must be dropped before they are converted, so no
    // huge coordinate ever reaches the painter; one that straddles the edge is drawn.
    void farAwayStarsNeverReachThePainter() {
        UniverseState state;
        // Five stars sit at float values that are huge or FLT_MAX itself; the last has its centre
        // at (403.2, -3.5) px, so its 16.5 px radius reaches into the frame.
        Place(state, {{1, nebulor::A, 3e38F, 3e38F, false},
                      {1, nebulor::B, -3e38F, 1000, false},
                      {1, nebulor::C, 1000, FLT_MAX, false},
                      {1, nebulor::D, -FLT_MAX, -FLT_MAX, false},
                      {0, nebulor::E, 2e9F, -2e9F, false},
                      {1, nebulor::E, 5800, -300, false}});
        SceneCanvas canvas(state, kLightBackground);
        canvas.resize(kCanvasSize);
        canvas.setLogicalDpi(kDpi);
        EllipseRecorder recorder(kCanvasSize);
        canvas.render(&recorder);
        // Exactly one ellipse: the straddling star is drawn and no far-off star is handed to the
        // painter, even off-frame.
        QCOMPARE(recorder.ellipses().size(), 1);
        const QRectF drawn = recorder.ellipses().front();
        // The drawn rectangle must lie within 40 px of the 400 x 300 frame on every side.
        QVERIFY(QRectF(-40, -40, 480, 380).contains(drawn));
        // (5800 + 247.5) / 15 and (-300 + 247.5) / 15 give (403.17, -3.5) px, the exact
        // twips-to-pixels position of the star's centre.
        QCOMPARE(drawn.center(), QPointF((5800 + 247.5) / 15.0, (-300 + 247.5) / 15.0));
    }

    // The caption is black, and still has a light ground to stand on when the
    // palette's background is dark.
    void captionReadable_data() {
        QTest::addColumn<QColor>("background");
        QTest::newRow("light background") << kLightBackground;
        QTest::newRow("dark background") << kDarkBackground;
    }
    // Scans a 72 x 20 px box starting 8 px in at the top, where the caption is drawn, counting
    // pixels below grey 60 as text and above 150 as ground.
    void captionReadable() {
        QFETCH(QColor, background);
        const QImage image = Render(UniverseState{}, background);
        int dark = 0;
        int light = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 8; x < 80; ++x) {
                const int grey = qGray(image.pixel(x, y));
                dark += grey < 60 ? 1 : 0;
                light += grey > 150 ? 1 : 0;
            }
        }
        QVERIFY2(dark > 10, "no black caption text");
        QVERIFY2(light > 10, "no light ground behind the caption");
    }
};

// A full application rather than the guiless one, since the canvas is a widget.
QTEST_MAIN(SceneCanvasTest)
#include "scene_canvas_test.moc"
