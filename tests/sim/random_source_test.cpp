#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "random_source.h"
#include "scripted_random.h"

namespace nebulor {
namespace {

std::vector<double> Draws(RandomSource& random, int count) {
    std::vector<double> draws;
    for (int i = 0; i < count; ++i) draws.push_back(random.Next());
    return draws;
}

TEST(ClockSeededRandom, DrawsAreUniformInTheHalfOpenUnitInterval) {
    ClockSeededRandom random([] { return std::uint64_t{0}; });
    random.Seed(20240601);
    std::array<int, 10> slots{};
    constexpr int kDraws = 200000;
    for (int n = 0; n < kDraws; ++n) {
        const double u = random.Next();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        const int slot = DrawSlot(random);
        ASSERT_GE(slot, 0);
        ASSERT_LE(slot, 9);
        ++slots[slot];
    }
    // Binomial spread is about 134 per slot; 1000 is far outside chance.
    for (int count : slots) EXPECT_NEAR(count, kDraws / 10, 1000);
}

// A source that breaks its promise still names a star, through no undefined conversion.
TEST(DrawSlot, DrawsOutsideTheUnitIntervalStillNameAStar) {
    struct Fixed final : RandomSource {
        double u = 0.0;
        void Reseed() override {}
        double Next() override { return u; }
    } source;
    const struct {
        double u;
        int slot;
    } cases[] = {
        {0.0, 0},
        {0.0999, 0},
        {0.95, 9},
        {-0.0, 0},
        {-0.5, 0},
        {-1e300, 0},
        {-std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1.0, 9},
        {1.5, 9},
        {1e300, 9},
        {std::numeric_limits<double>::infinity(), 9},
    };
    for (const auto& tc : cases) {
        source.u = tc.u;
        EXPECT_EQ(DrawSlot(source), tc.slot) << tc.u;
    }
}

TEST(ClockSeededRandom, SeedIsReproducible) {
    ClockSeededRandom first([] { return std::uint64_t{1}; });
    ClockSeededRandom second([] { return std::uint64_t{999}; });
    first.Seed(77);
    second.Seed(77);
    EXPECT_EQ(Draws(first, 64), Draws(second, 64));
    second.Seed(78);
    first.Seed(77);
    EXPECT_NE(Draws(first, 4), Draws(second, 4));
}

// The block form is a faster road to the very same stream, and leaves the
// generator where the single draws would have left it.
TEST(ClockSeededRandom, NextManyGivesTheDrawsNextWould) {
    ClockSeededRandom single([] { return std::uint64_t{1}; });
    ClockSeededRandom many([] { return std::uint64_t{1}; });
    single.Seed(4242);
    many.Seed(4242);
    const std::vector<double> expected = Draws(single, 300);
    std::vector<double> got(300);
    many.NextMany(got.data(), 1);
    many.NextMany(got.data() + 1, 299);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(many.Next(), single.Next());
}

// Reseeding at every tick must not replay a stream even if the clock has not
// moved on since the last tick, or has gone back.
TEST(ClockSeededRandom, ReseedGivesANewStreamEvenFromAStuckOrBackwardClock) {
    struct Case {
        const char* name;
        std::vector<std::uint64_t> readings;
    } const cases[] = {
        {"stuck", {42, 42, 42, 42, 42, 42}},
        {"backwards", {1000, 900, 800, 1, 0, 0}},
        {"one nanosecond apart", {5, 6, 7, 8, 9, 10}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        std::size_t reading = 0;
        ClockSeededRandom random([&] { return tc.readings.at(reading++); });  // reseeds
        std::vector<std::vector<double>> streams{Draws(random, 8)};
        while (reading < tc.readings.size()) {
            random.Reseed();
            streams.push_back(Draws(random, 8));
        }
        for (std::size_t i = 0; i < streams.size(); ++i) {
            for (std::size_t j = i + 1; j < streams.size(); ++j) {
                EXPECT_NE(streams[i], streams[j]) << i << " vs " << j;
            }
        }
    }
}

// The clock is the only source of the seed: the same readings give the same streams.
TEST(ClockSeededRandom, SameClockReadingsGiveTheSameStreams) {
    auto clock = [] { return [t = std::uint64_t{123456789}]() mutable { return t += 1000003; }; };
    ClockSeededRandom first(clock());
    ClockSeededRandom second(clock());
    for (int tick = 0; tick < 5; ++tick) {
        first.Reseed();
        second.Reseed();
        EXPECT_EQ(Draws(first, 16), Draws(second, 16));
    }
}

// The scripted source must make over- and under-use of a script visible.
TEST(ScriptedRandom, FailsWhenTheScriptRunsOutOrDrawsAreLeftOver) {
    EXPECT_NONFATAL_FAILURE(
        {
            testing::ScriptedRandom random({0.25});
            random.Next();
            EXPECT_THROW(random.Next(), testing::ScriptExhausted);
        },
        "ran out after 1 draw");
    EXPECT_NONFATAL_FAILURE(
        {
            testing::ScriptedRandom random({0.25, 0.5, 0.75});
            random.Next();
        },
        "2 unused draw(s) of 3");
    EXPECT_NONFATAL_FAILURE(
        {
            testing::ScriptedRandom random({1.0});
            random.Next();
        },
        "outside [0, 1)");

    testing::ScriptedRandom random({0.25, 0.5});
    random.Reseed();
    EXPECT_EQ(random.Next(), 0.25);
    random.Reseed();
    EXPECT_EQ(random.Next(), 0.5);
    EXPECT_EQ(random.ReseedPositions(), (std::vector<std::size_t>{0, 1}));
}

// A seeded run draws the same at every tick, run after run; a neighbouring seed
// must not merely replay the same streams a tick later.
TEST(RepeatableRandom, SameSeedSameStreamsAtEveryReseed) {
    RepeatableRandom first(42);
    RepeatableRandom second(42);
    RepeatableRandom neighbour(43);
    std::vector<std::vector<double>> neighbourTicks;
    for (int tick = 0; tick < 5; ++tick) {
        first.Reseed();
        second.Reseed();
        neighbour.Reseed();
        const std::vector<double> drawn = Draws(first, 16);
        EXPECT_EQ(Draws(second, 16), drawn) << "tick " << tick;
        neighbourTicks.push_back(Draws(neighbour, 16));
        for (const auto& other : neighbourTicks) EXPECT_NE(other, drawn) << "tick " << tick;
    }
}

// Each reseed starts a stream of its own, whatever was drawn before it.
TEST(RepeatableRandom, ReseedDoesNotDependOnDrawsBefore) {
    RepeatableRandom few(7);
    RepeatableRandom many(7);
    Draws(many, 1000);
    few.Reseed();
    many.Reseed();
    EXPECT_EQ(Draws(few, 8), Draws(many, 8));
}

}  // namespace
}  // namespace nebulor
