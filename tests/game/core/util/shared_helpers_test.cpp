// The small helpers the game shares: one-shot subscriptions and the wait for a stream's first value, the check for
// destroyed objects, the entity and vector extensions, and the min-max ranges.
#include "engine/ecs/entity.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "game/core/util/destroyed_or_null.h"
#include "game/core/util/extensions.h"
#include "game/core/util/min_max_value.h"
#include "game/core/util/observable_extensions.h"
#include "game/generated/contexts.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace game {
namespace {

TEST(SubscribeOnce, DeliversOnlyTheFirstValueAndLeavesTheStream) {
    engine::rx::Subject<int> source;
    std::vector<int> seen;
    auto handle =
        ObservableExtensions::SubscribeOnce<int>(source.asObservable(), [&](const int& v) { seen.push_back(v); });
    source.onNext(1);
    source.onNext(2);
    source.onNext(3);
    EXPECT_EQ(seen, std::vector<int>{1});
    // An observer count of zero proves that the helper left the stream; the list above would look
    // the same if it had stayed subscribed and ignored 2 and 3.
    EXPECT_EQ(source.observerCount(), 0u);
}

TEST(SubscribeOnce, AValueDeliveredDuringTheSubscriptionCannotEndIt) {
    // A reactive property hands its current value over inside subscribe(), before the handle exists: that value
    // reaches onNext and the subscription stays, so the next value is delivered too, and that one ends it.
    engine::rx::ReactiveProperty<int> source(1);
    std::vector<int> seen;
    auto handle =
        ObservableExtensions::SubscribeOnce<int>(source.asObservable(), [&](const int& v) { seen.push_back(v); });
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_TRUE(source.hasObservers());
    source.setValue(2);
    source.setValue(3);
    // Value 1 arrived while subscribing and value 2 ended the subscription, so 3 finds nobody
    // listening.
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_FALSE(source.hasObservers());
}

TEST(WaitTrigger, CompletesWithTheFirstValueAtTheNextTick) {
    engine::tasks::Scheduler scheduler;
    engine::rx::Subject<int> source;
    auto task = ObservableExtensions::WaitTrigger<int>(source.asObservable(), scheduler);
    scheduler.tick(0.1, 0.1);
    EXPECT_FALSE(task.isDone()) << "nothing came yet";
    source.onNext(7);
    // This second value comes before the tick that notices the first. The result must still be 7,
    // so the wait has to keep the first value and not the latest.
    source.onNext(8);
    EXPECT_FALSE(task.isDone()) << "noticed at the next tick";
    scheduler.tick(0.1, 0.1);
    ASSERT_TRUE(task.isSucceeded());
    EXPECT_EQ(task.result(), 7);
    EXPECT_EQ(source.observerCount(), 0u);
}

TEST(WaitTrigger, FailsWhenTheSchedulerGoesFirst) {
    engine::rx::Subject<int> source;
    // Declared outside the block so that the task outlives the scheduler, which is destroyed at
    // the closing brace while the wait is still pending.
    engine::tasks::Task<int> task;
    {
        engine::tasks::Scheduler scheduler;
        task = ObservableExtensions::WaitTrigger<int>(source.asObservable(), scheduler);
    }
    ASSERT_TRUE(task.isDone());
    EXPECT_TRUE(task.isCanceled());
    // A canceled wait has no value to give, so asking for one throws instead of returning a
    // default.
    EXPECT_THROW((void)task.result(), engine::tasks::OperationCanceledException);
}

TEST(DestroyedOrNull, TellsEmptyAndDestroyedReferencesFromLiveOnes) {
    auto live = std::make_shared<int>(1);
    auto doomed = std::make_shared<int>(2);
    // Three states are covered: a reference whose owner lives on, one whose sole owner is reset on
    // the next line, and one that never pointed at anything.
    const std::weak_ptr<int> toLive = live, toDoomed = doomed, empty;
    doomed.reset();
    EXPECT_FALSE(DestroyedOrNull::IsDestroyedOrNull(toLive));
    EXPECT_TRUE(DestroyedOrNull::IsDestroyedOrNull(toDoomed));
    EXPECT_TRUE(DestroyedOrNull::IsDestroyedOrNull(empty));
}

TEST(Extensions, EntityVectorAndRotationHelpers) {
    Contexts contexts;
    ElementEntity* alive = contexts.element->createEntity();
    ElementEntity* destroyed = contexts.element->createEntity();
    destroyed->retain(&contexts); // kept in memory, but gone from its context
    destroyed->destroy();
    EXPECT_TRUE(IsNotNullAndEnabled(alive));
    EXPECT_FALSE(IsNotNullAndEnabled(destroyed));
    EXPECT_FALSE(IsNotNullAndEnabled(nullptr));
    // Gives back the reference taken by retain, with the same owner. It has to follow the check
    // above, which still reads the destroyed entity.
    destroyed->release(&contexts);

    const engine::Vector2 v = ToVector2(engine::Vector3{1.0f, 2.0f, 3.0f});
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 2.0f);
    struct RotateCase {
        engine::Vector2 from;
        float degrees;
        engine::Vector2 expected;
    };
    // Positive degrees turn from the x axis towards the y axis: (1, 0) by 90 gives (0, 1), and by
    // -90 gives (0, -1). The length is kept, as (0, 2) by 180 gives (0, -2).
    const RotateCase rotations[] = {
        {{1.0f, 0.0f}, 90.0f, {0.0f, 1.0f}},
        {{1.0f, 0.0f}, -90.0f, {0.0f, -1.0f}},
        {{0.0f, 2.0f}, 180.0f, {0.0f, -2.0f}},
        {{3.0f, 4.0f}, 0.0f, {3.0f, 4.0f}},
    };
    for (const RotateCase& c : rotations) {
        SCOPED_TRACE(c.degrees);
        const engine::Vector2 r = Rotate(c.from, c.degrees);
        // Sine and cosine of these angles are not exact in floating point, so a component expected
        // to be 0 may come out as a tiny number; hence the tolerance.
        EXPECT_NEAR(r.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-6f);
    }
}

TEST(MinMaxValue, LerpExtrapolatesAndRandomStaysInTheRange) {
    // The factor is not clamped to 0..1: 0 + 10 * 1.5 gives 15, and 0 + 10 * -0.5 gives -5.
    EXPECT_FLOAT_EQ(MinMaxUtills::Lerp(MinMaxFloat(0.0f, 10.0f), 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(MinMaxUtills::Lerp(MinMaxFloat(0.0f, 10.0f), -0.5f), -5.0f);
    const engine::Vector3 lerped = MinMaxUtills::Lerp(MinMaxVector3({0, 0, 0}, {2, 4, 8}), 0.5f);
    EXPECT_EQ(lerped, (engine::Vector3{1, 2, 4}));

    // A fixed seed gives the generator the same sequence on every run.
    std::mt19937 random(5);
    // A range whose ends are equal is valid and yields that value. The result is a float even for
    // an integer range.
    EXPECT_EQ(MinMaxUtills::Random(MinMaxInt(3, 3), random), 3.0f);
    // These collect over the whole loop whether each end came up. With three equally likely
    // values, 200 draws would miss a given end with a chance of (2/3)^200, practically never.
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 200; ++i) {
        const float n = MinMaxUtills::Random(MinMaxInt(1, 3), random);
        EXPECT_TRUE(n == 1.0f || n == 2.0f || n == 3.0f) << n;
        sawMin |= n == 1.0f;
        sawMax |= n == 3.0f;
        const float f = MinMaxUtills::Random(MinMaxFloat(-2.0f, 2.0f), random);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 2.0f);
        // The two component ranges do not overlap, so a result with x and y mixed up would fail as
        // well.
        const engine::Vector2 p = MinMaxUtills::Random(MinMaxVector2({0, 10}, {1, 11}), random);
        EXPECT_TRUE(p.x >= 0.0f && p.x <= 1.0f && p.y >= 10.0f && p.y <= 11.0f);
    }
    EXPECT_TRUE(sawMin && sawMax) << "both ends of an integer range are drawn";
}

} // namespace
} // namespace game
