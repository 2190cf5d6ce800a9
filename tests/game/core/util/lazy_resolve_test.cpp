/*
 * Checks that a handle asks its container again on every read instead of keeping the object it
 * got. The tests read a handle before it has a container, after it is given a second one, and
 * after its container is destroyed; the id of the returned object tells which binding answered.
 * With has to come before Value, otherwise the read throws std::logic_error.
 */
#include "game/core/util/lazy_resolve.h"

#include <gtest/gtest.h>

namespace {

struct Service {
    int id = 0;
};

TEST(LazyResolveTest, EveryReadResolvesFromTheContainerGivenLast) {
    engine::di::Container a, b;
    a.bind<Service>().fromInstance(std::make_shared<Service>(Service{1}));
    b.bind<Service>().fromInstance(std::make_shared<Service>(Service{2}));
    game::LazyResolve<Service> handle;
    EXPECT_THROW((void)handle.Value(), std::logic_error) << "read before With";
    handle.With(a);
    EXPECT_EQ(handle.Value()->id, 1);
    EXPECT_EQ(handle.Value(), handle.Value()) << "a single binding gives the same object";
    handle.With(b);
    EXPECT_EQ(handle.Value()->id, 2);
}

TEST(LazyResolveTest, APerRequestBindingIsResolvedAgainOnEveryRead) {
    engine::di::Container scene;
    // The factory increments this before using it, so the ids run 1, 2 and tell which read made
    // the object.
    int made = 0;
    scene.bind<Service>()
        .fromFactory([&made](engine::di::Container&) { return std::make_shared<Service>(Service{++made}); })
        .asTransient();
    game::LazyResolve<Service> handle;
    handle.With(scene);
    const auto first = handle.Value();
    const auto second = handle.Value();
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(second->id, 2) << "nothing is cached between reads";
    EXPECT_NE(first, second);
}

TEST(LazyResolveTest, ReadingAfterItsSceneIsGoneIsAClearError) {
    game::LazyResolve<Service> handle;
    {
        auto scene = std::make_unique<engine::di::Container>();
        scene->bind<Service>().fromNew();
        handle.With(*scene);
        EXPECT_NE(handle.Value(), nullptr);
    }
    EXPECT_THROW((void)handle.Value(), std::logic_error) << "never a read of a destroyed container";
}

} // namespace
