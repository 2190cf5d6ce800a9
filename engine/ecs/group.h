#pragma once
// A group holds the entities of a context that match one matcher and is kept current on every component change.
#include "engine/ecs/entity.h"
#include "engine/ecs/matcher.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine::ecs {

class GroupBase;

/// Which of a group's events an observer handles.
enum GroupEventsHeard : unsigned { kHearsAdded = 1, kHearsRemoved = 2, kHearsUpdated = 4, kHearsAll = 7 };

/// Receives a group's membership events; collectors and entity indices are observers.
class IGroupObserver {
public:
    virtual ~IGroupObserver() = default;
    /// The events of `group` this observer handles (GroupEventsHeard bits), asked once as it starts observing;
    /// the group calls it for no others.
    [[nodiscard]] virtual unsigned eventsHeard(const GroupBase& /*group*/) const { return kHearsAll; }
    virtual void onEntityAdded(GroupBase&, Entity&, int /*index*/, const void* /*component*/) {}
    virtual void onEntityRemoved(GroupBase&, Entity&, int /*index*/, const void* /*component*/) {}
    virtual void onEntityUpdated(GroupBase&, Entity&, int /*index*/, const void* /*prev*/, const void* /*cur*/) {}
};

/// Walks entity pointers as pointers to their typed class (typed entities add no data to Entity).
template <class TEntity> class EntityIterator {
public:
    explicit EntityIterator(Entity* const* p) : m_p(p) {}
    TEntity* operator*() const { return static_cast<TEntity*>(*m_p); }
    EntityIterator& operator++() {
        ++m_p;
        return *this;
    }
    bool operator!=(const EntityIterator& o) const { return m_p != o.m_p; }

private:
    Entity* const* m_p;
};

/// A read-only view of a list of entity pointers as their typed class; valid until the list changes.
template <class TEntity> class EntityRange {
public:
    explicit EntityRange(const std::vector<Entity*>& entities) : m_entities(&entities) {}
    [[nodiscard]] EntityIterator<TEntity> begin() const { return EntityIterator<TEntity>(m_entities->data()); }
    [[nodiscard]] EntityIterator<TEntity> end() const {
        return EntityIterator<TEntity>(m_entities->data() + m_entities->size());
    }
    [[nodiscard]] std::size_t size() const { return m_entities->size(); }
    [[nodiscard]] bool empty() const { return m_entities->empty(); }
    TEntity* operator[](std::size_t i) const { return static_cast<TEntity*>((*m_entities)[i]); }

private:
    const std::vector<Entity*>* m_entities;
};

/// The untyped part of a collector: the entities it gathered, each once and retained, in the order they were first
/// gathered since the last clear. Groups and replacements hand entities to it without a virtual call.
class CollectorBase : public IGroupObserver {
public:
    [[nodiscard]] std::size_t count() const { return m_count; }
    /// The count's own storage, for whoever checks it often (it stays valid for the collector's lifetime).
    [[nodiscard]] const std::size_t& countHeld() const { return m_count; }
    void clearCollectedEntities() {
        for (Entity* e : m_collected) {
            m_member[e->slot()] = 0;
            e->release(this);
        }
        m_collected.clear();
        m_count = 0;
    }
    /// Gathers `e` unless it is already held.
    void collect(Entity& e) {
        const std::uint32_t slot = e.slot();
        if (slot >= m_member.size()) m_member.resize(std::max<std::size_t>(slot + 1, m_member.size() * 2));
        unsigned char& member = m_member[slot];
        if (member) return;
        member = 1;
        e.retain(this);
        m_collected.push_back(&e);
        m_count = m_collected.size();
    }
    // A group calls an observer only for the events it asked for (eventsHeard), so every call is wanted.
    void onEntityAdded(GroupBase&, Entity& e, int, const void*) final { collect(e); }
    void onEntityRemoved(GroupBase&, Entity& e, int, const void*) final { collect(e); }

protected:
    CollectorBase() = default;
    ~CollectorBase() override = default;
    std::vector<Entity*> m_collected;

private:
    std::size_t m_count = 0; // m_collected.size(), kept where a system group can read it without a call
    std::vector<unsigned char> m_member; // by slot
};

class GroupBase {
public:
    explicit GroupBase(Matcher matcher) : m_matcher(std::move(matcher)) {}
    /// The context's shared entity state, told of every change of an observer list so that it can cache which
    /// groups and components are watched.
    void setShared(EntityShared* shared) { m_shared = shared; }
    GroupBase(const GroupBase&) = delete;
    GroupBase& operator=(const GroupBase&) = delete;
    virtual ~GroupBase() = default;

    [[nodiscard]] const Matcher& matcher() const { return m_matcher; }
    [[nodiscard]] std::size_t count() const { return m_entities.size(); }
    [[nodiscard]] bool empty() const { return m_entities.empty(); }
    [[nodiscard]] bool contains(const Entity& e) const {
        return e.slot() < m_position.size() && m_position[e.slot()] != 0;
    }
    /// Where `e` stands in member order (the order a walk over the group meets it), or npos when it is no member.
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    [[nodiscard]] std::size_t positionOf(const Entity& e) const {
        return contains(e) ? static_cast<std::size_t>(m_position[e.slot()] - 1) : npos;
    }

    /// Storage slots of the members, in member order: index component stores with them in the tightest loops.
    [[nodiscard]] const std::vector<std::uint32_t>& slots() const { return m_slots; }

    /// Members whose slots step evenly: first, first + stride, ... (length of them).
    struct SlotRun {
        std::uint32_t first;
        std::uint32_t length;
        std::uint32_t stride;
    };
    /// The members' slots in member order as runs of even steps (consecutive slots have stride 1); cached until
    /// the membership changes.
    [[nodiscard]] const std::vector<SlotRun>& slotRuns() const;

    [[nodiscard]] bool hasObservers() const { return !m_observers.empty(); }
    /// True when every observer that hears anything is a collector.
    [[nodiscard]] bool heardOnlyByCollectors() const { return m_onlyCollectors; }
    /// Calls fn(CollectorBase&) for each collector observing the group, in the order they started observing.
    template <class Fn> void forEachCollector(Fn&& fn) const {
        for (const Hearing& h : m_observers)
            if (h.collector && h.events != 0) fn(*h.collector);
    }
    void addObserver(IGroupObserver* observer);
    void removeObserver(IGroupObserver* observer);

    // Called by the context.
    void handleEntitySilently(Entity& e);
    void handleEntity(Entity& e, int index, const void* component);
    void updateEntity(Entity& e, int index, const void* previous, const void* current) {
        if (m_eventsHeard != 0 && contains(e)) announceUpdate(e, index, previous, current);
    }

    [[nodiscard]] const std::vector<Entity*>& rawMembers() const { return m_entities; }

protected:
    [[nodiscard]] const std::vector<Entity*>& raw() const { return m_entities; }
    /// Copies the members into a scratch buffer that stays valid while nested iterations run.
    std::vector<Entity*>& pushSnapshot();
    void popSnapshot() { --m_snapshotDepth; }

private:
    bool addSilently(Entity& e);
    bool removeSilently(Entity& e);
    template <class Fn> void notify(unsigned event, Entity& e, Fn&& fn);
    void announceUpdate(Entity& e, int index, const void* previous, const void* current);
    void observersChanged();
    struct Hearing {
        IGroupObserver* observer;
        CollectorBase* collector; // the observer when it is a collector, called without a virtual call
        unsigned events;
    };

    Matcher m_matcher;
    std::vector<Entity*> m_entities;
    std::vector<std::uint32_t> m_slots; // parallel to m_entities
    mutable std::vector<SlotRun> m_runs;
    mutable bool m_runsDirty = true;
    std::vector<std::uint32_t> m_position; // slot -> position + 1 in m_entities, 0 when absent
    std::vector<Hearing> m_observers;
    unsigned m_eventsHeard = 0; // union over m_observers
    EntityShared* m_shared = nullptr;
    int m_dispatchDepth = 0;
    bool m_observersDirty = false;
    bool m_onlyCollectors = true; // every observer that hears anything is a collector
    std::deque<std::vector<Entity*>> m_snapshots; // deque: references stay valid while nesting
    int m_snapshotDepth = 0;
};

/// Typed view of a group. Range-for iterates the live members: don't change this group's membership inside
/// such a loop; use forEach or getEntities for loops that do.
template <class TEntity> class Group final : public GroupBase {
public:
    using GroupBase::GroupBase;

    using Iterator = EntityIterator<TEntity>;
    [[nodiscard]] Iterator begin() const { return Iterator(raw().data()); }
    [[nodiscard]] Iterator end() const { return Iterator(raw().data() + raw().size()); }

    /// Calls fn(TEntity&) for each member as the group was when the call began; safe to change membership or
    /// to nest. Entities destroyed meanwhile are still visited (check isEnabled where that matters).
    template <class Fn> void forEach(Fn&& fn) {
        std::vector<Entity*>& snapshot = pushSnapshot();
        try {
            for (Entity* e : snapshot) fn(*static_cast<TEntity*>(e));
        } catch (...) {
            popSnapshot();
            throw;
        }
        popSnapshot();
    }

    /// Fills `out` (cleared first) with the current members; a caller-owned buffer keeps loops allocation-free.
    void getEntities(std::vector<TEntity*>& out) const {
        out.clear();
        out.reserve(raw().size());
        for (Entity* e : raw()) out.push_back(static_cast<TEntity*>(e));
    }
    [[nodiscard]] std::vector<TEntity*> getEntities() const {
        std::vector<TEntity*> out;
        getEntities(out);
        return out;
    }

    /// The only member, or nullptr when empty; error when there are several.
    [[nodiscard]] TEntity* getSingleEntity() const {
        if (raw().empty()) return nullptr;
        if (raw().size() > 1)
            throw EcsError("Group " + matcher().toString() + " holds " + std::to_string(raw().size()) +
                           " entities where one was expected");
        return static_cast<TEntity*>(raw().front());
    }
};

} // namespace engine::ecs
