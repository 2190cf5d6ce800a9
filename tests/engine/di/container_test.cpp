/*
 * Pins down the rules of a dependency injection container: which instance a lookup returns, when
 * it is built, and in what order its lifecycle hooks run. Most lifecycle tests bind services that
 * write each construction and hook call into a shared log, then compare the whole sequence after
 * start, tick and dispose. Others link a child container to the root to check lookups through the
 * parent and who disposes what. The rest provoke errors and match the message text, since it has
 * to name the types involved.
 */
#include "engine/di/container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine::di {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct IWeather {
    virtual ~IWeather() = default;
    virtual int windSpeed() const = 0;
};
struct IHarbour {
    virtual ~IHarbour() = default;
    virtual int berths() const = 0;
};

// Two interfaces so that IHarbour sits at a non-zero offset inside the object.
struct Port : IWeather, IHarbour {
    int windSpeed() const override { return 7; }
    int berths() const override { return 3; }
};

// Records every lifecycle call into a shared log.
struct Log {
    // Held by shared_ptr in the fixture and in each service, so a dispose call made late still has
    // somewhere to write.
    std::vector<std::string> lines;
};

// Implements all three hooks, so the log shows for each service whether and when the container
// called them.
struct Service : IInitializable, ITickable, IDisposable {
    Service(std::shared_ptr<Log> log, std::string name) : log(std::move(log)), name(std::move(name)) {
        // Goes through `this->` because the parameters have the same names as the members and were
        // just moved from; plain `log` would be a null pointer here.
        this->log->lines.push_back("new " + this->name);
    }
    void initialize() override { log->lines.push_back("init " + name); }
    void tick() override { log->lines.push_back("tick " + name); }
    void dispose() override { log->lines.push_back("dispose " + name); }
    std::shared_ptr<Log> log;
    std::string name;
};
// A type of its own, because bindings are looked up by type; it adds nothing to Service but
// inherits its constructor.
struct Radar : Service {
    using Service::Service;
};
struct Sonar : Service {
    using Service::Service;
};
struct Lighthouse : Service {
    using Service::Service;
};

// Plain class (no hooks) that counts constructions.
struct Counted {
    // Without a default constructor the container cannot build it unaided, so the tests bind it
    // with a factory that passes the counter.
    explicit Counted(int& count) { ++count; }
};

// Built by Container::instantiate: one required and two optional dependencies.
struct Ferry {
    using Inject = engine::di::Inject<IWeather, Optional<IHarbour>, Optional<Counted>>;
    // The parameters follow the order of the Inject list, one shared_ptr for each entry. An
    // Optional entry with no binding arrives as null.
    Ferry(std::shared_ptr<IWeather> w, std::shared_ptr<IHarbour> h, std::shared_ptr<Counted> c)
        : weather(std::move(w)), harbour(std::move(h)), counted(std::move(c)) {}
    std::shared_ptr<IWeather> weather;
    std::shared_ptr<IHarbour> harbour;
    std::shared_ptr<Counted> counted;
};

// A required dependency that is not bound.
struct Stranded {
    using Inject = engine::di::Inject<Counted>;
    explicit Stranded(std::shared_ptr<Counted>) {}
};

// Binds S to a factory that holds copies of the log pointer and the name, because it may run long
// after the caller's arguments are gone.
template <class S> void bindService(Container& c, const std::shared_ptr<Log>& log, const std::string& name) {
    c.bind<S>().fromFactory([log, name](Container&) { return std::make_shared<S>(log, name); });
}

class ContainerTest : public ::testing::Test {
protected:
    std::shared_ptr<Log> log = std::make_shared<Log>();
    Container root;
};

TEST_F(ContainerTest, OneImplementationBoundToSeveralInterfacesSharesOneInstance) {
    root.bind<Port>().to<IWeather, IHarbour>();
    auto port = root.resolve<Port>();
    auto weather = root.resolve<IWeather>();
    auto harbour = root.resolve<IHarbour>();

    // The casts matter: converting a Port pointer to one of its bases can shift the address, so
    // each interface is compared with its own sub-object.
    EXPECT_EQ(weather.get(), static_cast<IWeather*>(port.get()));
    EXPECT_EQ(harbour.get(), static_cast<IHarbour*>(port.get()));
    EXPECT_EQ(harbour->berths(), 3); // the pointer really is the IHarbour sub-object
    EXPECT_EQ(weather->windSpeed(), 7);
    EXPECT_EQ(root.resolve<IHarbour>(), harbour);
}

TEST_F(ContainerTest, SingleIsLazyUnlessNonLazyOrInitializable) {
    // The factories below capture these locals by reference, while `root` belongs to the fixture
    // and outlives them. They must therefore not run after this test body ends.
    int lazyCount = 0;
    int eagerCount = 0;
    root.bind<Counted>().fromFactory([&](Container&) { return std::make_shared<Counted>(lazyCount); });
    // Needs its own type to get its own binding beside the lazy Counted.
    struct Eager : Counted {
        using Counted::Counted;
    };
    root.bind<Eager>().fromFactory([&](Container&) { return std::make_shared<Eager>(eagerCount); }).nonLazy();
    bindService<Radar>(root, log, "radar");

    root.start();
    EXPECT_EQ(lazyCount, 0);
    EXPECT_EQ(eagerCount, 1);
    // Radar was neither resolved nor marked nonLazy: start() built it because it is
    // IInitializable.
    EXPECT_THAT(log->lines, ElementsAre("new radar", "init radar"));

    root.resolve<Counted>();
    root.resolve<Counted>();
    root.resolve<Eager>();
    EXPECT_EQ(lazyCount, 1);
    EXPECT_EQ(eagerCount, 1);
}

TEST_F(ContainerTest, TransientBuildsEveryTimeAndGetsNoHooks) {
    root.bind<Radar>().fromFactory([this](Container&) { return std::make_shared<Radar>(log, "radar"); }).asTransient();
    root.start();
    auto a = root.resolve<Radar>();
    auto b = root.resolve<Radar>();
    // Both transients are still alive here, yet neither tick nor dispose reaches them; the log
    // ends with the two constructions.
    root.tick();
    root.dispose();

    EXPECT_NE(a, b);
    EXPECT_THAT(log->lines, ElementsAre("new radar", "new radar"));
}

TEST_F(ContainerTest, FromNewInjectsThroughConstruct) {
    struct Boat {
        // The container calls this after default construction and passes itself, so the object can
        // fetch what it needs.
        void construct(Container& c) { weather = c.resolve<IWeather>(); }
        std::shared_ptr<IWeather> weather;
    };
    struct Buoy {}; // no construct(): inject is a no-op
    static_assert(Injectable<Boat> && !Injectable<Buoy>);

    root.bind<Port>().to<IWeather>();
    root.bind<Boat>(); // fromNew is the default for default-constructible classes
    auto boat = root.resolve<Boat>();
    ASSERT_NE(boat->weather, nullptr);
    EXPECT_EQ(boat->weather, root.resolve<IWeather>());

    // Made outside the container and not bound by this test; inject() only runs construct() on it,
    // which finds the same weather instance.
    Boat manual;
    root.inject(manual);
    EXPECT_EQ(manual.weather, boat->weather);
}

TEST_F(ContainerTest, InstantiateBuildsFromTheInjectListWithoutKeepingTheObject) {
    root.bind<Port>().to<IWeather, IHarbour>().asSingle();
    // The child has no bindings of its own, so what Ferry needs must be found in the parent.
    auto child = root.createChild();
    auto first = child->instantiate<Ferry>();
    auto second = child->instantiate<Ferry>();
    EXPECT_NE(first, second) << "a new object every time";
    EXPECT_EQ(first->weather, root.resolve<IWeather>()) << "dependencies come through the parent chain";
    EXPECT_EQ(first->harbour, root.resolve<IHarbour>());
    EXPECT_EQ(first->counted, nullptr) << "an optional dependency that is not bound is null";
    // Building a Ferry did not register the type, which is why a second call makes another object.
    EXPECT_FALSE(child->has<Ferry>());

    EXPECT_THROW(child->instantiate<Stranded>(), ResolveError) << "a required dependency must be bound";
}

TEST_F(ContainerTest, HooksRunInBindOrderOncePerInstance) {
    bindService<Radar>(root, log, "radar");
    bindService<Sonar>(root, log, "sonar");
    // Bound to several interfaces and resolved through them: still one initialize/tick/dispose.
    root.bind<Lighthouse>().to<IInitializable, ITickable, IDisposable>().fromFactory(
        [this](Container&) { return std::make_shared<Lighthouse>(log, "light"); });

    root.resolve<Sonar>(); // created before radar, but hooks follow bind order
    // This lookup is unambiguous because only Lighthouse is bound to ITickable. Radar and Sonar
    // implement it too, but are bound under their own types alone.
    root.resolve<ITickable>();
    // Builds the missing radar, then initializes in bind order: radar, sonar, light, although they
    // were created as sonar, light, radar.
    root.start();
    root.tick();
    root.dispose();

    EXPECT_THAT(log->lines, ElementsAre("new sonar", "new light", "new radar", "init radar", "init sonar", "init light",
                                        "tick radar", "tick sonar", "tick light", "dispose radar", "dispose sonar",
                                        "dispose light"));
}

TEST_F(ContainerTest, SameObjectBoundTwiceGetsHooksOnce) {
    auto radar = std::make_shared<Radar>(log, "radar");
    root.bind<Radar>().fromInstance(radar);
    // A second binding for the very same object. Hooks go by the object and not by the binding, so
    // each one runs once.
    root.bind<Service>().fromInstance(radar);
    root.start();
    root.tick();
    root.dispose();
    EXPECT_THAT(log->lines, ElementsAre("new radar", "init radar", "tick radar", "dispose radar"));
}

TEST_F(ContainerTest, TickOnlyReachesCreatedInstancesAndDestructorDisposes) {
    {
        // Lives in an inner block so that its destructor has run by the time the log is checked.
        Container c;
        bindService<Radar>(c, log, "radar");
        struct Clock : ITickable {
            void tick() override {}
        };
        c.bind<Clock>(); // lazy, never resolved: must not be built by tick()
        c.resolve<Radar>();
        // There was no start(), so the log has no "init" line, yet the radar created by resolve is
        // ticked all the same.
        c.tick();
        EXPECT_FALSE(c.disposed());
    }
    EXPECT_THAT(log->lines, ElementsAre("new radar", "tick radar", "dispose radar"));
}

TEST_F(ContainerTest, ChildSeesParentAndOverridesIt) {
    // Also an IWeather through Port, but the child binds it to IHarbour only, so a weather lookup
    // in the child still goes on to the root.
    struct Port2 : Port {
        int berths() const override { return 9; }
    };
    root.bind<Port>().to<IWeather, IHarbour>();
    auto child = root.createChild();
    child->bind<Port2>().to<IHarbour>();

    EXPECT_EQ(child->resolve<IWeather>(), root.resolve<IWeather>());
    EXPECT_EQ(child->resolve<IHarbour>()->berths(), 9);
    EXPECT_EQ(root.resolve<IHarbour>()->berths(), 3);
    EXPECT_TRUE(child->has<IWeather>());
    // Lookups go from child to parent and not back: the root does not see what the child has
    // bound.
    EXPECT_FALSE(root.has<Port2>());
    EXPECT_EQ(root.tryResolve<Port2>(), nullptr);
}

TEST_F(ContainerTest, ChildDisposalLeavesParentInstances) {
    bindService<Radar>(root, log, "radar");
    auto child = root.createChild();
    bindService<Sonar>(*child, log, "sonar");
    child->start();
    // Built here for the first time and without an "init" line: starting the child did not start
    // the root that owns the radar.
    auto radarBefore = child->resolve<Radar>(); // a parent single resolved through the child
    // Drops the child, whose destructor disposes the sonar it owns and leaves the radar to the
    // root.
    child.reset();

    EXPECT_THAT(log->lines, ElementsAre("new sonar", "init sonar", "new radar", "dispose sonar"));
    EXPECT_EQ(root.resolve<Radar>(), radarBefore);
    EXPECT_FALSE(root.disposed());
}

TEST_F(ContainerTest, ParentDisposesLiveChildrenFirst) {
    bindService<Radar>(root, log, "radar");
    auto child = root.createChild();
    bindService<Sonar>(*child, log, "sonar");
    root.start();
    child->start();
    // The test still holds the child, so the root has to dispose it while it is alive. The order
    // is sonar first, then radar, so that child services go before the parent services they may
    // use.
    root.dispose();

    EXPECT_TRUE(child->disposed());
    EXPECT_THAT(log->lines,
                ElementsAre("new radar", "init radar", "new sonar", "init sonar", "dispose sonar", "dispose radar"));
    // A disposed child refuses even a type that is bound in its parent.
    EXPECT_THROW(child->resolve<Radar>(), ResolveError);
}

TEST_F(ContainerTest, ResolveAllKeepsBindOrderParentsFirst) {
    struct IAlarm {
        virtual ~IAlarm() = default;
        virtual std::string id() const = 0;
    };
    struct Bell : IAlarm {
        std::string id() const override { return "bell"; }
    };
    struct Horn : IAlarm {
        std::string id() const override { return "horn"; }
    };
    struct Siren : IAlarm {
        std::string id() const override { return "siren"; }
    };
    // Horn is bound before Bell, against the order of declaration, so the result can only follow
    // the order of binding.
    root.bind<Horn>().to<IAlarm>();
    root.bind<Bell>().to<IAlarm>();
    auto child = root.createChild();
    child->bind<Siren>().to<IAlarm>();

    std::vector<std::string> ids;
    for (const auto& alarm : child->resolveAll<IAlarm>())
        ids.push_back(alarm->id());
    EXPECT_THAT(ids, ElementsAre("horn", "bell", "siren"));
    EXPECT_EQ(root.resolveAll<IAlarm>().size(), 2u);
    // The list holds the same single instances that a plain resolve returns, not new ones.
    EXPECT_EQ(root.resolveAll<IAlarm>().front(), root.resolve<Horn>());
    // Having no binding is not an error here: the result is just empty, where resolve would throw.
    EXPECT_TRUE(root.resolveAll<IWeather>().empty());

    // With two candidates a plain resolve is ambiguous and says so.
    try {
        root.resolve<IAlarm>();
        FAIL() << "expected ResolveError";
    } catch (const ResolveError& e) {
        // The expected text stops at the namespace because IAlarm is local to this test, so its
        // full name goes on with the enclosing function.
        EXPECT_THAT(e.what(), HasSubstr("2 bindings for engine::di::(anonymous namespace)::"));
    }
}

struct Anchor {};
struct Winch {
    explicit Winch(std::shared_ptr<Anchor> a) : anchor(std::move(a)) {}
    std::shared_ptr<Anchor> anchor;
};

// Many types looked up over and over, some of them asked for before they are bound: each read finds its own.
template <int N> struct Buoy {
    // Differs for each type, so a lookup that returned the wrong binding would show a wrong
    // number.
    int number = N;
};
template <int... N> void bindBuoys(Container& c, std::integer_sequence<int, N...>) {
    (c.bind<Buoy<N>>(), ...);
}
// Resolves each type in turn and stops at the first wrong number. A missing binding throws instead
// of giving false.
template <int... N> bool buoysAnswer(Container& c, std::integer_sequence<int, N...>) {
    return ((c.resolve<Buoy<N>>()->number == N) && ...);
}

TEST_F(ContainerTest, RepeatedLookUpsOfManyTypesEachFindTheirOwnAndSeeLaterBindings) {
    auto child = root.createChild();
    // Buoys 40 and 41 are asked for before they exist. These misses must not be remembered,
    // because both are bound further down and have to be found then.
    EXPECT_THROW(child->resolve<Buoy<40>>(), ResolveError);
    EXPECT_EQ(child->tryResolve<Buoy<41>>(), nullptr);
    // Covers numbers 0 to 39, which leaves 40 and 41 unbound.
    bindBuoys(root, std::make_integer_sequence<int, 40>{});
    // Repeated, and through both containers, so that later rounds ask for types that have been
    // looked up before.
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(buoysAnswer(root, std::make_integer_sequence<int, 40>{}));
        EXPECT_TRUE(buoysAnswer(*child, std::make_integer_sequence<int, 40>{}));
    }
    // Bound in the root after the child failed to find it: the child must notice a new binding in
    // its parent.
    root.bind<Buoy<40>>();
    child->bind<Buoy<41>>();
    EXPECT_EQ(child->resolve<Buoy<40>>()->number, 40);
    EXPECT_EQ(child->resolve<Buoy<41>>()->number, 41);
    EXPECT_EQ(root.tryResolve<Buoy<41>>(), nullptr) << "a child's binding stays in the child";
}

TEST_F(ContainerTest, MissingBindingNamesTheTypeAndWhoNeededIt) {
    try {
        root.resolve<Anchor>();
        FAIL() << "expected ResolveError";
    } catch (const ResolveError& e) {
        // An exact match: asked for directly, the type is named without any "while resolving"
        // part.
        EXPECT_STREQ(e.what(), "no binding for engine::di::(anonymous namespace)::Anchor");
    }
    EXPECT_EQ(root.tryResolve<Anchor>(), nullptr);

    // Resolves Anchor inside the factory, so the error arises one level down and must also name
    // Winch as the type that needed it.
    root.bind<Winch>().fromFactory([](Container& c) { return std::make_shared<Winch>(c.resolve<Anchor>()); });
    try {
        root.resolve<Winch>();
        FAIL() << "expected ResolveError";
    } catch (const ResolveError& e) {
        EXPECT_THAT(e.what(), HasSubstr("no binding for engine::di::(anonymous namespace)::Anchor"));
        EXPECT_THAT(e.what(), HasSubstr("while resolving engine::di::(anonymous namespace)::Winch"));
    }

    // The failed build left nothing behind: binding the missing piece makes it work.
    root.bind<Anchor>();
    // The same Winch binding is used again after its failed build, now that Anchor can be found.
    EXPECT_NE(root.resolve<Winch>()->anchor, nullptr);
}

// Declared ahead because Keel and Hull point to each other; a shared_ptr member accepts a type
// that is not complete yet.
struct Hull;
struct Keel {
    explicit Keel(std::shared_ptr<Hull> h) : hull(std::move(h)) {}
    std::shared_ptr<Hull> hull;
};
struct Hull {
    explicit Hull(std::shared_ptr<Keel> k) : keel(std::move(k)) {}
    std::shared_ptr<Keel> keel;
};

TEST_F(ContainerTest, CircularDependencyIsReportedWithItsPath) {
    root.bind<Hull>().fromFactory([](Container& c) { return std::make_shared<Hull>(c.resolve<Keel>()); });
    root.bind<Keel>().fromFactory([](Container& c) { return std::make_shared<Keel>(c.resolve<Hull>()); });
    int built = 0;
    // Has nothing to do with the cycle. It is resolved at the end to show that the container still
    // works after two failed attempts.
    root.bind<Counted>().fromFactory([&](Container&) { return std::make_shared<Counted>(built); });

    for (int attempt = 0; attempt < 2; ++attempt) { // the second attempt must not see a stale path
        try {
            root.resolve<Hull>();
            FAIL() << "expected ResolveError";
        } catch (const ResolveError& e) {
            // The path starts and ends with Hull: resolving it asks for Keel, which asks for Hull
            // while that is still being built.
            EXPECT_STREQ(e.what(),
                         "circular dependency: engine::di::(anonymous namespace)::Hull -> "
                         "engine::di::(anonymous namespace)::Keel -> engine::di::(anonymous namespace)::Hull");
        }
    }
    EXPECT_NO_THROW(root.resolve<Counted>());
    EXPECT_EQ(built, 1);
}

TEST_F(ContainerTest, CircularDependencyAcrossChildAndParentIsCaught) {
    // Scene binding needs project Hull; Hull needs Keel which needs Hull.
    root.bind<Hull>().fromFactory([](Container& c) { return std::make_shared<Hull>(c.resolve<Keel>()); });
    root.bind<Keel>().fromFactory([](Container& c) { return std::make_shared<Keel>(c.resolve<Hull>()); });
    auto child = root.createChild();
    struct Deck {};
    child->bind<Deck>().fromFactory([](Container& c) {
        // The result is dropped, since only the lookup matters: it leads from the child's binding
        // into the root's cycle.
        c.resolve<Hull>();
        return std::make_shared<Deck>();
    });
    try {
        child->resolve<Deck>();
        FAIL() << "expected ResolveError";
    } catch (const ResolveError& e) {
        EXPECT_THAT(e.what(), HasSubstr("circular dependency: "));
        // One path runs through both containers, from the child's Deck to the root's Hull, so the
        // chain of builds is followed across the parent link.
        EXPECT_THAT(e.what(), HasSubstr("Deck -> engine::di::(anonymous namespace)::Hull -> "));
    }
}

TEST_F(ContainerTest, MisuseIsRejected) {
    // A factory that returns null counts as a failed build, so resolve throws and does not hand
    // the null on.
    root.bind<Anchor>().fromFactory([](Container&) { return std::shared_ptr<Anchor>(); });
    EXPECT_THROW(root.resolve<Anchor>(), ResolveError);
    struct NeedsArgs {
        explicit NeedsArgs(int) {}
    };
    // The binding itself compiles and is accepted; the error comes only when the type is resolved.
    root.bind<NeedsArgs>(); // no default constructor and no factory
    try {
        root.resolve<NeedsArgs>();
        FAIL() << "expected ResolveError";
    } catch (const ResolveError& e) {
        EXPECT_THAT(e.what(), HasSubstr("NeedsArgs has no way to be built"));
    }
    // Refused while binding, before anything is resolved.
    EXPECT_THROW(root.bind<Port>().fromInstance(nullptr), std::invalid_argument);
    // One ready object cannot be built anew for each resolve, so the two settings contradict each
    // other. The Winch has no anchor but the pointer to it is not null, so the error comes from
    // asTransient and not from the null check above.
    EXPECT_THROW(root.bind<Winch>().fromInstance(std::make_shared<Winch>(nullptr)).asTransient(), std::logic_error);
}

} // namespace
} // namespace engine::di
