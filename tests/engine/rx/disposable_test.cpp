/*
 * Checks three kinds of handle around a clean-up action that runs at most once. Copies of the
 * plain handle share one state and have to be disposed explicitly; the scoped one disposes what it
 * holds when it is destroyed, reset or assigned over; the composite does so for a whole group and,
 * once disposed, disposes later additions at once. Local counters captured by reference record how
 * often the actions ran.
 */
#include "engine/rx/disposable.h"

#include <gtest/gtest.h>

#include <utility>

namespace engine::rx {
namespace {

TEST(Disposable, CopiesShareOneActionThatRunsOnce) {
    int runs = 0;
    Disposable a = Disposable::create([&] { ++runs; });
    Disposable b = a;
    EXPECT_FALSE(b.isDisposed());
    a.dispose();
    b.dispose();
    a.dispose();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(b.isDisposed());
}

TEST(Disposable, DisposeFromInsideItsOwnActionDoesNotRunTwice) {
    int runs = 0;
    Disposable d;
    // The action captures `d` by reference, so it disposes the very handle whose action is
    // running. The state has to count as disposed before the action starts, or this would recurse.
    d = Disposable::create([&] {
        ++runs;
        d.dispose();
    });
    d.dispose();
    EXPECT_EQ(runs, 1);
}

TEST(Disposable, EmptyHandleAndDestructionRunNothing) {
    Disposable empty;
    empty.dispose();
    EXPECT_TRUE(empty.isDisposed());

    int runs = 0;
    {
        Disposable d = Disposable::create([&] { ++runs; });
    }
    // Dropping the last plain handle does not run the action; that takes dispose() or an owner
    // such as a scoped handle.
    EXPECT_EQ(runs, 0);
}

TEST(Disposable, LiveCountFollowsTheSharedStateNotTheDispose) {
    // The count is shared by the whole process, so the expectations are relative to what is alive
    // already.
    const std::size_t before = Disposable::liveCount();
    Disposable a = Disposable::create([] {});
    Disposable copy = a;
    EXPECT_EQ(Disposable::liveCount(), before + 1) << "copies share one state";
    a.dispose();
    EXPECT_EQ(Disposable::liveCount(), before + 1) << "a disposed handle that is still held is still kept";
    {
        CompositeDisposable bag;
        bag.add(Disposable::create([] {}));
        bag.add(Disposable::create([] {}));
        // One state shared by `a` and `copy`, plus two in the bag.
        EXPECT_EQ(Disposable::liveCount(), before + 3);
    }
    EXPECT_EQ(Disposable::liveCount(), before + 1);
    a = Disposable{};
    copy = Disposable{};
    EXPECT_EQ(Disposable::liveCount(), before);
    Disposable empty;
    EXPECT_EQ(Disposable::liveCount(), before) << "an empty handle holds nothing";
}

TEST(ScopedDisposable, DisposesOnDestructionResetAndMoveAssign) {
    int a = 0, b = 0, c = 0;
    {
        ScopedDisposable scoped = Disposable::create([&] { ++a; });
        scoped.reset(Disposable::create([&] { ++b; }));
        EXPECT_EQ(a, 1);
        ScopedDisposable other = Disposable::create([&] { ++c; });
        scoped = std::move(other); // drops b's handle, takes c's
        EXPECT_EQ(b, 1);
        EXPECT_EQ(c, 0);
    }
    // The move emptied `other`, so the action runs once although two scoped handles end with the
    // block.
    EXPECT_EQ(c, 1);
    EXPECT_EQ(a + b, 2);
}

TEST(ScopedDisposable, ReleaseHandsBackWithoutDisposing) {
    int runs = 0;
    Disposable kept;
    {
        ScopedDisposable scoped = Disposable::create([&] { ++runs; });
        kept = scoped.release();
    }
    EXPECT_EQ(runs, 0);
    kept.dispose();
    EXPECT_EQ(runs, 1);
}

TEST(CompositeDisposable, DisposeRunsAllAndLaterAddsAtOnce) {
    int runs = 0;
    CompositeDisposable bag;
    for (int i = 0; i < 3; ++i)
        bag.add(Disposable::create([&] { ++runs; }));
    EXPECT_EQ(bag.size(), 3u);
    bag.dispose();
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(bag.isDisposed());
    EXPECT_EQ(bag.size(), 0u);

    // A disposed bag does not store the handle but disposes it on the spot, so a late addition is
    // not left running.
    bag.add(Disposable::create([&] { ++runs; }));
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(bag.size(), 0u);
}

TEST(CompositeDisposable, ClearDisposesButStaysUsable) {
    int runs = 0;
    CompositeDisposable bag;
    bag.add(Disposable::create([&] { ++runs; }));
    bag.clear();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(bag.isDisposed());

    Disposable later = Disposable::create([&] { ++runs; });
    // The bag shares its state with `later`, which is why `later` reports disposed once the bag is
    // cleared.
    later.addTo(bag);
    EXPECT_EQ(bag.size(), 1u);
    EXPECT_FALSE(later.isDisposed());
    addTo(Disposable::create([&] { ++runs; }), bag);
    bag.clear();
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(later.isDisposed());
}

TEST(CompositeDisposable, AddDuringDisposeIsDisposedToo) {
    int runs = 0;
    CompositeDisposable bag;
    // The outer action adds to the bag while the bag is being disposed, and the inner action has
    // to run as well.
    bag.add(Disposable::create([&] { bag.add(Disposable::create([&] { ++runs; })); }));
    bag.dispose();
    EXPECT_EQ(runs, 1);
}

TEST(CompositeDisposable, DestructionAndMoveAssignDisposeWhatIsHeld) {
    int first = 0, second = 0;
    {
        CompositeDisposable a;
        a.add(Disposable::create([&] { ++first; }));
        CompositeDisposable b;
        b.add(Disposable::create([&] { ++second; }));
        a = std::move(b);
        // The assignment disposes the old content of `a`, while what came from `b` is moved and
        // stays live until the block ends.
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 0);
    }
    EXPECT_EQ(second, 1);
}

} // namespace
} // namespace engine::rx
