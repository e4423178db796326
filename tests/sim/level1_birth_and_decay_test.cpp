#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "scripted_random.h"
#include "sim_test_state.h"
#include "universe_state.h"

namespace nebulor {
namespace {

using testing::Place;
using testing::ScriptedRandom;
using testing::SlotDraw;

struct Level0Star {
    int slot;
    float left, top;
};

struct Given {
    int starClass;
    std::int16_t decayFactor;
    std::int16_t startAtCentroid;
    std::vector<Level0Star> level0;
};

struct Then {
    float cgx, cgy;
    int born;
    float mass;
    float bornTop, bornLeft;
    std::set<int> hidden;  // Level 1 slots of the class hidden afterwards
};

struct BirthCase {
    const char* name;
    Given given;
    std::vector<double> draws;  // birth slot, placement draws, decay draws
    Then then;
};

// H 7710, W 11305. Only the case's class has Level 0 stars, so only it takes draws.
// Every Level 1 star of the class starts alive at (-1, -2) with mass 0.75, so a
// birth always lands on a live star and every decay that hits shows.
const BirthCase kCases[] = {
    {"SingleStarIsItsOwnCentroidWithMassOneAndDecayFactorLessOneDecays",
     {A, 3, kOn, {{3, 300.0F, 200.0F}}},
     {SlotDraw(4), SlotDraw(1), SlotDraw(2)},
     {300.0F, 200.0F, 4, 1.0F, 200.0F, 300.0F, {1, 2}}},
    {"SingleStarOfClassEMayLieLeftOfTheScene",
     {E, 3, kOn, {{9, -50.0F, 7000.0F}}},
     {SlotDraw(0), SlotDraw(5), SlotDraw(6)},
     {-50.0F, 7000.0F, 0, 1.0F, 7000.0F, -50.0F, {5, 6}}},
    // Both distances 300, below the bound 100 x 500: DistMin = DistMax.
    {"EqualDistancesGiveSpreadFactorOne",
     {A, 3, kOn, {{0, 100.0F, 100.0F}, {6, 300.0F, 500.0F}}},
     {SlotDraw(9), SlotDraw(3), SlotDraw(4)},
     {200.0F, 300.0F, 9, 0.5F, 300.0F, 200.0F, {3, 4}}},
    {"StarsSharingOnePointGiveSpreadFactorOne",
     {D, 3, kOn, {{1, 640.0F, 480.0F}, {2, 640.0F, 480.0F}, {8, 640.0F, 480.0F}}},
     {SlotDraw(2), SlotDraw(3), SlotDraw(4)},
     {640.0F, 480.0F, 2, 1.0F / 3.0F, 480.0F, 640.0F, {3, 4}}},
    // Centroid (0, 0): DistMin keeps its bound 0 below both distances of 200, so
    // SpreadFactor = (400 / 200) x (200 / 200) = 2; mass 1 / (2 x 2); one decay.
    {"ZeroDistMinBoundIsKeptBelowEveryDistance",
     {A, 3, kOn, {{4, -100.0F, -100.0F}, {5, 100.0F, 100.0F}}},
     {SlotDraw(7), SlotDraw(8)},
     {0.0F, 0.0F, 7, 0.25F, 0.0F, 0.0F, {8}}},
    // Centroid (0.5, 0.5): bound 100 below both distances of 201;
    // SpreadFactor = 2 x 101 / 201; class A's mass 1 / (SpreadFactor x 2).
    {"PositiveDistMinBoundIsKeptBelowEveryDistance",
     {A, 3, kOn, {{0, -100.0F, -100.0F}, {1, 101.0F, 101.0F}}},
     {SlotDraw(2), SlotDraw(9)},
     {0.5F, 0.5F, 2, 0.4975247383117676F, 0.5F, 0.5F, {9}}},
    {"ClassBMassIgnoresTheSpreadFactorButItsDecayCountDoesNot",
     {B, 3, kOn, {{0, -100.0F, -100.0F}, {1, 101.0F, 101.0F}}},
     {SlotDraw(2), SlotDraw(9)},
     {0.5F, 0.5F, 2, 0.5F, 0.5F, 0.5F, {9}}},
    // Distances 200, 100, 300 about (300, 100): SpreadFactor = 2 x 2/3 = 4/3.
    {"ClassAMassIsOneOverSpreadFactorTimesTally",
     {A, 3, kOn, {{2, 100.0F, 100.0F}, {3, 200.0F, 100.0F}, {4, 600.0F, 100.0F}}},
     {SlotDraw(0), SlotDraw(1)},
     {300.0F, 100.0F, 0, 0.25F, 100.0F, 300.0F, {1}}},
    {"ClassCMassIsOneOverTally",
     {C, 3, kOn, {{2, 100.0F, 100.0F}, {3, 200.0F, 100.0F}, {4, 600.0F, 100.0F}}},
     {SlotDraw(0), SlotDraw(1)},
     {300.0F, 100.0F, 0, 1.0F / 3.0F, 100.0F, 300.0F, {1}}},
    // The running sum is single precision: 2^24 + 1 + 1 stays 2^24, so the centroid
    // is 5592405.5 rather than 5592406, and the distances and decay count follow it.
    {"CentroidSumIsRoundedToSingleAtEveryStar",
     {A, 3, kOn, {{0, 16777216.0F, 0.0F}, {1, 1.0F, 0.0F}, {2, 1.0F, 0.0F}}},
     {SlotDraw(6), SlotDraw(7)},
     {5592405.5F, 0.0F, 6, 0.3333333134651184F, 0.0F, 5592405.5F, {7}}},
    // 2^25 + 0.5 rounds to 2^25, so the centroid is 2^24; the distances 2^24 and
    // 2^24 - 0.5 become equal once each is stored in single precision.
    {"DistanceIsRoundedToSingle",
     {A, 3, kOn, {{0, 33554432.0F, 0.0F}, {1, 0.5F, 0.0F}}},
     {SlotDraw(3), SlotDraw(4), SlotDraw(5)},
     {16777216.0F, 0.0F, 3, 0.5F, 0.0F, 16777216.0F, {4, 5}}},
    {"DecayFactorTwoDecaysOnceAtSpreadFactorOne",
     {C, 2, kOn, {{5, 10.0F, 20.0F}}},
     {SlotDraw(5), SlotDraw(0)},
     {10.0F, 20.0F, 5, 1.0F, 20.0F, 10.0F, {0}}},
    {"DecayFactorMinusSpreadFactorBelowOneDecaysNothing",
     {A, 2, kOn, {{4, -100.0F, -100.0F}, {5, 100.0F, 100.0F}}},
     {SlotDraw(7)},
     {0.0F, 0.0F, 7, 0.25F, 0.0F, 0.0F, {}}},
    {"DecayFactorOneDecaysNothing",
     {B, 1, kOn, {{5, 10.0F, 20.0F}}},
     {SlotDraw(3)},
     {10.0F, 20.0F, 3, 1.0F, 20.0F, 10.0F, {}}},
    {"DecayFactorZeroDecaysNothing",
     {B, 0, kOn, {{5, 10.0F, 20.0F}}},
     {SlotDraw(3)},
     {10.0F, 20.0F, 3, 1.0F, 20.0F, 10.0F, {}}},
    {"MostNegativeDecayFactorDecaysNothing",
     {D, -32768, kOn, {{5, 10.0F, 20.0F}}},
     {SlotDraw(3)},
     {10.0F, 20.0F, 3, 1.0F, 20.0F, 10.0F, {}}},
    {"DecayMayHitTheNewbornAndTheSameSlotTwice",
     {E, 4, kOn, {{5, 10.0F, 20.0F}}},
     {SlotDraw(5), SlotDraw(5, 0.1), SlotDraw(8), SlotDraw(8, 0.9)},
     {10.0F, 20.0F, 5, 1.0F, 20.0F, 10.0F, {5, 8}}},
    // Placed at random: Top = u1 x H, then Left = u2 x W, inside the unmagnified scene.
    {"RandomPlacementTakesTopThenLeftBeforeTheDecays",
     {B, 3, kOff, {{0, 10.0F, 20.0F}}},
     {SlotDraw(7), 0.5, 0.25, SlotDraw(1), SlotDraw(2)},
     {10.0F, 20.0F, 7, 1.0F, 3855.0F, 2826.25F, {1, 2}}},
    {"RandomPlacementNearTheFarCorner",
     {A, 1, kOff, {{0, 10.0F, 20.0F}}},
     {SlotDraw(7), 0.999, 0.001},
     {10.0F, 20.0F, 7, 1.0F, 7702.2900390625F, 11.305000305175781F, {}}},
    {"OnlyMinusOneCountsAsOnForPlacementAtTheCentroid",
     {C, 1, 1, {{0, 10.0F, 20.0F}}},
     {SlotDraw(4), 0.5, 0.5},
     {10.0F, 20.0F, 4, 1.0F, 3855.0F, 5652.5F, {}}},
};

class Level1BirthAndDecayTest : public ::testing::TestWithParam<BirthCase> {};

TEST_P(Level1BirthAndDecayTest, BirthMassPlacementAndDecay) {
    const Given& given = GetParam().given;
    const Then& then = GetParam().then;
    UniverseState s;
    s.H = 7710.0F;
    s.W = 11305.0F;
    s.Magnification = 1.25F;
    s.L1_DecayFactor = given.decayFactor;
    s.L1_Start_At_L0_CM = given.startAtCentroid;
    const int c = given.starClass;
    for (const Level0Star& star : given.level0)
        Place(s.shpStar0[c][star.slot], star.top, star.left);
    s.Stars0[c] = static_cast<float>(given.level0.size());
    for (int i = 0; i < kStarsPerClass; ++i) {
        Place(s.shpStar1[c][i], -1.0F, -2.0F);
        s.Mass1[c][i] = 0.75F;
    }
    {
        ScriptedRandom random(GetParam().draws);
        Level1BirthAndDecay(s, random);
    }

    EXPECT_EQ(s.CGX0[c], then.cgx);
    EXPECT_EQ(s.CGY0[c], then.cgy);
    for (int i = 0; i < kStarsPerClass; ++i) {
        SCOPED_TRACE(i);
        const Star& star = s.shpStar1[c][i];
        EXPECT_EQ(star.Visible, then.hidden.count(i) == 0);
        if (i == then.born) {
            EXPECT_EQ(s.Mass1[c][i], then.mass);
            EXPECT_EQ(star.Top, then.bornTop);
            EXPECT_EQ(star.Left, then.bornLeft);
        } else {
            EXPECT_EQ(s.Mass1[c][i], 0.75F);
            EXPECT_EQ(star.Top, -1.0F);
            EXPECT_EQ(star.Left, -2.0F);
        }
    }
    // The classes without Level 0 stars were left alone.
    for (int other = 0; other < kClassCount; ++other) {
        if (other == c) continue;
        EXPECT_EQ(s.CGX0[other], 0.0F);
        EXPECT_EQ(testing::VisibleCount(s.shpStar1[other]), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Level1BirthAndDecayTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A birth into a hidden slot brings it alive; classes are handled A to E, and one
// without Level 0 stars has no birth and takes no draw.
TEST(Level1BirthAndDecay, BirthRevivesAHiddenSlotAndSkipsClassesWithoutLevel0Stars) {
    UniverseState s;
    s.H = 7710.0F;
    s.W = 11305.0F;
    s.L1_Start_At_L0_CM = kOn;
    s.L1_DecayFactor = 1;
    Place(s.shpStar0[B][0], 40.0F, 30.0F);
    Place(s.shpStar0[D][0], 60.0F, 50.0F);
    s.Stars0[B] = 1.0F;
    s.Stars0[D] = 1.0F;
    {
        ScriptedRandom random({SlotDraw(3), SlotDraw(8)});  // B's birth, then D's
        Level1BirthAndDecay(s, random);
    }
    EXPECT_TRUE(s.shpStar1[B][3].Visible);
    EXPECT_EQ(s.shpStar1[B][3].Top, 40.0F);
    EXPECT_EQ(s.shpStar1[B][3].Left, 30.0F);
    EXPECT_TRUE(s.shpStar1[D][8].Visible);
    EXPECT_EQ(s.shpStar1[D][8].Top, 60.0F);
    EXPECT_EQ(s.shpStar1[D][8].Left, 50.0F);
    EXPECT_EQ(s.Mass1[D][8], 1.0F);
    for (int c : {A, C, E}) EXPECT_EQ(testing::VisibleCount(s.shpStar1[c]), 0);
}

}  // namespace
}  // namespace nebulor
