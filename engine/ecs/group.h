#pragma once
// A group holds the entities of a context that match one matcher and is kept current on every component change.
#include "engine/ecs/entity.h"
#include "engine/ecs/matcher.h"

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
    template <class Fn> void notify(unsigned event, Fn&& fn);
    void announceUpdate(Entity& e, int index, const void* previous, const void* current);
    struct Hearing {
        IGroupObserver* observer;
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
    std::deque<std::vector<Entity*>> m_snapshots; // deque: references stay valid while nesting
    int m_snapshotDepth = 0;
};

/// Typed view of a group. Range-for iterates the live members: don't change this group's membership inside
/// such a loop; use forEach or getEntities for loops that do.
template <class TEntity> class Group final : public GroupBase {
public:
    using GroupBase::GroupBase;

    class Iterator {
    public:
        explicit Iterator(Entity* const* p) : m_p(p) {}
        TEntity* operator*() const { return static_cast<TEntity*>(*m_p); }
        Iterator& operator++() {
            ++m_p;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return m_p != o.m_p; }

    private:
        Entity* const* m_p;
    };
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
