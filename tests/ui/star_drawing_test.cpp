// Every star the canvas paints, by a full repaint or by a partial one, against a
// drawing that knows nothing of how the canvas clips: on a fresh image of the
// background, each star drawn whole as one antialiased QPainter ellipse, 250 twips
// across for Level 0 and 495 for Level 1, outlined and filled in its class colour.
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QtTest>
#include <vector>

#include "main_window/scene_canvas.h"
#include "paint_recorder.h"

using nebulor::SceneCanvas;
using nebulor::UniverseState;

namespace {

const QSize kCanvasSize(640, 480);

// Positions in twips, as the model keeps them: in single precision.
struct Drawn {
    int level;
    int starClass;
    float left;
    float top;
};
using Scene = std::vector<Drawn>;

double Diameter(int level) {
    return level == 0 ? 250.0 : 495.0;
}

QColor ClassColour(int starClass) {
    static const QColor kColours[] = {
        {0, 0, 255}, {255, 0, 0}, {255, 255, 0}, {255, 128, 0}, {255, 0, 255}};
    return kColours[starClass];
}

// Apart from each other and clear of the frame's border, at fractions of a twip
// that fall between pixels at every DPI below.
const Scene kStars = {{0, nebulor::A, 1003.3F, 1207.7F},  {0, nebulor::D, 2511.9F, 1400.25F},
                      {0, nebulor::E, 3707.45F, 611.6F},  {1, nebulor::B, 1800.6F, 2300.45F},
                      {1, nebulor::C, 3311.1F, 2190.8F},  {1, nebulor::E, 620.37F, 2850.9F},
                      {1, nebulor::A, 4400.55F, 3105.15F}};

Scene Shifted(Scene scene, float by) {
    for (Drawn& d : scene) {
        d.left += by;
        d.top += by / 2.0F;
    }
    return scene;
}

void Place(UniverseState& state, const Scene& scene) {
    int next[2][nebulor::kClassCount]{};
    for (const Drawn& d : scene) {
        auto& stars = d.level == 0 ? state.shpStar0 : state.shpStar1;
        nebulor::Star& star = stars[d.starClass][next[d.level][d.starClass]++];
        star.Visible = true;
        star.Left = d.left;
        star.Top = d.top;
        star.Width = star.Height = static_cast<float>(Diameter(d.level));
    }
}

// A 1 px outline inside the star's square and the fill within it: the disc's
// edge is exactly the star's diameter. A disc filled with no outline would differ
// at the edge pixels by up to a third of the colour's range, where the outline's
// and the fill's antialiasing overlap; a tolerance that wide would also pass an
// edge clipped by a pixel. Drawn alike, every pixel must match exactly.
QImage Expected(const Scene& scene, double dpi, const QColor& background) {
    QImage image(kCanvasSize, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double pixelsPerTwip = dpi / 1440.0;
    for (int level : {0, 1}) {
        for (const Drawn& d : scene) {
            if (d.level != level) continue;
            const double across = Diameter(d.level) * pixelsPerTwip;
            const QRectF square(d.left * pixelsPerTwip, d.top * pixelsPerTwip, across, across);
            painter.setPen(QPen(ClassColour(d.starClass), 1.0));
            painter.setBrush(ClassColour(d.starClass));
            painter.drawEllipse(square.adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }
    return image;
}

// Empty when every pixel inside the frame's border matches.
QString Mismatch(const QImage& shown, const QImage& expected) {
    int differing = 0;
    QPoint first;
    for (int y = 1; y < kCanvasSize.height() - 1; ++y) {
        for (int x = 1; x < kCanvasSize.width() - 1; ++x) {
            if (shown.pixel(x, y) == expected.pixel(x, y)) continue;
            if (differing++ == 0) first = QPoint(x, y);
        }
    }
    if (differing == 0) return QString();
    return QStringLiteral("%1 pixels differ, the first at (%2, %3): %4 shown, %5 expected")
        .arg(differing)
        .arg(first.x())
        .arg(first.y())
        .arg(shown.pixelColor(first).name(), expected.pixelColor(first).name());
}

}  // namespace

class StarDrawingTest : public QObject {
    Q_OBJECT

    static void Rows() {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QColor>("background");
        const QColor light(200, 200, 200);
        const QColor dark(30, 30, 60);
        QTest::newRow("72 dpi") << 72.0 << dark;
        QTest::newRow("96 dpi") << 96.0 << light;
        QTest::newRow("120 dpi") << 120.0 << dark;
        QTest::newRow("144 dpi") << 144.0 << light;
        QTest::newRow("168 dpi") << 168.0 << dark;
    }

private slots:
    void fullRepaint_data() { Rows(); }
    void fullRepaint() {
        QFETCH(double, dpi);
        QFETCH(QColor, background);
        UniverseState state;
        Place(state, kStars);
        SceneCanvas canvas(state, background);
        canvas.resize(kCanvasSize);
        canvas.setLogicalDpi(dpi);
        QImage shown(kCanvasSize, QImage::Format_RGB32);
        shown.fill(Qt::green);  // never a scene colour, so unpainted pixels show
        canvas.render(&shown);
        const QString mismatch = Mismatch(shown, Expected(kStars, dpi, background));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The stars move from elsewhere on screen to their places: the paints cover
    // only parts of the frame, yet the frame shows the old places cleared and every
    // star whole.
    void partialRepaint_data() { Rows(); }
    void partialRepaint() {
        QFETCH(double, dpi);
        QFETCH(QColor, background);
        UniverseState state;
        Place(state, Shifted(kStars, 377.7F));
        SceneCanvas canvas(state, background);
        canvas.resize(kCanvasSize);
        canvas.setLogicalDpi(dpi);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        const auto settled = [&] {
            return !canvas.pacer().isPending() && canvas.unpaintedChanges().isEmpty();
        };
        QTRY_VERIFY(settled());

        PaintRecorder recorder(&canvas);
        Place(state, kStars);
        canvas.sceneChanged();
        QTRY_VERIFY(!recorder.regions.isEmpty() && settled());
        QCoreApplication::processEvents();
        for (const QRegion& region : recorder.regions) {
            QVERIFY(!(QRegion(canvas.rect()) - region).isEmpty());
        }
        const QImage shown =
            canvas.screen()
                ->grabWindow(canvas.winId(), 0, 0, kCanvasSize.width(), kCanvasSize.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        const QString mismatch = Mismatch(shown, Expected(kStars, dpi, background));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
};

QTEST_MAIN(StarDrawingTest)
#include "star_drawing_test.moc"
