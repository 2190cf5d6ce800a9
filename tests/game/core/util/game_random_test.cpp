#include "game/core/util/game_random.h"

#include <gtest/gtest.h>

namespace {

// Skipped draws must leave the run's generator exactly where the draws would have: later numbers of a seeded
// run depend on it.
TEST(GameRandomTest, SkippingValuesLeavesTheSameSequenceAsDrawingThem) {
    for (std::size_t count : {0u, 1u, 7u, 700u}) {
        game::GameRandom drawn(42);
        game::GameRandom skipped(42);
        for (std::size_t i = 0; i < count; ++i) (void)drawn.Value();
        skipped.SkipValues(count);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(drawn.Value(), skipped.Value()) << "after " << count << " draws";
    }
}

} // namespace
