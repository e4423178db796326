#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "scripted_random.h"
#include "sim_test_state.h"
#include "universe_state.h"

namespace nebulor {
namespace {

using testing::ClassTickDraws;
using testing::kBackground;
using testing::Place;
using testing::ScriptedRandom;
using testing::SlotDraw;
using testing::StartUpState;
using testing::TickScript;
using testing::VisibleCount;

// Every draw of the tick is distinct, so the state afterwards shows which draw
// each phase took. With Magnification 1, H 6400 and W 12800 a draw k/64 places a
// Level 0 star at Top 100k, Left 200k, and a random newborn the same way.
TEST(BaseTick, TakesItsDrawsInPhaseAndClassOrderAndReseedsFirst) {
    UniverseState s = StartUpState();
    s.Magnification = 1.0F;
    s.H = 6400.0F;
    s.W = 12800.0F;
    s.L1_Start_At_L0_CM = kOff;
    s.L0_to_L1_Dynamics = kOff;
    s.L1_DecayFactor = 3;  // one Level 0 star per class: SpreadFactor 1, two decays
    for (int c = 0; c < kClassCount; ++c) {
        for (int i = 0; i < kStarsPerClass; ++i) {
            Place(s.shpStar1[c][i], -5.0F, -6.0F);
            s.Mass1[c][i] = 0.5F;
        }
    }

    const double k = 1.0 / 64.0;
    ScriptedRandom random({
        // Spawn: slot, Top, Left for A..E.
        0.01, 1 * k, 2 * k,   // A: slot 0 at (100, 400)
        0.12, 3 * k, 4 * k,   // B: slot 1 at (300, 800)
        0.23, 5 * k, 6 * k,   // C: slot 2 at (500, 1200)
        0.34, 7 * k, 8 * k,   // D: slot 3 at (700, 1600)
        0.45, 9 * k, 10 * k,  // E: slot 4 at (900, 2000)
        // Birth slot, Top, Left, two decays for A..E.
        0.51, 11 * k, 12 * k, 0.71, 0.82,  // A: born in 5 at (1100, 2400); 7, 8 decay
        0.62, 13 * k, 14 * k, 0.83, 0.94,  // B: born in 6 at (1300, 2800); 8, 9 decay
        0.73, 15 * k, 16 * k, 0.95, 0.06,  // C: born in 7 at (1500, 3200); 9, 0 decay
        0.84, 17 * k, 18 * k, 0.07, 0.86,  // D: born in 8 at (1700, 3600); 0 and the newborn
        0.96, 19 * k, 20 * k, 0.17, 0.18,  // E: born in 9 at (1900, 4000); 1 twice
        // Removal A..E.
        0.08,  // A: the star just spawned
        0.55,  // B: a hidden star
        0.29,  // C: the star just spawned
        0.99,  // D: a hidden star
        0.41,  // E: the star just spawned
    });
    BaseTick(s, random);

    EXPECT_EQ(random.ReseedPositions(), std::vector<std::size_t>{0});

    struct Expected {
        int spawned;
        float top, left;
        bool spawnedVisibleAtEnd;
        int born;
        float bornTop, bornLeft;
        std::set<int> hiddenLevel1;
    } const expected[kClassCount] = {
        {0, 100, 400, false, 5, 1100, 2400, {7, 8}},   // A
        {1, 300, 800, true, 6, 1300, 2800, {8, 9}},    // B
        {2, 500, 1200, false, 7, 1500, 3200, {9, 0}},  // C
        {3, 700, 1600, true, 8, 1700, 3600, {0, 8}},   // D
        {4, 900, 2000, false, 9, 1900, 4000, {1}},     // E
    };
    for (int c = 0; c < kClassCount; ++c) {
        SCOPED_TRACE(c);
        const Expected& e = expected[c];
        const Star& spawned = s.shpStar0[c][e.spawned];
        EXPECT_EQ(spawned.Top, e.top);
        EXPECT_EQ(spawned.Left, e.left);
        EXPECT_EQ(spawned.Visible, e.spawnedVisibleAtEnd);
        EXPECT_EQ(VisibleCount(s.shpStar0[c]), e.spawnedVisibleAtEnd ? 1 : 0);
        EXPECT_EQ(s.Stars0[c], 1.0F);
        EXPECT_EQ(s.CGY0[c], e.top);
        EXPECT_EQ(s.CGX0[c], e.left);

        for (int i = 0; i < kStarsPerClass; ++i) {
            SCOPED_TRACE(i);
            const Star& star = s.shpStar1[c][i];
            EXPECT_EQ(star.Visible, e.hiddenLevel1.count(i) == 0);
            if (i == e.born) {
                EXPECT_EQ(star.Top, e.bornTop);
                EXPECT_EQ(star.Left, e.bornLeft);
                EXPECT_EQ(s.Mass1[c][i], 1.0F);
            } else {
                EXPECT_EQ(star.Top, -5.0F);
                EXPECT_EQ(star.Left, -6.0F);
                EXPECT_EQ(s.Mass1[c][i], 0.5F);
            }
        }
    }
}

// One tick per case, the same spawn draws for every class: Top and Left of each
// spawned star must lie where the magnified band puts them.
TEST(BaseTick, SpawnPlacesLevel0StarsInTheMagnifiedBand) {
    struct Case {
        float magnification;
        double uTop, uLeft;
        float top, left;
    } const cases[] = {
        // 1.25 on H 7710, W 11305: [-963.75, 8673.75) and [-1413.125, 12718.125).
        {1.25F, 0.0, 0.0, -963.75F, -1413.125F},
        {1.25F, 0.5, 0.5, 3855.0F, 5652.5F},
        {1.25F, 0.999, 0.999, 8664.1123046875F, 12703.994140625F},
        // 1: exactly the scene, [0, 7710) and [0, 11305).
        {1.0F, 0.0, 0.0, 0.0F, 0.0F},
        {1.0F, 0.999, 0.999, 7702.2900390625F, 11293.6953125F},
        // Below 1 the band shrinks around the middle.
        {0.5F, 0.0, 0.0, 1927.5F, 2826.25F},
        {0.0F, 0.7, 0.3, 3855.0F, 5652.5F},
        // Negative: the band runs backwards from the far edge.
        {-1.0F, 0.25, 0.25, 5782.5F, 8478.75F},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.magnification);
        SCOPED_TRACE(tc.uTop);
        UniverseState s = StartUpState();
        s.Magnification = tc.magnification;
        s.L1_DecayFactor = 1;  // no decay draws
        std::array<ClassTickDraws, kClassCount> draws;
        for (int c = 0; c < kClassCount; ++c) {
            draws[c] = {SlotDraw(c), tc.uTop, tc.uLeft, SlotDraw(c), {}, {}, SlotDraw(9)};
        }
        ScriptedRandom random(TickScript(draws));
        BaseTick(s, random);
        for (int c = 0; c < kClassCount; ++c) {
            EXPECT_TRUE(s.shpStar0[c][c].Visible);
            EXPECT_EQ(s.shpStar0[c][c].Top, tc.top);
            EXPECT_EQ(s.shpStar0[c][c].Left, tc.left);
        }
    }
}

TEST(BaseTick, TalliesAndCentroidsCoverEveryLevel0StarAliveDuringTheTick) {
    UniverseState s = StartUpState();  // 1.25 on H 7710, W 11305
    s.L1_DecayFactor = 1;
    // A: two alive; the spawn picks one of them, which jumps and is not counted twice.
    Place(s.shpStar0[A][2], 10.0F, 20.0F);
    Place(s.shpStar0[A][7], 30.0F, 60.0F);
    // C: all ten alive, far from the scene; position does not matter to the tally.
    for (Star& star : s.shpStar0[C]) Place(star, 1000.0F, -2000.0F);
    // Stale centroids must not leak into this tick's.
    for (int c = 0; c < kClassCount; ++c) {
        s.CGX0[c] = 12345.0F;
        s.CGY0[c] = -12345.0F;
    }

    const std::array<ClassTickDraws, kClassCount> draws{{
        {SlotDraw(7), 0.5, 0.5, SlotDraw(0), {}, {}, SlotDraw(5)},  // A: removal misses
        {SlotDraw(3), 0.0, 0.0, SlotDraw(1), {}, {}, SlotDraw(3)},  // B: spawned, then removed
        {SlotDraw(0), 0.5, 0.5, SlotDraw(2), {}, {}, SlotDraw(9)},  // C
        {SlotDraw(1), 0.5, 0.5, SlotDraw(3), {}, {}, SlotDraw(1)},  // D: spawned, then removed
        {SlotDraw(1), 0.5, 0.5, SlotDraw(4), {}, {}, SlotDraw(8)},  // E: removal misses
    }};
    ScriptedRandom random(TickScript(draws));
    BaseTick(s, random);

    struct Expected {
        float tally;
        float cgx, cgy;
        int aliveAtEnd;
    } const expected[kClassCount] = {
        {2.0F, (20.0F + 5652.5F) / 2, (10.0F + 3855.0F) / 2, 2},
        {1.0F, -1413.125F, -963.75F, 0},  // counted, though never seen
        {10.0F, (5652.5F - 9 * 2000.0F) / 10, (3855.0F + 9 * 1000.0F) / 10, 9},
        {1.0F, 5652.5F, 3855.0F, 0},
        {1.0F, 5652.5F, 3855.0F, 1},
    };
    const int born[kClassCount] = {0, 1, 2, 3, 4};
    for (int c = 0; c < kClassCount; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(s.Stars0[c], expected[c].tally);
        EXPECT_EQ(s.CGX0[c], expected[c].cgx);
        EXPECT_EQ(s.CGY0[c], expected[c].cgy);
        EXPECT_EQ(VisibleCount(s.shpStar0[c]), expected[c].aliveAtEnd);
        // The newborn sits on the centroid and the drift cannot move it from there.
        const Star& newborn = s.shpStar1[c][born[c]];
        EXPECT_TRUE(newborn.Visible);
        EXPECT_EQ(newborn.Top, expected[c].cgy);
        EXPECT_EQ(newborn.Left, expected[c].cgx);
        EXPECT_EQ(VisibleCount(s.shpStar1[c]), 1);
        for (const Star& star : s.shpStar0[c]) EXPECT_EQ(star.FillColor, kBackground);
    }
    EXPECT_EQ(s.shpStar0[A][7].Top, 3855.0F);
    EXPECT_EQ(s.shpStar0[A][7].Left, 5652.5F);
    EXPECT_EQ(s.shpStar0[A][2].Top, 10.0F);
    // Hidden again at once, the removed star keeps where it was put.
    EXPECT_FALSE(s.shpStar0[B][3].Visible);
    EXPECT_EQ(s.shpStar0[B][3].Top, -963.75F);
    EXPECT_EQ(s.shpStar0[B][3].Left, -1413.125F);
}

// A Level 1 star of class C at (1000, 2000) with drift factor 0.5 x 1 x 0.5; the
// class's only Level 0 star lands at (3855, 5652.5). Only the switch value -1 drifts.
TEST(BaseTick, DriftRunsOnlyWhileLevel0ToLevel1DynamicsIsOn) {
    struct Case {
        std::int16_t dynamics;
        float top, left;
    } const cases[] = {
        {kOn, 1713.75F, 2913.125F},
        {kOff, 1000.0F, 2000.0F},
        {1, 1000.0F, 2000.0F},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.dynamics);
        UniverseState s = StartUpState();
        s.L0_to_L1_Dynamics = tc.dynamics;
        s.L1_DecayFactor = 1;
        s.Pwr0[C] = 0.5F;
        Place(s.shpStar1[C][4], 1000.0F, 2000.0F);
        s.Mass1[C][4] = 0.5F;
        std::array<ClassTickDraws, kClassCount> draws;
        for (int c = 0; c < kClassCount; ++c) {
            draws[c] = {SlotDraw(c), 0.5, 0.5, SlotDraw(6), {}, {}, SlotDraw(9)};
        }
        ScriptedRandom random(TickScript(draws));
        BaseTick(s, random);
        EXPECT_EQ(s.shpStar1[C][4].Top, tc.top);
        EXPECT_EQ(s.shpStar1[C][4].Left, tc.left);
        EXPECT_EQ(s.shpStar1[C][6].Top, 3855.0F);
        EXPECT_EQ(s.shpStar1[C][6].Left, 5652.5F);
    }
}

}  // namespace
}  // namespace nebulor
