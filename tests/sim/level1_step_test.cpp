#include <gtest/gtest.h>

#include <array>
#include <cfloat>

#include "sim_test_state.h"
#include "universe_state.h"

namespace nebulor {
namespace {

using Ring = std::array<float, kClassCount>;  // one coordinate of A..E

struct RingPositions {
    Ring left, top;
};

struct StepCase {
    const char* name;
    struct {
        float attract, rotate;
    } factors;
    RingPositions before, after;
};

const StepCase kCases[] = {
    {"NothingMovesWithoutAttractionOrRotation",
     {0, 0},
     {{0, 100, -60, 30, 300}, {0, 40, 200, -80, 10}},
     {{0, 100, -60, 30, 300}, {0, 40, 200, -80, 10}}},
    {"SharedPointDoesNotMove",
     {0.5F, 0.25F},
     {{7, 7, 7, 7, 7}, {-3, -3, -3, -3, -3}},
     {{7, 7, 7, 7, 7}, {-3, -3, -3, -3, -3}}},
    // A takes B's place, ..., D takes E's, and E takes A's new place (B's old one).
    {"FullAttractionShiftsTheRingByOnePlace",
     {1, 0},
     {{1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}},
     {{2, 3, 4, 5, 2}, {20, 30, 40, 50, 20}}},
    // E is pulled towards the place A received earlier in the same step.
    {"HalfAttractionSeesEarlierUpdates",
     {0.5F, 0},
     {{0, 100, 0, 0, 0}, {5, 5, 5, 5, 5}},
     {{50, 50, 0, 0, 25}, {5, 5, 5, 5, 5}}},
    {"NegativeAttractionPushesApart",
     {-1, 0},
     {{0, 100, 0, 0, 0}, {0, 0, 0, 0, 0}},
     {{-100, 200, 0, 0, 100}, {0, 0, 0, 0, 0}}},
    // B 400 straight below A: A goes right by 0.5 x 400, then up (Top falls) by
    // 0.5 x 0.5 x 400, as the new Top reads the Left just written.
    {"RotationIsAShearInTwoStrokes",
     {0, 0.5F},
     {{1000, 1000, 0, 0, 0}, {1000, 1400, 0, 0, 0}},
     {{1200, 300, 0, 0, 450}, {900, 1250, 0, 0, 375}}},
    // Attraction A..E, then rotation A..E, each reading what is stored by then;
    // E's rotation reads A after both of A's updates.
    {"AttractionThenRotationInRingOrder",
     {0.5F, 0.25F},
     {{0, 100, -60, 30, 300}, {0, 40, 200, -80, 10}},
     {{75, 5, -38.75F, 177.5F, 172.8125F}, {6.25F, 115, 110.9375F, -35.625F, -9.453125F}}},
    // (4097 - 189) x 0.1F + 189, rounded once: stepwise single precision would
    // give 579.800048828125.
    {"EvaluatedInDoubleAndRoundedOnce",
     {0.1F, 0},
     {{189, 4097, 4097, 4097, 4097}, {0, 0, 0, 0, 0}},
     {{579.7999877929688F, 4097, 4097, 4097, 3745.280029296875F}, {0, 0, 0, 0, 0}}},
    {"HugeResultsSaturateAtTheLargestFloat",
     {FLT_MAX, 0},
     {{0, 1e30F, 0, 0, 0}, {0, 0, 0, 0, 0}},
     {{FLT_MAX, -FLT_MAX, 0, 0, FLT_MAX}, {0, 0, 0, 0, 0}}},
};

// Each case runs on every ring index with three visibility patterns: the step
// moves hidden stars as well. The other rings each share one point and stay put.
class Level1StepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(Level1StepTest, AttractsThenRotatesAboutTheRingPartner) {
    const StepCase& tc = GetParam();
    for (int pattern = 0; pattern < 3; ++pattern) {
        for (int ring = 0; ring < kStarsPerClass; ++ring) {
            SCOPED_TRACE(::testing::Message() << "pattern " << pattern << " ring " << ring);
            UniverseState s;
            s.Attract = tc.factors.attract;
            s.Rotate = tc.factors.rotate;
            for (int c = 0; c < kClassCount; ++c) {
                for (int i = 0; i < kStarsPerClass; ++i) {
                    const bool visible = pattern == 0 || (pattern == 2 && (c + i) % 2 == 0);
                    Star& star = s.shpStar1[c][i];
                    star.Visible = visible;
                    star.Top = i == ring ? tc.before.top[c] : -10.0F * i;
                    star.Left = i == ring ? tc.before.left[c] : 10.0F * i;
                }
            }

            Level1Step(s);

            for (int c = 0; c < kClassCount; ++c) {
                for (int i = 0; i < kStarsPerClass; ++i) {
                    const Star& star = s.shpStar1[c][i];
                    EXPECT_EQ(star.Top, i == ring ? tc.after.top[c] : -10.0F * i) << c << "," << i;
                    EXPECT_EQ(star.Left, i == ring ? tc.after.left[c] : 10.0F * i) << c << "," << i;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Level1StepTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nebulor
