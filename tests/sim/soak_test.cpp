// Many ticks and steps under extreme settings: no stored value may become infinite
// or NaN, and the per-tick invariants must hold throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "random_source.h"
#include "sim_test_state.h"
#include "universe_state.h"

namespace nebulor {
namespace {

// Deterministic stand-in for the clock-seeded generator.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    void Reseed() override {}
    double Next() override { return static_cast<double>(engine_() >> 11U) * 0x1.0p-53; }

private:
    std::mt19937_64 engine_;
};

template <typename T, std::size_t N>
T Pick(std::mt19937_64& engine, const T (&values)[N]) {
    return values[engine() % N];
}

constexpr float kFactors[] = {0.1F,    0.01F,    0.0F,    1.0F,     -1.0F, 0.5F,   2.0F,
                              9999.0F, -9999.0F, FLT_MAX, -FLT_MAX, 1e38F, -1e38F, 1e-38F,
                              1e-45F,  -1e-45F,  3.0F,    -0.25F,   1e20F, -1e20F};
constexpr float kMagnifications[] = {1.25F,    1.0F,    0.0F,     -1.0F,  0.5F,  9999.0F,
                                     -9999.0F, FLT_MAX, -FLT_MAX, 1e-30F, 1e30F, -1.25F};
constexpr std::int16_t kDecayFactors[] = {3, 1, 0, -1, 2, 10, 11, -32768, 4, 5};
constexpr std::int16_t kSwitches[] = {kOn, kOff, 1};
constexpr double kFrames[] = {8205.0, 11800.0, 495.0, 250.0, 0.0, 1e6, 3e38, -3e38, 12345.678};

void RandomiseSettings(UniverseState& s, std::mt19937_64& engine) {
    s.Magnification = Pick(engine, kMagnifications);
    for (float& power : s.Pwr0) power = Pick(engine, kFactors);
    s.Attract = Pick(engine, kFactors);
    s.Rotate = Pick(engine, kFactors);
    s.L1_DecayFactor = Pick(engine, kDecayFactors);
    s.L1_Start_At_L0_CM = Pick(engine, kSwitches);
    s.L0_to_L1_Dynamics = Pick(engine, kSwitches);
    s.L0_Hidden = Pick(engine, kSwitches);
    if (engine() % 8 == 0) ComputeSceneExtent(s, Pick(engine, kFrames), Pick(engine, kFrames));
}

::testing::AssertionResult AllFinite(const UniverseState& s) {
    std::vector<float> values = {s.H, s.W};
    for (int c = 0; c < kClassCount; ++c) {
        values.insert(values.end(), {s.Stars0[c], s.CGX0[c], s.CGY0[c]});
        for (int i = 0; i < kStarsPerClass; ++i) {
            values.insert(values.end(), {s.Mass1[c][i], s.shpStar0[c][i].Top, s.shpStar0[c][i].Left,
                                         s.shpStar1[c][i].Top, s.shpStar1[c][i].Left});
        }
    }
    for (std::size_t n = 0; n < values.size(); ++n) {
        if (!std::isfinite(values[n])) {
            return ::testing::AssertionFailure() << "value " << n << " is " << values[n];
        }
    }
    return ::testing::AssertionSuccess();
}

float Saturated(double value) {
    return static_cast<float>(
        std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// Checks what a base tick must leave behind: this tick's tallies (1..10, whole)
// with at most the one removal since; born masses positive; and every visible
// Level 1 star of a drifting class between its band's edges.
::testing::AssertionResult TickInvariants(const UniverseState& s) {
    for (int c = 0; c < kClassCount; ++c) {
        const float tally = s.Stars0[c];
        if (!(tally >= 1.0F && tally <= 10.0F && tally == std::floor(tally))) {
            return ::testing::AssertionFailure() << "class " << c << " tally " << tally;
        }
        const int alive = testing::VisibleCount(s.shpStar0[c]);
        if (alive != static_cast<int>(tally) && alive != static_cast<int>(tally) - 1) {
            return ::testing::AssertionFailure()
                   << "class " << c << " tally " << tally << " but " << alive << " alive";
        }
        const bool drifted = s.L0_to_L1_Dynamics == kOn && s.CGX0[c] > 0.0F && s.CGY0[c] > 0.0F;
        const double m = s.Magnification;
        for (int i = 0; i < kStarsPerClass; ++i) {
            const Star& star = s.shpStar1[c][i];
            if (!star.Visible) continue;
            const float mass = s.Mass1[c][i];
            // Class A: 1 / (SpreadFactor x tally) with SpreadFactor in (0, tally];
            // the others 1 / tally.
            bool massOk = c == A && mass >= 0.0099F;
            for (int n = 1; n <= kStarsPerClass; ++n) massOk = massOk || mass == 1.0F / n;
            if (!massOk) {
                return ::testing::AssertionFailure()
                       << "class " << c << " star " << i << " mass " << mass;
            }
            if (!drifted) continue;
            for (const auto& [value, extent] : {std::pair<float, float>{star.Top, s.H},
                                                std::pair<float, float>{star.Left, s.W}}) {
                const float lower = Saturated((1.0 - m) * 0.5 * extent);
                const float upper = Saturated((1.0 + m) * 0.5 * extent);
                if (value < std::min(lower, upper) || value > std::max(lower, upper)) {
                    return ::testing::AssertionFailure()
                           << "class " << c << " star " << i << " at " << value
                           << " outside the band " << lower << ".." << upper;
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(Soak, ExtremeSettingsKeepEveryValueFiniteAndEveryTickConsistent) {
    std::mt19937_64 settings(0x5eed'0001ULL);
    SeededRandom random(0x5eed'0002ULL);
    UniverseState s = testing::StartUpState();
    constexpr int kTicks = 30000;
    for (int tick = 0; tick < kTicks; ++tick) {
        if (tick % 50 == 0) RandomiseSettings(s, settings);
        BaseTick(s, random);
        ASSERT_TRUE(TickInvariants(s)) << "after base tick " << tick;
        ASSERT_TRUE(AllFinite(s)) << "after base tick " << tick;
        for (int step = static_cast<int>(settings() % 3); step > 0; --step) {
            Level1Step(s);
            ASSERT_TRUE(AllFinite(s)) << "after a Level 1 step in tick " << tick;
        }
    }
}

// The largest decay factor asks for tens of thousands of decay draws per class.
TEST(Soak, LargestDecayFactorEmptiesEveryClassAfterEachBirth) {
    std::mt19937_64 settings(0x5eed'0003ULL);
    SeededRandom random(0x5eed'0004ULL);
    UniverseState s = testing::StartUpState();
    for (int tick = 0; tick < 200; ++tick) {
        if (tick % 10 == 0) RandomiseSettings(s, settings);
        s.L1_DecayFactor = 32767;
        BaseTick(s, random);
        ASSERT_TRUE(TickInvariants(s));
        ASSERT_TRUE(AllFinite(s));
        // 32767 - SpreadFactor >= 32757 draws over ten slots leave none alive.
        for (int c = 0; c < kClassCount; ++c) EXPECT_EQ(testing::VisibleCount(s.shpStar1[c]), 0);
    }
}

}  // namespace
}  // namespace nebulor
