/*
 * Checks that 32-bit add, subtract and multiply stop at the int32 limit they would cross instead
 * of wrapping, with each table row driving all three operations.
 */
#include "engine/math/saturating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(Saturating, StopsAtTheLimitOnTheSideTheResultWouldLeave) {
    struct Case {
        std::int32_t a, b, sum, difference, product;
    };
    // 2147483640 + 36 would be 29 above kMax, so kMax is expected; kMin * -1 would be 2147483648,
    // one above it. The last row stays in range throughout.
    const Case cases[] = {
        {2147483640, 36, kMax, 2147483604, kMax},
        {kMin, -1, kMin, kMin + 1, kMax},
        {kMin + 5, 10, kMin + 15, kMin, kMin},
        {-7, kMax, kMax - 7, kMin, kMin},
        {kMax, kMin, -1, kMax, kMin},
        {-3, 4, 1, -7, -12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " and " << c.b);
        EXPECT_EQ(engine::saturatingAdd(c.a, c.b), c.sum);
        EXPECT_EQ(engine::saturatingSub(c.a, c.b), c.difference);
        EXPECT_EQ(engine::saturatingMul(c.a, c.b), c.product);
    }
}

} // namespace
