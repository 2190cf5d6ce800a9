/*
 * Checks how an observable value and an observable list notify their subscribers. A subscriber to
 * the value hears the current value inside subscribe and later changes from setValue, while the
 * list sends separate streams for add, remove, replace, reset and count, after the change is
 * already applied. Handlers append to local vectors, and the tests compare whole sequences, so
 * order and silence count as much as content. Several cases change or destroy the source from
 * inside a handler, or use a view or handle after its source is gone.
 */
#include "engine/rx/reactive_collection.h"
#include "engine/rx/reactive_property.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::rx {
namespace {

TEST(ReactiveProperty, DeliversCurrentValueAtOnceThenOnlyChanges) {
    ReactiveProperty<int> hp(10);
    std::vector<int> seen;
    Disposable d = hp.subscribe([&](const int& v) { seen.push_back(v); });
    hp.setValue(10); // equal: silent
    hp.setValue(7);
    hp.setValue(7);
    // Forcing skips the equality test, so this second 7 is delivered although the value stays the
    // same. It accounts for the last entry in 10, 7, 7.
    hp.setValueAndForceNotify(7);
    EXPECT_EQ(seen, (std::vector<int>{10, 7, 7}));
    EXPECT_EQ(hp.value(), 7);
    d.dispose();
    hp.setValue(1);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(ReactiveProperty, ObservableViewBehavesLikeSubscribeAndDiesWithTheProperty) {
    auto p = std::make_unique<ReactiveProperty<std::string>>("idle");
    Observable<std::string> view = p->asObservable();
    std::vector<std::string> seen;
    Disposable d = view.subscribe([&](const std::string& v) { seen.push_back(v); });
    p->setValue("run");
    p.reset();
    // Subscribing through a view whose property is gone delivers nothing, not even the last value;
    // otherwise "run" would appear twice.
    Disposable late = view.subscribe([&](const std::string& v) { seen.push_back(v); });
    d.dispose();
    EXPECT_EQ(seen, (std::vector<std::string>{"idle", "run"}));
}

TEST(ReactiveProperty, ChangeMadeDuringFirstDeliveryReachesTheNewSubscriber) {
    ReactiveProperty<int> p(0);
    std::vector<int> seen;
    // The handler runs before subscribe has returned, and its setValue must already find the new
    // subscriber. Delivery of 0 sets 1, which comes back to the same handler; the test for 0 ends
    // the recursion.
    Disposable d = p.subscribe([&](const int& v) {
        seen.push_back(v);
        if (v == 0)
            p.setValue(1);
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

TEST(ReactiveProperty, SubscriberMayDestroyThePropertyWhileNotified) {
    auto open = std::make_unique<ReactiveProperty<bool>>(true);
    int calls = 0;
    // The handler captures the owning pointer by reference and resets it while the property is
    // still notifying. The round must finish for the second subscriber without touching freed
    // state: 1 + 1 initial calls, then 2 for `false`, make 4.
    Disposable closer = open->subscribe([&](const bool& v) {
        ++calls;
        if (!v)
            open.reset();
    });
    Disposable other = open->subscribe([&](const bool&) { ++calls; });
    open->setValue(false);
    EXPECT_EQ(open, nullptr);
    EXPECT_EQ(calls, 4); // two initial deliveries, then both hear `false`
    closer.dispose();
}

// Records every collection event as text.
struct CollectionLog {
    std::vector<std::string> lines;
    CompositeDisposable subs;

    // The handlers capture this, so a log has to stay at its address; a copy would leave them
    // writing to the original object.
    explicit CollectionLog(const ReactiveCollection<std::string>& c) {
        c.observeAdd()
            .subscribe([this](const auto& e) { lines.push_back("add " + std::to_string(e.index) + " " + e.value); })
            .addTo(subs);
        c.observeRemove()
            .subscribe([this](const auto& e) { lines.push_back("remove " + std::to_string(e.index) + " " + e.value); })
            .addTo(subs);
        c.observeReplace()
            .subscribe([this](const auto& e) {
                lines.push_back("replace " + std::to_string(e.index) + " " + e.oldValue + ">" + e.newValue);
            })
            .addTo(subs);
        c.observeReset().subscribe([this](const Unit&) { lines.push_back("reset"); }).addTo(subs);
        c.observeCountChanged()
            .subscribe([this](const std::size_t& n) { lines.push_back("count " + std::to_string(n)); })
            .addTo(subs);
    }
};

TEST(ReactiveCollection, ReportsEveryChangeAfterApplyingIt) {
    ReactiveCollection<std::string> c;
    CollectionLog log(c);
    std::vector<std::string> seenInside;
    // Copies the list on each add, overwriting the previous copy. After the insert at 1 it holds
    // a, b, c, which shows that "b" was in place before its event went out.
    Disposable d = c.observeAdd().subscribe([&](const auto&) { seenInside.assign(c.begin(), c.end()); });

    c.add("a");
    c.add("c");
    c.insert(1, "b");
    EXPECT_EQ(seenInside, (std::vector<std::string>{"a", "b", "c"}));
    c.set(2, "C");
    EXPECT_TRUE(c.remove("a"));
    EXPECT_FALSE(c.remove("zzz"));
    c.removeAt(1);
    c.clear();
    // Clearing an empty list still reports a reset, but no count, because the count stays 0. That
    // is why the log ends with a lone "reset".
    c.clear();

    EXPECT_EQ(log.lines, (std::vector<std::string>{"add 0 a", "count 1", "add 1 c", "count 2", "add 1 b", "count 3",
                                                   "replace 2 c>C", "remove 0 a", "count 2", "remove 1 C", "count 1",
                                                   "reset", "count 0", "reset"}));
    EXPECT_TRUE(c.empty());
}

TEST(ReactiveCollection, BadIndexThrowsAndChangesNothing) {
    ReactiveCollection<std::string> c(std::vector<std::string>{"x"});
    CollectionLog log(c);
    // With one element, index 1 is already out of range for removeAt and set. Insert is tried at
    // 2, one beyond the end position.
    EXPECT_THROW(c.insert(2, "y"), std::out_of_range);
    EXPECT_THROW(c.removeAt(1), std::out_of_range);
    EXPECT_THROW(c.set(1, "y"), std::out_of_range);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0], "x");
}

} // namespace
} // namespace engine::rx
