// Entity framework costs beside a plain struct-of-arrays loop doing the same work, at 2^16, 2^18 and 2^20
// entities: create, iterate over two components (a group of consecutive slots and one whose members sit in every
// other slot), replace with a listening group, destroy.
#include "engine/ecs/context.h"
#include "engine/math/vector.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using engine::Vector3;

struct PositionComponent {
    Vector3 Value;
};
struct VelocityComponent {
    Vector3 Value;
};
// Component indices: the same number goes to registerComponent(), to get, add and replace, and to
// the matchers, so a new component needs a value before Total, a name in kNames and a
// registration.
enum { Position = 0, Velocity = 1, Total = 2 };
// Ordered by index: kNames[Velocity] must be "Velocity", and there is one name for each index
// below Total.
const char* const kNames[] = {"Position", "Velocity"};

// Typed access over the index-based calls of the base entity. Each method pairs an index with a
// component type, and that pair must match the one BenchContext registers. position() and
// velocity() hand out references, so a caller can write a component in place without going through
// replace().
class BenchEntity : public engine::ecs::Entity {
public:
    PositionComponent& position() { return get<PositionComponent>(Position); }
    VelocityComponent& velocity() { return get<VelocityComponent>(Velocity); }
    void AddPosition(Vector3 v) { add(Position, PositionComponent{v}); }
    void AddVelocity(Vector3 v) { add(Velocity, VelocityComponent{v}); }
    void ReplacePosition(Vector3 v) { replace(Position, PositionComponent{v}); }
};

class BenchContext : public engine::ecs::Context<BenchEntity> {
public:
    BenchContext() : Context("Bench", Total, kNames, 0) {
        registerComponent<PositionComponent>(Position);
        registerComponent<VelocityComponent>(Velocity);
    }
};

// One step of 1/60 s: with the velocity {1, 0, 2} used here, a pass adds about 0.0167 to x and
// 0.0333 to z.
constexpr float kDt = 1.0f / 60.0f;

// Gives n entities both components, so all of them match a group of Position and Velocity. An
// entity qualifies only with its second add; callers that ask for the group first therefore have
// it kept up to date during the filling.
void fill(BenchContext& ctx, int n) {
    for (int i = 0; i < n; ++i) {
        BenchEntity* e = ctx.createEntity();
        e->AddPosition({static_cast<float>(i), 0, 0});
        e->AddVelocity({1, 0, 2});
    }
}

// --- create ---------------------------------------------------------------------------------------------------

void BM_Ecs_Create(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto ctx = std::make_unique<BenchContext>();
        // Requested before the filling, so the timed part includes the upkeep of a live group and
        // not just the storing of components.
        auto& group = ctx->getGroup(engine::ecs::Matcher::AllOf({Position, Velocity}));
        state.ResumeTiming();
        fill(*ctx, n);
        benchmark::DoNotOptimize(group.count());
        state.PauseTiming();
        // The context is torn down while the clock is stopped, which leaves only the filling in
        // the measurement.
        ctx.reset();
        state.ResumeTiming();
    }
    // Items are entities, so the reported rate can be compared across sizes and with the plain
    // loop.
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Plain_Create(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Both vectors start empty in every pass and nothing is reserved, so the cost of growing
        // them is part of the result.
        std::vector<Vector3> pos, vel;
        for (int i = 0; i < n; ++i) {
            pos.push_back({static_cast<float>(i), 0, 0});
            vel.push_back({1, 0, 2});
        }
        benchmark::DoNotOptimize(pos.data());
        benchmark::DoNotOptimize(vel.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// --- iterate two components ---------------------------------------------------------------------------------

// Both walks over the group of Position and Velocity, with the context filled by Fill.
template <void (*Fill)(BenchContext&, int)> void iterateByPointers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchContext ctx;
    auto& group = ctx.getGroup(engine::ecs::Matcher::AllOf({Position, Velocity}));
    // Runs before the state loop and is therefore untimed. Positions carry over from pass to pass,
    // but the amount of work stays the same.
    Fill(ctx, n);
    for (auto _ : state) {
        for (BenchEntity* e : group) e->position().Value += e->velocity().Value * kDt;
        // Makes the compiler treat the written positions as observed; without it the stores could
        // be dropped as unused.
        benchmark::ClobberMemory();
    }
    // Counts group members, not entities: after fillFragmented the context holds 2n entities, but
    // the walk visits n.
    state.SetItemsProcessed(state.iterations() * n);
}

// The same loop through eachComponents(): components straight from the stores by the group's slots.
template <void (*Fill)(BenchContext&, int)> void iterateEach(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchContext ctx;
    auto& group = ctx.getGroup(engine::ecs::Matcher::AllOf({Position, Velocity}));
    Fill(ctx, n);
    for (auto _ : state) {
        // The template types, the indices and the lambda's parameters must be in the same order:
        // the first type is read at the first index and arrives as the first argument.
        ctx.eachComponents<PositionComponent, VelocityComponent>(
            group, Position, Velocity,
            [](PositionComponent& p, const VelocityComponent& v) { p.Value += v.Value * kDt; });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// A group of n members in every other slot: the entities between them hold a position but no velocity, as when
// animals and the boat's seats share the water.
void fillFragmented(BenchContext& ctx, int n) {
    // With n = 3 this creates entities 0 to 5, and 0, 2 and 4 get a velocity, which makes three
    // members. At the largest size 2 * n is 2^21, well inside int.
    for (int i = 0; i < 2 * n; ++i) {
        BenchEntity* e = ctx.createEntity();
        e->AddPosition({static_cast<float>(i), 0, 0});
        if (i % 2 == 0) e->AddVelocity({1, 0, 2});
    }
}

void BM_Ecs_Iterate(benchmark::State& state) { iterateByPointers<fill>(state); }
void BM_Ecs_IterateEach(benchmark::State& state) { iterateEach<fill>(state); }
void BM_Ecs_IterateFragmented(benchmark::State& state) { iterateByPointers<fillFragmented>(state); }
void BM_Ecs_IterateEachFragmented(benchmark::State& state) { iterateEach<fillFragmented>(state); }

void BM_Plain_Iterate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Vector3> pos(static_cast<size_t>(n)), vel(static_cast<size_t>(n), Vector3{1, 0, 2});
    for (auto _ : state) {
        for (size_t i = 0; i < pos.size(); ++i) pos[i] += vel[i] * kDt;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// --- replace with an event: a collector watching the group hears every replacement --------------------------

void BM_Ecs_ReplaceWithEvent(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchContext ctx;
    auto& group = ctx.getGroup(engine::ecs::Matcher::AllOf({Position, Velocity}));
    // Set up before fill(), so it is already listening while positions are being added.
    auto collector = ctx.createCollector({engine::ecs::Matcher::AllOf({Position}).added()});
    fill(ctx, n);
    std::vector<BenchEntity*> entities;
    // The members are copied to a vector, so the timed loop walks a plain list and does not
    // iterate the group while replacing components of its members.
    group.getEntities(entities);
    for (auto _ : state) {
        for (BenchEntity* e : entities) e->ReplacePosition(e->position().Value + e->velocity().Value * kDt);
        benchmark::DoNotOptimize(collector->count());
        // Emptying the collector is untimed, and it lets the next pass collect every entity anew.
        state.PauseTiming();
        collector->clearCollectedEntities();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Plain_ReplaceWithEvent(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Vector3> pos(static_cast<size_t>(n)), vel(static_cast<size_t>(n), Vector3{1, 0, 2});
    std::vector<unsigned> changed;
    // seen admits each index once between two clearings, so changed never exceeds n entries and
    // push_back never reallocates during the measurement.
    changed.reserve(static_cast<size_t>(n));
    std::vector<unsigned char> seen(static_cast<size_t>(n));
    for (auto _ : state) {
        for (size_t i = 0; i < pos.size(); ++i) {
            pos[i] = pos[i] + vel[i] * kDt;
            if (!seen[i]) { // the "event": remember each changed entity once
                seen[i] = 1;
                changed.push_back(static_cast<unsigned>(i));
            }
        }
        benchmark::DoNotOptimize(changed.size());
        state.PauseTiming();
        // Must come before changed.clear(), since changed lists the flags to reset. clear() keeps
        // the capacity, so the reservation above still holds in the next pass.
        for (unsigned i : changed) seen[i] = 0;
        changed.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// --- destroy ----------------------------------------------------------------------------------------------------

void BM_Ecs_Destroy(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto ctx = std::make_unique<BenchContext>();
        auto& group = ctx->getGroup(engine::ecs::Matcher::AllOf({Position, Velocity}));
        // Destroying uses up the entities, so each pass needs a newly filled context, built with
        // the clock stopped.
        fill(*ctx, n);
        state.ResumeTiming();
        // The group is alive here, so its members' removal is timed along with the destruction.
        ctx->destroyAllEntities();
        benchmark::DoNotOptimize(group.count());
        state.PauseTiming();
        ctx.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Plain_Destroy(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Vector3> pos(static_cast<size_t>(n)), vel(static_cast<size_t>(n));
        std::vector<unsigned> live(static_cast<size_t>(n));
        // live holds the indices 0 to n - 1 and is consumed from the back: for n = 3 the order is
        // 2, 1, 0.
        for (size_t i = 0; i < live.size(); ++i) live[i] = static_cast<unsigned>(i);
        state.ResumeTiming();
        while (!live.empty()) { // swap-remove one by one, resetting the values, as a context does
            const unsigned i = live.back();
            pos[i] = {};
            vel[i] = {};
            live.pop_back();
        }
        benchmark::DoNotOptimize(pos.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Expands to the arguments 65536, 262144 and 1048576, reported in milliseconds. It is a macro
// because it continues the call chain after each BENCHMARK(...)->.
#define ENTITY_COUNTS RangeMultiplier(4)->Range(1 << 16, 1 << 20)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Ecs_Create)->ENTITY_COUNTS;
BENCHMARK(BM_Plain_Create)->ENTITY_COUNTS;
BENCHMARK(BM_Ecs_Iterate)->ENTITY_COUNTS;
BENCHMARK(BM_Ecs_IterateEach)->ENTITY_COUNTS;
BENCHMARK(BM_Ecs_IterateFragmented)->ENTITY_COUNTS;
BENCHMARK(BM_Ecs_IterateEachFragmented)->ENTITY_COUNTS;
BENCHMARK(BM_Plain_Iterate)->ENTITY_COUNTS;
BENCHMARK(BM_Ecs_ReplaceWithEvent)->ENTITY_COUNTS;
BENCHMARK(BM_Plain_ReplaceWithEvent)->ENTITY_COUNTS;
BENCHMARK(BM_Ecs_Destroy)->ENTITY_COUNTS;
BENCHMARK(BM_Plain_Destroy)->ENTITY_COUNTS;

} // namespace
