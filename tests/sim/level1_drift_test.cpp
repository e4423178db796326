#include <gtest/gtest.h>

#include <cstdint>

#include "sim_test_state.h"
#include "universe_state.h"

namespace nebulor {
namespace {

using testing::Place;

struct Point {
    float top, left;
};

struct Given {
    float magnification;
    Point centroid;  // (CGY0, CGX0)
    struct {
        float mass, tally, power;
    } factor;
    Point extent = {8000, 12000};  // (H, W)
};

struct DriftCase {
    const char* name;
    Given given;
    Point from, to;
};

// H 8000, W 12000 unless a case gives its own; with Magnification 1.25 the bands
// are [-1000, 9000) for Top and [-1500, 13500) for Left.
const DriftCase kCases[] = {
    {"QuarterFactorMovesAQuarterOfTheWay",
     {1.25F, {3000, 4000}, {1, 1, 0.25F}},
     {1000, 2000},
     {1500, 2500}},
    {"FactorOneLandsOnTheCentroid",
     {1.25F, {3000, 4000}, {0.5F, 2, 1}},
     {1000, 2000},
     {3000, 4000}},
    {"FactorAboveOneCarriesPast", {1.25F, {3000, 4000}, {1, 4, 0.5F}}, {1000, 2000}, {5000, 6000}},
    {"NegativeFactorMovesAway", {1.25F, {3000, 4000}, {1, 1, -0.5F}}, {1000, 2000}, {0, 1000}},
    {"FactorZeroKeepsAPositionInsideTheBand",
     {1.25F, {3000, 4000}, {1, 1, 0}},
     {1000, 2000},
     {1000, 2000}},
    {"FactorZeroStillWrapsAPositionOutsideTheBand",
     {1.25F, {3000, 4000}, {1, 1, 0}},
     {9500, -1600},
     {-1000, 13500}},
    {"EqualToTheUpperEdgeGoesToTheLowerEdge",
     {1.25F, {3000, 4000}, {1, 1, 0}},
     {9000, 13500},
     {-1000, -1500}},
    {"EqualToTheLowerEdgeStays", {1.25F, {3000, 4000}, {1, 1, 0}}, {-1000, -1500}, {-1000, -1500}},
    {"DriftOntoTheUpperEdgeGoesToTheLowerEdge",
     {1.25F, {10000, 20000}, {1, 1, 0.5F}},
     {8000, 7000},
     {-1000, -1500}},
    {"MagnificationOneBandIsTheScene", {1, {3000, 4000}, {1, 1, 0}}, {8000, -0.5F}, {0, 12000}},
    {"MagnificationOneKeepsTheLowerEdge", {1, {3000, 4000}, {1, 1, 0}}, {0, 11999}, {0, 11999}},
    {"MagnificationZeroSendsEveryStarToTheMiddle",
     {0, {3000, 4000}, {1, 1, 0.25F}},
     {1000, 20000},
     {4000, 6000}},
    // Band edges swapped: lower H (W), upper 0; >= 0 goes to the lower edge,
    // anything below 0 to the upper edge.
    {"NegativeMagnificationNonNegativeGoesToTheLowerEdge",
     {-1, {3000, 4000}, {1, 1, 0}},
     {1000, 0},
     {8000, 12000}},
    {"NegativeMagnificationNegativeGoesToTheUpperEdge",
     {-1, {3000, 4000}, {1, 1, 0}},
     {-1, -1000},
     {0, 0}},
    // (3000 - 777.25) x (1/3) x 3 x 0.98 + 777.25, rounded once: stepwise single
    // precision would give 2955.544921875.
    {"EvaluatedInDoubleAndRoundedOnce",
     {1.25F, {3000, 3000}, {1.0F / 3.0F, 3, 0.98F}},
     {777.25F, 777.25F},
     {2955.545166015625F, 2955.545166015625F}},
    // H 7710, W 11305: bands [-963.75, 8673.75) and [-1413.125, 12718.125). Floats
    // there lie 2^-10 apart, so each star sits one place below its upper edge. Three
    // quarters of the way to a centroid on the edge gives edge - 2^-12, which rounds
    // to the edge itself and so wraps to the lower edge; wrapping the unrounded value
    // would keep it and store the upper edge, outside the band.
    {"RoundingOntoTheUpperEdgeGoesToTheLowerEdge",
     {1.25F, {8673.75F, 12718.125F}, {1, 1, 0.75F}, {7710, 11305}},
     {8673.7490234375F, 12718.1240234375F},
     {-963.75F, -1413.125F}},
    // The mirror: from the lower edges, 2000 and 3000 twips from the centroid, a power
    // law of -2^-27 moves them out by 2000 x 2^-27 and 3000 x 2^-27 (1.5e-5, 2.2e-5),
    // less than half a place there (2^-15, 2^-14): they round back onto the lower
    // edges and stay, where the unrounded values would wrap to the upper edges.
    {"RoundingOntoTheLowerEdgeStays",
     {1.25F, {1036.25F, 1586.875F}, {1, 1, -0x1p-27F}, {7710, 11305}},
     {-963.75F, -1413.125F},
     {-963.75F, -1413.125F}},
    // A coordinate <= 0 holds the class in both coordinates, unwrapped.
    {"ZeroCentroidLeftHoldsTheClass",
     {1.25F, {3000, 0}, {1, 1, 0.5F}},
     {9500, -1600},
     {9500, -1600}},
    {"NegativeCentroidTopHoldsTheClass",
     {1.25F, {-1, 4000}, {1, 1, 0.5F}},
     {9500, -1600},
     {9500, -1600}},
};

// Each case runs on every class, for one visible star; every other Level 1 star is
// a sentinel outside the band: hidden in the case's class (hidden stars do not
// drift) and visible in the other classes (their centroids are 0).
class Level1DriftTest : public ::testing::TestWithParam<DriftCase> {};

TEST_P(Level1DriftTest, MovesTowardsTheCentroidAndWrapsAroundTheBand) {
    const DriftCase& tc = GetParam();
    for (int c = 0; c < kClassCount; ++c) {
        SCOPED_TRACE(c);
        const int slot = (3 * c + 1) % kStarsPerClass;
        UniverseState s;
        s.L0_to_L1_Dynamics = kOn;
        s.H = tc.given.extent.top;
        s.W = tc.given.extent.left;
        s.Magnification = tc.given.magnification;
        for (int k = 0; k < kClassCount; ++k) {
            for (int i = 0; i < kStarsPerClass; ++i) {
                Place(s.shpStar1[k][i], 20000.0F, -30000.0F, k != c);
                s.Mass1[k][i] = 1.0F;
            }
            s.Stars0[k] = 1.0F;
            s.Pwr0[k] = 1.0F;
        }
        s.CGX0[c] = tc.given.centroid.left;
        s.CGY0[c] = tc.given.centroid.top;
        s.Stars0[c] = tc.given.factor.tally;
        s.Pwr0[c] = tc.given.factor.power;
        s.Mass1[c][slot] = tc.given.factor.mass;
        Place(s.shpStar1[c][slot], tc.from.top, tc.from.left);

        Level1Drift(s);

        EXPECT_EQ(s.shpStar1[c][slot].Top, tc.to.top);
        EXPECT_EQ(s.shpStar1[c][slot].Left, tc.to.left);
        for (int k = 0; k < kClassCount; ++k) {
            for (int i = 0; i < kStarsPerClass; ++i) {
                if (k == c && i == slot) continue;
                EXPECT_EQ(s.shpStar1[k][i].Top, 20000.0F);
                EXPECT_EQ(s.shpStar1[k][i].Left, -30000.0F);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Level1DriftTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Level1Drift, DoesNothingUnlessTheSwitchIsMinusOne) {
    for (const std::int16_t dynamics : {kOff, std::int16_t{1}, std::int16_t{32767}}) {
        SCOPED_TRACE(dynamics);
        UniverseState s;
        s.L0_to_L1_Dynamics = dynamics;
        s.H = 8000.0F;
        s.W = 12000.0F;
        s.Magnification = 1.0F;
        for (int c = 0; c < kClassCount; ++c) {
            s.CGX0[c] = 4000.0F;
            s.CGY0[c] = 3000.0F;
            s.Stars0[c] = 1.0F;
            s.Pwr0[c] = 1.0F;
            for (int i = 0; i < kStarsPerClass; ++i) {
                Place(s.shpStar1[c][i], 20000.0F, 100.0F);
                s.Mass1[c][i] = 1.0F;
            }
        }
        Level1Drift(s);
        for (int c = 0; c < kClassCount; ++c) {
            for (const Star& star : s.shpStar1[c]) {
                EXPECT_EQ(star.Top, 20000.0F);
                EXPECT_EQ(star.Left, 100.0F);
            }
        }
    }
}

}  // namespace
}  // namespace nebulor
