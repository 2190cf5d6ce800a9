#pragma once
// A typed context: creates entities of one class and hands out its groups, collectors and indices.
#include "engine/ecs/collector.h"
#include "engine/ecs/context_base.h"
#include "engine/ecs/entity_index.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <new>

namespace engine::ecs {

template <class TEntity> class Context : public ContextBase {
public:
    using ContextBase::ContextBase;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context() override { freeChunks(); }

    /// A new or reused entity, enabled and retained by the context.
    TEntity* createEntity() { return static_cast<TEntity*>(createEntityBase()); }

    Group<TEntity>& getGroup(const Matcher& matcher) { return static_cast<Group<TEntity>&>(getGroupBase(matcher)); }

    /// A collector over the groups of the triggers, already active.
    std::unique_ptr<Collector<TEntity>> createCollector(std::initializer_list<TriggerOnEvent> triggers) {
        std::vector<std::pair<Group<TEntity>*, GroupEvent>> t;
        for (const TriggerOnEvent& trigger : triggers) t.emplace_back(&getGroup(trigger.matcher), trigger.event);
        return std::make_unique<Collector<TEntity>>(std::move(t));
    }

    /// Copies the live entities into `out`.
    void getEntities(std::vector<TEntity*>& out) {
        out.clear();
        for (Entity* e : entitiesRaw()) out.push_back(static_cast<TEntity*>(e));
    }

    /// The store of value component T at `index`, for loops over a group's slots().
    template <class T> ComponentStore<T>& store(int index) { return storeOf<T>(index); }

    /// Calls fn(entity, a, b) for each member of `group` with its components at indexA and indexB, straight from
    /// the stores. The group's membership must not change inside fn.
    template <class A, class B, class Fn> void each(Group<TEntity>& group, int indexA, int indexB, Fn&& fn) {
        A* a = storeOf<A>(indexA).data();
        B* b = storeOf<B>(indexB).data();
        const auto& entities = group.rawMembers();
        const auto& slots = group.slots();
        for (std::size_t i = 0, n = slots.size(); i < n; ++i)
            fn(*static_cast<TEntity*>(entities[i]), a[slots[i]], b[slots[i]]);
    }

    /// Calls fn(a, b) for the components at indexA and indexB of each member of `group`. Runs of evenly spaced
    /// slots are walked as plain (strided) arrays, so simple bodies vectorize; members scattered in short runs are
    /// read by their slots. The group's membership must not change inside fn.
    template <class A, class B, class Fn> void eachComponents(Group<TEntity>& group, int indexA, int indexB, Fn&& fn) {
        A* a = storeOf<A>(indexA).data();
        B* b = storeOf<B>(indexB).data();
        const auto& runs = group.slotRuns();
        const auto& slots = group.slots();
        if (runs.size() * kShortRun > slots.size()) {
            for (const std::uint32_t slot : slots) fn(a[slot], b[slot]);
            return;
        }
        for (const auto& run : runs) {
            A* ra = a + run.first;
            B* rb = b + run.first;
            if (run.stride == 1) {
                for (std::uint32_t k = 0; k < run.length; ++k) fn(ra[k], rb[k]);
            } else if (run.stride == 2) { // members between others: a step the compiler knows
                for (std::size_t k = 0, end = std::size_t{run.length} * 2; k < end; k += 2) fn(ra[k], rb[k]);
            } else {
                const std::size_t step = run.stride;
                for (std::size_t k = 0, end = run.length * step; k < end; k += step) fn(ra[k], rb[k]);
            }
        }
    }

    /// The index registered under `name` (a name constant builds no string); error when there is none.
    template <class TIndex> TIndex& getIndex(std::string_view name) const {
        return static_cast<TIndex&>(getEntityIndex(name));
    }

private:
    static_assert(sizeof(TEntity) == sizeof(Entity) && alignof(TEntity) <= kEntityChunkHeaderBytes,
                  "typed entities add no data: their components live in the context's stores");

    Entity* allocateEntity(EntityShared& shared, std::uint32_t slot) override {
        if (m_chunks.empty() || m_usedInChunk == kPerChunk) {
            void* memory = ::operator new(kEntityChunkBytes, std::align_val_t{kEntityChunkBytes});
            m_chunks.push_back(new (memory) EntityChunkHeader{&shared, slot});
            m_usedInChunk = 0;
        }
        std::byte* at = reinterpret_cast<std::byte*>(m_chunks.back()) + kEntityChunkHeaderBytes +
                        m_usedInChunk * sizeof(TEntity);
        ++m_usedInChunk;
        return new (at) TEntity();
    }
    std::unique_ptr<GroupBase> makeGroup(const Matcher& matcher) override {
        return std::make_unique<Group<TEntity>>(matcher);
    }
    void freeChunks() {
        for (std::size_t c = 0; c < m_chunks.size(); ++c) {
            std::byte* first = reinterpret_cast<std::byte*>(m_chunks[c]) + kEntityChunkHeaderBytes;
            const std::size_t used = c + 1 == m_chunks.size() ? m_usedInChunk : kPerChunk;
            for (std::size_t i = 0; i < used; ++i)
                std::launder(reinterpret_cast<TEntity*>(first + i * sizeof(TEntity)))->~TEntity();
            ::operator delete(m_chunks[c], std::align_val_t{kEntityChunkBytes});
        }
        m_chunks.clear();
    }

    // Runs shorter than this on average are not worth walking as runs.
    static constexpr std::size_t kShortRun = 4;
    // Entities live in fixed chunks: stable addresses, reused, never freed before the context.
    static constexpr std::size_t kPerChunk = (kEntityChunkBytes - kEntityChunkHeaderBytes) / sizeof(TEntity);
    std::vector<EntityChunkHeader*> m_chunks;
    std::size_t m_usedInChunk = 0;
};

} // namespace engine::ecs
