// Uniform draws in [0, 1) for the simulation. The cycles take the source as a
// parameter so tests can script every draw and the program can use a fast generator.
#pragma once

#include <cstdint>
#include <functional>

namespace nebulor {

constexpr int kLastSlot = 9;

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Called once at the start of every base tick.
    virtual void Reseed() = 0;
    // A fresh uniform value in [0, 1).
    virtual double Next() = 0;
    // `count` fresh values into `out`: the same values, in the same order, as
    // `count` calls of Next().
    virtual void NextMany(double* out, int count) {
        for (int i = 0; i < count; ++i) out[i] = Next();
    }
};

// A star index 0..9 from a draw u: u < 1, so 10u < 10. A source that breaks its
// promise still gives an index, never an undefined conversion: a draw below 0 or NaN
// gives 0, one at 1 or above gives 9.
inline int SlotOf(double u) {
    const double slot = 10.0 * u;
    if (!(slot >= 0.0)) return 0;
    return slot < 10.0 ? static_cast<int>(slot) : kLastSlot;
}

inline int DrawSlot(RandomSource& random) {
    return SlotOf(random.Next());
}

// xoshiro256** seeded through splitmix64: a reseed costs a clock read and four
// splitmix steps, so reseeding at every tick stays in the nanoseconds.
class ClockSeededRandom final : public RandomSource {
public:
    using Clock = std::function<std::uint64_t()>;  // nanoseconds, any epoch

    ClockSeededRandom();  // reads the steady clock
    explicit ClockSeededRandom(Clock clock);

    void Reseed() override;
    double Next() override;
    void NextMany(double* out, int count) override;

    // Seeds the generator directly, for benchmarks and reproducible runs.
    void Seed(std::uint64_t seed);

private:
    std::uint64_t NextBits();

    Clock clock_;
    std::uint64_t lastSeed_ = 0;
    std::uint64_t s_[4]{};
};

// The same draws for the same seed, run after run: each reseed starts the stream
// that the seed and the number of reseeds so far give, where the clock-seeded
// source would read the clock.
class RepeatableRandom final : public RandomSource {
public:
    explicit RepeatableRandom(std::uint64_t seed);

    void Reseed() override;
    double Next() override { return stream_.Next(); }
    void NextMany(double* out, int count) override { stream_.NextMany(out, count); }

private:
    ClockSeededRandom stream_;
    std::uint64_t seed_;
    std::uint64_t reseeds_ = 0;
};

}  // namespace nebulor
