/*
 * Checks how a cancel request travels from a source to its tokens, to registered callbacks and to
 * linked sources. A token shares state with its source and stays usable after the source is moved
 * or destroyed. Linking works in one direction, from parent to child, and ends with the linked
 * source.
 */
#include "engine/tasks/cancellation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine::tasks {
namespace {

// A token without a source can be passed where cancellation is not wanted; its checks simply never
// fire.
TEST(Cancellation, DefaultTokenNeverCancels) {
    CancellationToken none;
    EXPECT_FALSE(none.canBeCanceled());
    EXPECT_FALSE(none.isCancellationRequested());
    EXPECT_NO_THROW(none.throwIfCancellationRequested());
}

TEST(Cancellation, CallbacksRunOnceInOrderAndCanBeUnregistered) {
    CancellationTokenSource cts;
    CancellationToken token = cts.token();
    std::vector<std::string> log;
    token.registerCallback([&] { log.push_back("a"); });
    CancellationRegistration removed = token.registerCallback([&] { log.push_back("removed"); });
    token.registerCallback([&] { log.push_back("b"); });
    // Unregistering has to come before cancel(), which runs the callbacks still registered. The
    // second cancel() finds the work done and runs nothing again, so the log holds one "a" and one
    // "b".
    removed.unregister();
    cts.cancel();
    cts.cancel();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(token.isCancellationRequested());
    EXPECT_THROW(token.throwIfCancellationRequested(), OperationCanceledException);

    token.registerCallback([&] { log.push_back("late"); }); // already cancelled: runs at once
    EXPECT_EQ(log.back(), "late");
}

TEST(Cancellation, TokensOutliveTheirSource) {
    CancellationToken token;
    {
        CancellationTokenSource cts;
        token = cts.token();
    }
    EXPECT_TRUE(token.canBeCanceled());
    // Destroying a source is not a cancel request.
    EXPECT_FALSE(token.isCancellationRequested());
}

TEST(Cancellation, MovedSourceKeepsItsTokens) {
    CancellationTokenSource a;
    CancellationToken token = a.token();
    // The shared state moves along with the source, so cancelling through b reaches a token that
    // was taken from a.
    CancellationTokenSource b = std::move(a);
    b.cancel();
    EXPECT_TRUE(token.isCancellationRequested());
}

TEST(Cancellation, LinkedSourceFollowsAnyParent) {
    CancellationTokenSource scene, popup;
    CancellationTokenSource linked = CancellationTokenSource::createLinked({scene.token(), popup.token()});
    EXPECT_FALSE(linked.isCancellationRequested());
    popup.cancel();
    EXPECT_TRUE(linked.isCancellationRequested());
    EXPECT_FALSE(scene.isCancellationRequested()); // only downwards
}

TEST(Cancellation, LinkedToAnAlreadyCanceledParentStartsCanceled) {
    CancellationTokenSource parent;
    parent.cancel();
    CancellationTokenSource linked = CancellationTokenSource::createLinked({parent.token()});
    EXPECT_TRUE(linked.isCancellationRequested());
}

TEST(Cancellation, DestroyedLinkedSourceStopsListening) {
    CancellationTokenSource parent;
    CancellationToken child;
    {
        CancellationTokenSource linked = CancellationTokenSource::createLinked({parent.token()});
        child = linked.token();
    }
    parent.cancel();
    // The child token is still alive here, but the link to the parent went away with the linked
    // source.
    EXPECT_FALSE(child.isCancellationRequested());
}

} // namespace
} // namespace engine::tasks
