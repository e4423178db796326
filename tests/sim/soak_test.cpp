// Many ticks and steps under extreme settings: no stored value may become infinite
// or NaN, and the per-tick invariants must hold throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <utility>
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

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Values the dialog never writes, which the core must still take.
constexpr float kNonFinite[] = {kInf, -kInf, kNaN, 1.25F, 0.1F, 0.0F, -1.0F, FLT_MAX, 1e-45F};
constexpr double kNonFiniteFrames[] = {8205.0, 11800.0, 1e300, -1e300, kInf, -kInf, kNaN, 0.0};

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

// `extentSetDirectly` tells whether H and W now hold values set here rather than
// computed by the core, which alone must keep them finite.
void RandomiseNonFiniteSettings(UniverseState& s, std::mt19937_64& engine,
                                bool& extentSetDirectly) {
    RandomiseSettings(s, engine);
    s.Magnification = Pick(engine, kNonFinite);
    for (float& power : s.Pwr0) power = Pick(engine, kNonFinite);
    s.Attract = Pick(engine, kNonFinite);
    s.Rotate = Pick(engine, kNonFinite);
    if (engine() % 4 == 0) {
        const double height = Pick(engine, kNonFiniteFrames);
        const double width = Pick(engine, kNonFiniteFrames);
        ComputeSceneExtent(s, height, width);
        // A size that is not a number leaves its extent as it was.
        if (!std::isnan(height) && !std::isnan(width)) extentSetDirectly = false;
    } else if (engine() % 4 == 0) {
        s.H = Pick(engine, kNonFinite);  // set directly, as no caller of the core does
        s.W = Pick(engine, kNonFinite);
        extentSetDirectly = true;
    }
}

::testing::AssertionResult AllFinite(const UniverseState& s, bool extentToo = true) {
    std::vector<float> values;
    if (extentToo) values.insert(values.end(), {s.H, s.W});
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
            // A band with an edge that is not a number wraps nothing.
            for (const auto& [value, extent] : {std::pair<float, float>{star.Top, s.H},
                                                std::pair<float, float>{star.Left, s.W}}) {
                const float lower = Saturated((1.0 - m) * 0.5 * extent);
                const float upper = Saturated((1.0 + m) * 0.5 * extent);
                if (std::isnan(lower) || std::isnan(upper)) continue;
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

// A random source that breaks its promise now and then, with draws of 1, above 1,
// below 0, infinite or NaN: slot draws must still name a star.
class UnrulyRandom final : public RandomSource {
public:
    explicit UnrulyRandom(std::uint64_t seed) : engine_(seed) {}
    void Reseed() override {}
    double Next() override {
        static constexpr double kBad[] = {1.0,
                                          1.5,
                                          -0.5,
                                          1e300,
                                          -1e300,
                                          std::numeric_limits<double>::infinity(),
                                          std::numeric_limits<double>::quiet_NaN()};
        const std::uint64_t bits = engine_();
        if (bits % 16 == 0) return kBad[(bits >> 4U) % std::size(kBad)];
        return static_cast<double>(bits >> 11U) * 0x1.0p-53;
    }

private:
    std::mt19937_64 engine_;
};

// Infinite and NaN settings, extents and draws: every conversion stays defined (the
// sanitizers stop the test at the first one that is not), nothing stored becomes
// infinite or NaN, and the tallies, masses and bands still hold.
TEST(Soak, NonFiniteSettingsAndDrawsKeepEveryValueFiniteAndEveryTickConsistent) {
    std::mt19937_64 settings(0x5eed'0005ULL);
    UnrulyRandom random(0x5eed'0006ULL);
    UniverseState s = testing::StartUpState();
    bool extentSetDirectly = false;
    for (int tick = 0; tick < 20000; ++tick) {
        if (tick % 20 == 0) RandomiseNonFiniteSettings(s, settings, extentSetDirectly);
        if (tick % 500 == 0) PrepareStars(s);
        BaseTick(s, random);
        ASSERT_TRUE(TickInvariants(s)) << "after base tick " << tick;
        ASSERT_TRUE(AllFinite(s, !extentSetDirectly)) << "after base tick " << tick;
        for (int step = static_cast<int>(settings() % 3); step > 0; --step) {
            Level1Step(s);
            ASSERT_TRUE(AllFinite(s, !extentSetDirectly)) << "in tick " << tick;
        }
    }
}

// What each non-finite setting gives, exactly.
TEST(Soak, NonFiniteSettingsGiveTheirDefinedResults) {
    // A NaN factor moves nothing; an infinite one sends a coordinate to the largest
    // float on its partner's side (the other side for minus infinity), and leaves
    // one already on its partner's coordinate where it is. B's partner C lies left.
    struct StepCase {
        const char* name;
        float attract, rotate;
        float aLeft, aTop, bLeft;
    } const steps[] = {
        {"NaN factors move nothing", kNaN, kNaN, 100, 200, 300},
        {"infinite attraction towards the partner", kInf, 0, FLT_MAX, 200, -FLT_MAX},
        {"negative infinite attraction away from it", -kInf, 0, -FLT_MAX, 200, FLT_MAX},
    };
    for (const StepCase& tc : steps) {
        SCOPED_TRACE(tc.name);
        UniverseState s;
        for (int c = 0; c < kClassCount; ++c) testing::Place(s.shpStar1[c][0], 200, 100);
        s.shpStar1[B][0].Left = 300;  // only B lies apart, to A's right
        s.Attract = tc.attract;
        s.Rotate = tc.rotate;
        Level1Step(s);
        EXPECT_EQ(s.shpStar1[A][0].Left, tc.aLeft);
        EXPECT_EQ(s.shpStar1[A][0].Top, tc.aTop);
        EXPECT_EQ(s.shpStar1[B][0].Left, tc.bLeft);
    }

    // A NaN magnification places no Level 0 star: the spawned ones stay where they
    // were, still made visible and counted; and no drifting star is wrapped.
    {
        SeededRandom random(7);
        UniverseState s = testing::StartUpState();
        s.Magnification = kNaN;
        for (int c = 0; c < kClassCount; ++c) {
            for (Star& star : s.shpStar0[c]) testing::Place(star, 123, 456, false);
        }
        BaseTick(s, random);
        for (int c = 0; c < kClassCount; ++c) {
            EXPECT_GE(s.Stars0[c], 1.0F);
            for (const Star& star : s.shpStar0[c]) {
                EXPECT_EQ(star.Top, 123.0F);
                EXPECT_EQ(star.Left, 456.0F);
            }
        }
    }

    // An infinite power law leaves a newborn on its centroid (distance 0) and carries
    // every other star past it to the largest float, then wraps it to the lower edge.
    {
        SeededRandom random(8);
        UniverseState s = testing::StartUpState(8205.0, 11800.0);
        for (float& power : s.Pwr0) power = kInf;
        for (int c = 0; c < kClassCount; ++c) {
            for (Star& star : s.shpStar1[c]) testing::Place(star, -500, -700, true);
            for (float& mass : s.Mass1[c]) mass = 1.0F;
        }
        BaseTick(s, random);
        int drifted = 0;
        const float lowerTop = toSingle(-0.125 * s.H);
        const float lowerLeft = toSingle(-0.125 * s.W);
        for (int c = 0; c < kClassCount; ++c) {
            if (!(s.CGX0[c] > 0.0F && s.CGY0[c] > 0.0F)) continue;
            ++drifted;
            for (const Star& star : s.shpStar1[c]) {
                if (!star.Visible) continue;
                const bool onCentroid = star.Top == s.CGY0[c] && star.Left == s.CGX0[c];
                const bool onLowerEdges = star.Top == lowerTop && star.Left == lowerLeft;
                EXPECT_TRUE(onCentroid || onLowerEdges) << star.Top << ", " << star.Left;
            }
        }
        EXPECT_GT(drifted, 0);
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
