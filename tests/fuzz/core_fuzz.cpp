// The simulation core under any settings: input bytes become settings changes (any
// float bit pattern, any decay factor, switches, frame sizes and extents) between base
// ticks and Level 1 steps, with a random source fed from the bytes that may also break
// its promise. After every call each stored value is finite; after a base tick the
// tallies are whole numbers 1 to 10 (less the one removal), the masses of living
// Level 1 stars are valid and every drifted star lies inside its magnified band.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "fuzz_bytes.h"
#include "random_source.h"
#include "universe_state.h"

namespace {

using nebulor::A;
using nebulor::kClassCount;
using nebulor::kOn;
using nebulor::kStarsPerClass;
using nebulor::Star;
using nebulor::UniverseState;
using nebulor::fuzz::FuzzBytes;

// Draws from the back of the input: mostly in [0, 1), now and then a value a
// source should never give. Once the bytes run out every draw is 0.
class BytesRandom final : public nebulor::RandomSource {
public:
    explicit BytesRandom(FuzzBytes& bytes) : bytes_(bytes) {}
    void Reseed() override {}
    double Next() override {
        const auto bits = bytes_.Back<std::uint16_t>();
        static constexpr double kUnruly[] = {1.0, 1.5, -0.25,
                                             std::numeric_limits<double>::infinity(),
                                             std::numeric_limits<double>::quiet_NaN()};
        if (bits >= 0xFFF0U) return kUnruly[bits % std::size(kUnruly)];
        return bits / 65536.0;
    }

private:
    FuzzBytes& bytes_;
};

std::int16_t Switch(std::uint8_t byte) {
    static constexpr std::int16_t kValues[] = {kOn, nebulor::kOff, 1, 32767};
    return kValues[byte % std::size(kValues)];
}

void CheckFinite(float value, const char* what) {
    FUZZ_CHECK(std::isfinite(value), what);
}

// Whether H and W were last written by the core, which must keep them finite, or
// set directly to any value.
struct ExtentSource {
    bool heightFromCore = true;
    bool widthFromCore = true;
};

void CheckStored(const UniverseState& s, ExtentSource extent) {
    if (extent.heightFromCore) CheckFinite(s.H, "H not finite");
    if (extent.widthFromCore) CheckFinite(s.W, "W not finite");
    for (int c = 0; c < kClassCount; ++c) {
        CheckFinite(s.Stars0[c], "tally not finite");
        CheckFinite(s.CGX0[c], "centroid not finite");
        CheckFinite(s.CGY0[c], "centroid not finite");
        for (int i = 0; i < kStarsPerClass; ++i) {
            CheckFinite(s.Mass1[c][i], "mass not finite");
            for (const Star* star : {&s.shpStar0[c][i], &s.shpStar1[c][i]}) {
                CheckFinite(star->Top, "Top not finite");
                CheckFinite(star->Left, "Left not finite");
            }
        }
    }
}

bool ValidMass(int c, float mass) {
    // Class A: 1 / (SpreadFactor x tally) with SpreadFactor in (0, tally], so at
    // least 1/100; the others 1 / tally.
    if (c == A && mass >= 0.0099F) return true;
    for (int n = 1; n <= kStarsPerClass; ++n) {
        if (mass == 1.0F / static_cast<float>(n)) return true;
    }
    return false;
}

// Between the two edges of the band, each as stored in single precision; a band
// with an edge that is not a number wraps nothing and holds nothing.
bool InsideBand(float value, double magnification, double extent) {
    const double lower = (1.0 - magnification) * 0.5 * extent;
    const double upper = (1.0 + magnification) * 0.5 * extent;
    if (std::isnan(lower) || std::isnan(upper)) return true;
    const float a = nebulor::toSingle(lower);
    const float b = nebulor::toSingle(upper);
    return value >= std::min(a, b) && value <= std::max(a, b);
}

void CheckDrifted(const UniverseState& s) {
    if (s.L0_to_L1_Dynamics != kOn) return;
    for (int c = 0; c < kClassCount; ++c) {
        if (!(s.CGX0[c] > 0.0F && s.CGY0[c] > 0.0F)) continue;
        for (const Star& star : s.shpStar1[c]) {
            if (!star.Visible) continue;
            FUZZ_CHECK(InsideBand(star.Top, s.Magnification, s.H), "Top outside its band");
            FUZZ_CHECK(InsideBand(star.Left, s.Magnification, s.W), "Left outside its band");
        }
    }
}

void CheckAfterTick(const UniverseState& s) {
    for (int c = 0; c < kClassCount; ++c) {
        const float tally = s.Stars0[c];
        FUZZ_CHECK(tally >= 1.0F && tally <= 10.0F && tally == std::floor(tally),
                   "tally not a whole number 1 to 10");
        int alive = 0;
        for (const Star& star : s.shpStar0[c]) alive += star.Visible ? 1 : 0;
        const int counted = static_cast<int>(tally);
        FUZZ_CHECK(alive == counted || alive == counted - 1, "tally does not match the stars");
        for (int i = 0; i < kStarsPerClass; ++i) {
            if (s.shpStar1[c][i].Visible) FUZZ_CHECK(ValidMass(c, s.Mass1[c][i]), "bad mass");
        }
    }
    CheckDrifted(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzBytes bytes(data, size);
    BytesRandom random(bytes);
    UniverseState s;
    nebulor::SetStartUpSettings(s);
    nebulor::ComputeSceneExtent(s, 8205.0, 11800.0);
    nebulor::PrepareStars(s);
    nebulor::SetStartUpFactors(s);
    ExtentSource extent;
    // Enough calls for long histories, few enough that one input stays fast.
    for (int call = 0; call < 200 && !bytes.Empty(); ++call) {
        switch (bytes.Front<std::uint8_t>() % 12) {
            case 0:
                s.Magnification = bytes.Front<float>();
                break;
            case 1:
                s.Pwr0[bytes.Front<std::uint8_t>() % kClassCount] = bytes.Front<float>();
                break;
            case 2:
                s.Attract = bytes.Front<float>();
                break;
            case 3:
                s.Rotate = bytes.Front<float>();
                break;
            case 4:
                s.L1_DecayFactor = bytes.Front<std::int16_t>();
                break;
            case 5: {
                const auto b = bytes.Front<std::uint8_t>();
                s.L1_Start_At_L0_CM = Switch(b);
                s.L0_to_L1_Dynamics = Switch(b >> 2U);
                s.L0_Hidden = Switch(b >> 4U);
                break;
            }
            case 6: {
                const auto height = bytes.Front<double>();
                const auto width = bytes.Front<double>();
                nebulor::ComputeSceneExtent(s, height, width);
                // A size that is not a number leaves the extent as it was.
                extent.heightFromCore = extent.heightFromCore || !std::isnan(height);
                extent.widthFromCore = extent.widthFromCore || !std::isnan(width);
                break;
            }
            case 7:  // no caller sets the extent directly; the core must still take it
                s.H = bytes.Front<float>();
                s.W = bytes.Front<float>();
                extent = {false, false};
                break;
            case 8:
                nebulor::PrepareStars(s);
                break;
            case 9:
            case 10:
                nebulor::BaseTick(s, random);
                CheckAfterTick(s);
                break;
            default:
                nebulor::Level1Step(s);
                break;
        }
        CheckStored(s, extent);
    }
    return 0;
}
