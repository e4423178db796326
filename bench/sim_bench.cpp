// The simulation's two cycles beside their floors: what the same generator or the
// same bare arithmetic costs with nothing of the model around it.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "random_source.h"
#include "universe_state.h"

namespace nebulor {
namespace {

// The state right after start-up on a 1920x1080 screen at 96 DPI, then run in for a
// while so the tick works on a populated scene.
UniverseState RunInState(std::int16_t decayFactor) {
    UniverseState state;
    SetStartUpSettings(state);
    SetLevel0Colour(state, Rgb{212, 208, 200});
    ComputeSceneExtent(state, 16200.0 - 300.0 - 495.0, 28800.0 - 200.0);
    PrepareStars(state);
    SetStartUpFactors(state);
    state.L1_DecayFactor = decayFactor;
    ClockSeededRandom random;
    for (int n = 0; n < 1000; ++n) {
        BaseTick(state, random);
        Level1Step(state);
    }
    return state;
}

// Counts the draws of the wrapped source, to give the floor the same number.
class CountingRandom final : public RandomSource {
public:
    explicit CountingRandom(RandomSource& inner) : inner_(inner) {}
    void Reseed() override { inner_.Reseed(); }
    double Next() override {
        ++draws;
        return inner_.Next();
    }
    std::int64_t draws = 0;

private:
    RandomSource& inner_;
};

double MeanDrawsPerTick(std::int16_t decayFactor) {
    UniverseState state = RunInState(decayFactor);
    ClockSeededRandom generator;
    CountingRandom counter(generator);
    constexpr int kTicks = 2000;
    for (int n = 0; n < kTicks; ++n) BaseTick(state, counter);
    return static_cast<double>(counter.draws) / kTicks;
}

void BaseTickAt(benchmark::State& bench, std::int16_t decayFactor) {
    UniverseState state = RunInState(decayFactor);
    ClockSeededRandom random;
    for (auto _ : bench) {
        BaseTick(state, random);
        benchmark::ClobberMemory();
    }
}

void BM_BaseTick(benchmark::State& bench) {
    BaseTickAt(bench, 3);
}
BENCHMARK(BM_BaseTick);

// The floor of the base tick: one reseed and as many draws as the tick takes on average.
void BM_BaseTickFloor(benchmark::State& bench) {
    const auto draws = static_cast<int>(MeanDrawsPerTick(3) + 0.5);
    bench.counters["draws"] = draws;
    ClockSeededRandom random;
    RandomSource& source = random;  // called as the tick calls it
    for (auto _ : bench) {
        source.Reseed();
        double sum = 0.0;
        for (int n = 0; n < draws; ++n) sum += source.Next();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BaseTickFloor);

// The worst decay factor: every class takes over 32000 decay draws a tick.
void BM_BaseTickDecay32767(benchmark::State& bench) {
    BaseTickAt(bench, 32767);
}
BENCHMARK(BM_BaseTickDecay32767)->Unit(benchmark::kMicrosecond);

// Left alone, the step spirals hidden stars out to the float range's end within a
// few thousand firings, where the arithmetic is no longer the program's usual work.
// Both benchmarks therefore put the run-in positions back before every step.
struct RingPositions {
    float left[kClassCount][kStarsPerClass];
    float top[kClassCount][kStarsPerClass];
};

RingPositions PositionsOf(const UniverseState& state) {
    RingPositions positions{};
    for (int c = 0; c < kClassCount; ++c) {
        for (int i = 0; i < kStarsPerClass; ++i) {
            positions.left[c][i] = state.shpStar1[c][i].Left;
            positions.top[c][i] = state.shpStar1[c][i].Top;
        }
    }
    return positions;
}

void BM_Level1Step(benchmark::State& bench) {
    UniverseState state = RunInState(3);
    const RingPositions start = PositionsOf(state);
    for (auto _ : bench) {
        for (int c = 0; c < kClassCount; ++c) {
            for (int i = 0; i < kStarsPerClass; ++i) {
                state.shpStar1[c][i].Left = start.left[c][i];
                state.shpStar1[c][i].Top = start.top[c][i];
            }
        }
        Level1Step(state);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Level1Step);

// The floor of the Level 1 step: the same twenty updates per ring on 100 bare
// floats, without the star records or the saturating store.
void BM_Level1StepFloor(benchmark::State& bench) {
    const UniverseState state = RunInState(3);
    const RingPositions start = PositionsOf(state);
    const double attract = state.Attract;
    const double rotate = state.Rotate;
    RingPositions p{};
    for (auto _ : bench) {
        p = start;
        for (int i = 0; i < kStarsPerClass; ++i) {
            for (int c = 0; c < kClassCount; ++c) {
                const int n = (c + 1) % kClassCount;
                p.left[c][i] = static_cast<float>((double{p.left[n][i]} - p.left[c][i]) * attract +
                                                  p.left[c][i]);
                p.top[c][i] =
                    static_cast<float>((double{p.top[n][i]} - p.top[c][i]) * attract + p.top[c][i]);
            }
            for (int c = 0; c < kClassCount; ++c) {
                const int n = (c + 1) % kClassCount;
                p.left[c][i] =
                    static_cast<float>((double{p.top[n][i]} - p.top[c][i]) * rotate + p.left[c][i]);
                p.top[c][i] = static_cast<float>((double{p.left[n][i]} - p.left[c][i]) * rotate +
                                                 p.top[c][i]);
            }
        }
        benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Level1StepFloor);

}  // namespace
}  // namespace nebulor
