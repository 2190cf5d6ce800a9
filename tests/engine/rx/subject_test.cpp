/*
 * Checks the rules of a plain event source and of the operators chained onto its observable view.
 * Values pass through onNext to the subscribers in subscription order, and a Log of short strings
 * records who heard what, so one comparison covers order, omissions and completion. Many cases
 * change the subscriber list, or destroy the source, from inside a running handler, where the
 * emission in flight must still end properly. The operator cases also check that a finished chain
 * lets go of its source, seen through hasObservers.
 */
#include "engine/rx/subject.h"

#include "allocation_counter.h"
#include "engine/rx/reactive_property.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::rx {
namespace {

using Log = std::vector<std::string>;

// Subscribes a recorder that logs "<name><value>" and "<name>done".
Disposable record(const Observable<int>& source, Log& log, const std::string& name) {
    // The name is copied because the handlers run after this function has returned, when a
    // temporary passed by the caller is gone. The log is held by reference and must outlive any
    // delivery.
    return source.subscribe([&log, name](const int& v) { log.push_back(name + std::to_string(v)); },
                            [&log, name] { log.push_back(name + "done"); });
}

TEST(Subject, DeliversInSubscriptionOrderUntilDisposed) {
    Subject<int> s;
    Log log;
    Disposable a = record(s.asObservable(), log, "a");
    Disposable b = s.subscribe([&](const int& v) { log.push_back("b" + std::to_string(v)); });
    s.onNext(1);
    a.dispose();
    s.onNext(2);
    EXPECT_EQ(log, (Log{"a1", "b1", "b2"}));
    EXPECT_TRUE(s.hasObservers());
    b.dispose();
    EXPECT_FALSE(s.hasObservers());
}

TEST(Subject, SubscriberDisposingItselfAndALaterOneMidEmission) {
    Subject<int> s;
    Log log;
    // Both handles are declared before the handler that disposes them, and `later` is filled in
    // before the first emission.
    Disposable self, later;
    self = s.subscribe([&](const int& v) {
        log.push_back("self" + std::to_string(v));
        self.dispose();
        later.dispose();
    });
    later = record(s.asObservable(), log, "later");
    Disposable last = record(s.asObservable(), log, "last");
    // During this emission "self" removes itself and the next subscriber. "later" is skipped
    // although its turn had not yet come, and "last" still hears 1, so removal must neither shift
    // nor cut short the round.
    s.onNext(1);
    s.onNext(2);
    EXPECT_EQ(log, (Log{"self1", "last1", "last2"}));
    EXPECT_EQ(s.observerCount(), 1u);
}

TEST(Subject, SubscriberAddedMidEmissionHearsOnlyTheNextValue) {
    Subject<int> s;
    Log log;
    // Keeps the new subscription alive beyond the handler that creates it. The newcomer misses 1,
    // which is still being delivered, and starts with 2.
    std::vector<Disposable> added;
    Disposable adder = s.subscribe([&](const int& v) {
        if (v == 1)
            added.push_back(record(s.asObservable(), log, "new"));
    });
    s.onNext(1);
    s.onNext(2);
    EXPECT_EQ(log, (Log{"new2"}));
}

// An emission with nobody listening returns at once; whoever subscribes after everyone left, even in the middle
// of an emission, hears the next value.
TEST(Subject, ASubscriberArrivingAfterEveryoneLeftHearsTheNextValue) {
    Subject<int> s;
    Log log;
    Disposable replacement;
    Disposable leaving;
    leaving = s.subscribe([&](const int& v) {
        log.push_back("leaving" + std::to_string(v));
        // From here until the next statement the subject has no live subscriber in the middle of
        // an emission. The replacement must still miss 1 and hear 2.
        leaving.dispose();
        replacement = record(s.asObservable(), log, "new");
    });
    s.onNext(1);
    s.onNext(2);
    replacement.dispose();
    // Nobody listens now, so 3 is lost and not kept for "late", which begins with 4.
    s.onNext(3);
    EXPECT_FALSE(s.hasObservers());
    Disposable late = record(s.asObservable(), log, "late");
    s.onNext(4);
    EXPECT_EQ(log, (Log{"leaving1", "new2", "late4"}));
}

TEST(Subject, CompletionIsFinal) {
    Subject<int> s;
    Log log;
    Disposable a = record(s.asObservable(), log, "a");
    s.onNext(1);
    s.onCompleted();
    // A second completion is silent, and so is the value after it. A subscriber arriving
    // afterwards gets its completion inside subscribe and no values.
    s.onCompleted();
    s.onNext(2);
    Disposable late = record(s.asObservable(), log, "late");
    EXPECT_EQ(log, (Log{"a1", "adone", "latedone"}));
    EXPECT_FALSE(s.hasObservers());
    a.dispose(); // still safe
}

TEST(Subject, DisposablesOutliveTheSubject) {
    Log log;
    Disposable d;
    Observable<int> view;
    {
        Subject<int> s;
        // The view and the handle are assigned to variables outside the block, so both survive the
        // subject. Destroying a subject is not a completion: the log stays empty, without any
        // "done".
        view = s.asObservable();
        d = record(view, log, "a");
    }
    d.dispose();
    Disposable late = record(view, log, "late");
    late.dispose();
    EXPECT_TRUE(log.empty());
}

TEST(Subject, SubscriberMayDestroyTheSubjectMidEmission) {
    auto s = std::make_unique<Subject<int>>();
    Log log;
    // Resets the pointer while onNext is still running on that very object. What the emission
    // needs must therefore survive the subject until "after" has heard 7.
    Disposable killer = s->subscribe([&](const int&) { s.reset(); });
    Disposable after = record(s->asObservable(), log, "after");
    s->onNext(7);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(log, (Log{"after7"})); // the emission in flight finishes
    after.dispose();
}

TEST(Subject, NestedEmissionFromASubscriber) {
    Subject<int> s;
    Log log;
    // Emission is depth first. While handling 1 the echo emits 2, and while handling 2 it emits 3,
    // where the condition stops it. The recorder comes second in each round, so it hears 3 first,
    // then 2 and 1 as the calls unwind.
    Disposable echo = s.subscribe([&](const int& v) {
        if (v < 3)
            s.onNext(v + 1);
    });
    Disposable rec = record(s.asObservable(), log, "r");
    s.onNext(1);
    EXPECT_EQ(log, (Log{"r3", "r2", "r1"}));
}

TEST(Subject, OnNextAllocatesNothing) {
    Subject<int> s;
    int sum = 0;
    std::vector<Disposable> subs;
    // Room is reserved before counting starts, so growth of this vector cannot be what moves the
    // counter; the allocations must come from subscribing.
    subs.reserve(4);
    const auto beforeSubscribing = engine::testing::allocationCount();
    for (int i = 0; i < 4; ++i)
        subs.push_back(s.subscribe([&sum](const int& v) { sum += v; }));
    ASSERT_GT(engine::testing::allocationCount(), beforeSubscribing); // the counter is live
    subs[1].dispose();
    // Run once before measuring, so that work left over from the disposed subscription is not
    // charged to the loop. Three subscribers remain: 3 from this call and 3 x 100 from the loop
    // give 303.
    s.onNext(1); // settles the removal
    const auto before = engine::testing::allocationCount();
    for (int i = 0; i < 100; ++i)
        s.onNext(1);
    const auto after = engine::testing::allocationCount();
    EXPECT_EQ(after, before);
    EXPECT_EQ(sum, 303);
}

TEST(Operators, FilterMapSkipTakeChain) {
    Subject<int> s;
    std::vector<std::string> out;
    bool completed = false;
    // The order of the stages matters, since skip counts what filter lets through. Of 1 to 10 the
    // even numbers pass, 2 is skipped, 4 and 6 become "#40" and "#60", and take completes on the
    // second. Values from 7 on reach nobody.
    Disposable d = s.asObservable()
                       .filter([](int v) { return v % 2 == 0; })
                       .skip(1)
                       .map([](int v) { return "#" + std::to_string(v * 10); })
                       .take(2)
                       .subscribe([&](const std::string& v) { out.push_back(v); }, [&] { completed = true; });
    for (int i = 1; i <= 10; ++i)
        s.onNext(i);
    EXPECT_EQ(out, (std::vector<std::string>{"#40", "#60"}));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(s.hasObservers()); // take released its source
}

TEST(Operators, MapWithExplicitResultType) {
    Subject<int> s;
    std::vector<double> out;
    // The lambda divides integers, so 5 / 2 is 2 before the conversion to double: the result is
    // 2.0, not 2.5.
    Disposable d =
        s.asObservable().map<double>([](int v) { return v / 2; }).subscribe([&](const double& v) { out.push_back(v); });
    s.onNext(5);
    EXPECT_EQ(out, (std::vector<double>{2.0}));
}

TEST(Operators, TakeZeroCompletesWithoutSubscribing) {
    Subject<int> s;
    Log log;
    // With nothing to take, completion arrives inside subscribe and the subject never gains an
    // observer.
    Disposable d = record(s.asObservable().take(0), log, "t");
    EXPECT_EQ(log, (Log{"tdone"}));
    EXPECT_FALSE(s.hasObservers());
}

TEST(Operators, TakeDisposedOnItsLastValueDoesNotComplete) {
    Subject<int> s;
    Log log;
    Disposable d;
    // The handler disposes its own subscription on the value that would also finish the take.
    // Disposal wins: the completion that would follow the value must check for it and stay silent.
    d = s.asObservable().take(1).subscribe(
        [&](const int& v) {
            log.push_back(std::to_string(v));
            d.dispose();
        },
        [&] { log.push_back("done"); });
    s.onNext(1);
    s.onNext(2);
    EXPECT_EQ(log, (Log{"1"}));
    EXPECT_FALSE(s.hasObservers());
}

TEST(Operators, TakeOfASourceThatDeliversDuringSubscribe) {
    ReactiveProperty<int> p(5);
    Log log;
    // The property delivers 5 while take is still subscribing, before take can hold a handle to
    // its source. The source must be released all the same, or the later 6 would find an observer
    // still attached.
    Disposable d = record(p.asObservable().take(1), log, "t");
    EXPECT_EQ(log, (Log{"t5", "tdone"}));
    EXPECT_FALSE(p.hasObservers());
    p.setValue(6);
    EXPECT_EQ(log.size(), 2u);
}

TEST(Operators, EachSubscriptionCountsOnItsOwn) {
    Subject<int> s;
    Log log;
    // Building the chain starts no count; each subscribe gets its own. "a" skips 1, while "b",
    // joining after that, skips 2 and first hears 3.
    Observable<int> skipped = s.asObservable().skip(1);
    Disposable a = record(skipped, log, "a");
    s.onNext(1);
    Disposable b = record(skipped, log, "b");
    s.onNext(2);
    s.onNext(3);
    EXPECT_EQ(log, (Log{"a2", "a3", "b3"}));
}

} // namespace
} // namespace engine::rx
