// One paint of the scene: a full-HD frame with every star of both levels on show,
// into an image, so the cost is the painting alone and not the display's.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QImage>

#include "main_window/scene_canvas.h"
#include "random_source.h"
#include "universe_state.h"

namespace nebulor {
namespace {

// Every star visible, spread over the frame in its class colour.
UniverseState AllStarsOnShow(double widthTwips, double heightTwips) {
    UniverseState state;
    for (int c = 0; c < kClassCount; ++c) {
        for (int i = 0; i < kStarsPerClass; ++i) {
            const double x = (c * kStarsPerClass + i) / 50.0;
            for (Star* star : {&state.shpStar0[c][i], &state.shpStar1[c][i]}) {
                star->Visible = true;
                star->Left = toSingle(x * widthTwips);
                star->Top = toSingle((1.0 - x) * heightTwips);
            }
            state.shpStar0[c][i].Width = kLevel0Diameter;
            state.shpStar0[c][i].Height = kLevel0Diameter;
        }
    }
    return state;
}

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    long paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

void BM_PaintFullHdFrame(benchmark::State& bench) {
    constexpr int kWidth = 1920;
    constexpr int kHeight = 1080;
    const UniverseState state = AllStarsOnShow(kWidth * 15.0, kHeight * 15.0);
    SceneCanvas canvas(state, QColor(212, 208, 200));
    canvas.setLogicalDpi(96.0);
    canvas.setCaption(QStringLiteral("The Universe"));
    canvas.resize(kWidth, kHeight);
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : bench) {
        canvas.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintFullHdFrame)->Unit(benchmark::kMicrosecond);

// What one tick and one step change at start-up settings on a full-HD screen, and
// the repaint of just that, on a shown canvas so the canvas keeps its own books:
// the state flips between two consecutive run-in states, one repaint per flip.
void BM_RepaintAfterTickAndStep(benchmark::State& bench) {
    constexpr int kWidth = 1920;
    constexpr int kHeight = 1080 - 60;
    const QColor background(212, 208, 200);
    UniverseState state;
    SetStartUpSettings(state);
    SetLevel0Colour(state, Rgb{212, 208, 200});
    ComputeSceneExtent(state, kHeight * 15.0, kWidth * 15.0);
    PrepareStars(state);
    SetStartUpFactors(state);
    ClockSeededRandom random;
    random.Seed(2026);
    for (int n = 0; n < 300; ++n) {
        BaseTick(state, random);
        Level1Step(state);
    }
    const UniverseState before = state;
    BaseTick(state, random);
    Level1Step(state);
    const UniverseState after = state;

    SceneCanvas canvas(state, background);
    canvas.setLogicalDpi(96.0);
    canvas.setCaption(QStringLiteral("The Universe"));
    canvas.resize(kWidth, kHeight);
    canvas.show();
    QCoreApplication::processEvents();
    canvas.repaint();
    PaintCounter counter(canvas);
    bool flip = false;
    for (auto _ : bench) {
        state = flip ? before : after;
        flip = !flip;
        canvas.repaint(canvas.unpaintedChanges());
    }
    // A repaint that did not happen would make this look cheap.
    bench.counters["paints per repaint"] =
        static_cast<double>(counter.paints) / static_cast<double>(bench.iterations());
}
BENCHMARK(BM_RepaintAfterTickAndStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nebulor

int main(int argc, char** argv) {
    // Painting needs a GUI application but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
