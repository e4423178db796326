/*
 * Checks the universe state the simulation starts from and three helpers around it. StartUpState
 * builds the whole state for a screen size in twips. ComputeSceneExtent derives H and W from that
 * size and one reference star. PrepareStars hides every star and restarts Level 1 from the middle
 * of H and W. toSingle narrows a double to a float. Each test builds its own state, so the tests
 * share nothing.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "sim_test_state.h"
#include "universe_state.h"

namespace nebulor {
namespace {

using testing::kBackground;
using testing::StartUpState;

TEST(StartUp, TwelveByNineThousandTwipScreenGivesTheDocumentedState) {
    // 8205 by 11800 twips, less the 495-twip reference star on each side, gives H = 7710 and W =
    // 11305.
    const UniverseState s = StartUpState(8205.0, 11800.0);

    EXPECT_EQ(s.H, 7710.0F);
    EXPECT_EQ(s.W, 11305.0F);

    EXPECT_EQ(s.Magnification, 1.25F);
    EXPECT_EQ(s.Attract, 0.1F);
    EXPECT_EQ(s.Rotate, 0.1F);
    EXPECT_EQ(s.L1_Start_At_L0_CM, -1);
    EXPECT_EQ(s.L0_Hidden, -1);
    EXPECT_EQ(s.L0_to_L1_Dynamics, -1);
    EXPECT_EQ(s.L1_DecayFactor, 3);

    // The expected colour of each class, in class order: ClassColour must return it, and each
    // class's Level 1 stars are filled and bordered with it.
    const Rgb classColours[kClassCount] = {
        {0, 0, 255}, {255, 0, 0}, {255, 255, 0}, {255, 128, 0}, {255, 0, 255}};
    for (int c = 0; c < kClassCount; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(ClassColour(c), classColours[c]);
        EXPECT_EQ(s.Pwr0[c], 0.01F);
        EXPECT_EQ(s.Stars0[c], 0.0F);
        EXPECT_EQ(s.CGX0[c], 0.0F);
        EXPECT_EQ(s.CGY0[c], 0.0F);
        for (int i = 0; i < kStarsPerClass; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(s.Mass1[c][i], 0.0F);

            // Level 0 stars start hidden at 250 twips, drawn in the background colour.
            const Star& l0 = s.shpStar0[c][i];
            EXPECT_FALSE(l0.Visible);
            EXPECT_EQ(l0.Height, 250.0F);
            EXPECT_EQ(l0.Width, 250.0F);
            EXPECT_EQ(l0.FillColor, kBackground);
            EXPECT_EQ(l0.BorderColor, kBackground);

            // Every Level 1 star shares one start point: H/2 - 495, W/2 - 495.
            const Star& l1 = s.shpStar1[c][i];
            EXPECT_FALSE(l1.Visible);
            EXPECT_EQ(l1.Height, 495.0F);
            EXPECT_EQ(l1.Width, 495.0F);
            // With H = 7710 and W = 11305: 3855 - 495 = 3360 and 5652.5 - 495 = 5157.5.
            EXPECT_EQ(l1.Top, 3360.0F);
            EXPECT_EQ(l1.Left, 5157.5F);
            EXPECT_EQ(l1.FillColor, classColours[c]);
            EXPECT_EQ(l1.BorderColor, classColours[c]);
        }
    }
}

// At start-up the reference star still has its designed 495 twips; once the stars
// are prepared it has 250, so a later recomputation for the same frame gives 245 more.
TEST(StartUp, SceneExtentSubtractsTheCurrentSizeOfTheFirstClassAStar) {
    UniverseState s = StartUpState(8205.0, 11800.0);
    ComputeSceneExtent(s, 8205.0, 11800.0);
    // 8205 - 250 = 7955 and 11800 - 250 = 11550.
    EXPECT_EQ(s.H, 7955.0F);
    EXPECT_EQ(s.W, 11550.0F);

    // Only shpStar0[A][0] counts.
    s.shpStar0[A][0].Height = 100.0F;
    s.shpStar0[A][0].Width = 40.0F;
    s.shpStar0[B][0].Height = 1000.0F;
    ComputeSceneExtent(s, 8205.0, 11800.0);
    // H takes off the reference star's Height and W its Width: 8205 - 100 = 8105 and 11800 - 40 =
    // 11760. The 1000-twip class B star changes nothing.
    EXPECT_EQ(s.H, 8105.0F);
    EXPECT_EQ(s.W, 11760.0F);
}

TEST(StartUp, PreparingStarsHidesEveryStarAndRestartsLevel1FromOnePoint) {
    UniverseState s = StartUpState(8205.0, 11800.0);
    for (int c = 0; c < kClassCount; ++c) {
        for (int i = 0; i < kStarsPerClass; ++i) {
            // Every star is made visible and moved first, so the test can tell what PrepareStars
            // resets from what it keeps.
            s.shpStar0[c][i] = Star{true, 1.0F, 2.0F, 3.0F, 4.0F, kBackground, kBackground};
            s.shpStar1[c][i].Visible = true;
            s.shpStar1[c][i].Top = -7.0F;
            s.shpStar1[c][i].Width = 9.0F;
        }
    }
    // An odd H and a tiny W make the halving visible: 1001 / 2 = 500.5 gives Top 5.5, and 3 / 2 =
    // 1.5 puts Level 1 left of zero at -493.5.
    s.H = 1001.0F;
    s.W = 3.0F;
    PrepareStars(s);
    for (int c = 0; c < kClassCount; ++c) {
        for (int i = 0; i < kStarsPerClass; ++i) {
            EXPECT_FALSE(s.shpStar0[c][i].Visible);
            EXPECT_EQ(s.shpStar0[c][i].Width, 250.0F);
            EXPECT_EQ(s.shpStar0[c][i].Height, 250.0F);
            // A hidden Level 0 star keeps its position.
            EXPECT_EQ(s.shpStar0[c][i].Top, 1.0F);
            EXPECT_EQ(s.shpStar0[c][i].Left, 2.0F);
            EXPECT_FALSE(s.shpStar1[c][i].Visible);
            EXPECT_EQ(s.shpStar1[c][i].Width, 495.0F);
            EXPECT_EQ(s.shpStar1[c][i].Top, 500.5F - 495.0F);
            EXPECT_EQ(s.shpStar1[c][i].Left, 1.5F - 495.0F);
        }
    }
}

// Values beyond the float range, infinities included, come back as FLT_MAX with their sign rather
// than as infinity. 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218, and
// rounding picks the one whose last bit is even.
TEST(ToSingle, RoundsToNearestAndSaturatesInsteadOfOverflowing) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        float expected;
    } const cases[] = {
        {0.1, 0.1F},
        {-2.5, -2.5F},
        {16777217.0, 16777216.0F},  // tie, to even
        {16777219.0, 16777220.0F},  // tie, to even
        {static_cast<double>(FLT_MAX), FLT_MAX},
        {1e39, FLT_MAX},
        {-1e39, -FLT_MAX},
        {1e300, FLT_MAX},
        {inf, FLT_MAX},
        {-inf, -FLT_MAX},
    };
    for (const Case& c : cases) {
        // All cases share one EXPECT, so the trace names the input that failed.
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toSingle(c.value), c.expected);
    }
}

}  // namespace
}  // namespace nebulor
