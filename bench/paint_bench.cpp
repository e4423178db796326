// One paint of the scene: a full-HD frame with every star of both levels on show,
// into an image, so the cost is the painting alone and not the display's.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "main_window/scene_canvas.h"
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
