#include "random_source.h"

#include <chrono>
#include <utility>

namespace nebulor {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

std::uint64_t Rotl(std::uint64_t x, unsigned k) {
    return (x << k) | (x >> (64U - k));
}

std::uint64_t SteadyNanoseconds() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

}  // namespace

ClockSeededRandom::ClockSeededRandom() : ClockSeededRandom(SteadyNanoseconds) {}

ClockSeededRandom::ClockSeededRandom(Clock clock) : clock_(std::move(clock)) {
    Reseed();
}

void ClockSeededRandom::Reseed() {
    std::uint64_t seed = clock_();
    // A clock that has not moved on (or went back) must still give a new stream.
    if (seed <= lastSeed_) seed = lastSeed_ + 1;
    lastSeed_ = seed;
    Seed(seed);
}

void ClockSeededRandom::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (std::uint64_t& word : s_) word = SplitMix64(x);
}

std::uint64_t ClockSeededRandom::NextBits() {
    const std::uint64_t result = Rotl(s_[1] * 5U, 7U) * 9U;
    const std::uint64_t t = s_[1] << 17U;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45U);
    return result;
}

double ClockSeededRandom::Next() {
    // The top 53 bits give every double of the form k / 2^53, all below 1.
    return static_cast<double>(NextBits() >> 11U) * 0x1.0p-53;
}

// One call for many draws keeps the generator's state in registers between them.
void ClockSeededRandom::NextMany(double* out, int count) {
    for (int i = 0; i < count; ++i) out[i] = static_cast<double>(NextBits() >> 11U) * 0x1.0p-53;
}

RepeatableRandom::RepeatableRandom(std::uint64_t seed)
    : stream_([] { return std::uint64_t{0}; }), seed_(seed) {
    Reseed();
}

// The seed and the count pass through splitmix64 together, so neighbouring seeds
// give unrelated streams rather than the same ones shifted by a tick.
void RepeatableRandom::Reseed() {
    std::uint64_t x = seed_;
    const std::uint64_t mixedSeed = SplitMix64(x);
    stream_.Seed(mixedSeed ^ (++reseeds_ * 0xD1B54A32D192ED03ULL));
}

}  // namespace nebulor
