/*
 * Keeps a dense member list in step with the matcher and tells observers what changed. Membership
 * changes go through addSilently and removeSilently, which keep the entity list, the slot list and
 * the slot-to-position table consistent and mark the cached runs stale. The handle methods decide
 * which of the two applies, and notify delivers the events while tolerating changes to the
 * observer list. Runs and snapshots are derived from the member list on request.
 */
#include "engine/ecs/group.h"

#include <algorithm>

namespace engine::ecs {

void GroupBase::addObserver(IGroupObserver* observer) {
    // The event bits and the cast are settled once here, so dispatch needs neither a query nor a
    // dynamic_cast per event.
    const unsigned events = observer->eventsHeard(*this);
    m_observers.push_back({observer, dynamic_cast<CollectorBase*>(observer), events});
    observersChanged();
}

void GroupBase::removeObserver(IGroupObserver* observer) {
    auto it = std::find_if(m_observers.begin(), m_observers.end(),
                           [observer](const Hearing& h) { return h.observer == observer; });
    if (it == m_observers.end()) return;
    // A running notify walks by index up to a count taken at its start; erasing now would shift
    // entries under it and leave that count too large.
    if (m_dispatchDepth > 0) {
        *it = {nullptr, nullptr, 0}; // compacted once the running dispatch ends
        m_observersDirty = true;
    } else {
        m_observers.erase(it);
    }
    observersChanged();
}

void GroupBase::observersChanged() {
    // Rebuilt from scratch because a union can't be undone: with observers hearing 3 and 2,
    // dropping the first must leave 2.
    m_eventsHeard = 0;
    m_onlyCollectors = true;
    for (const Hearing& h : m_observers) {
        m_eventsHeard |= h.events;
        if (h.events != 0 && !h.collector) m_onlyCollectors = false;
    }
    if (m_shared) m_shared->observersChanged();
}

template <class Fn> void GroupBase::notify(unsigned event, Entity& e, Fn&& fn) {
    if ((m_eventsHeard & event) == 0) return;
    ++m_dispatchDepth;
    const std::size_t n = m_observers.size(); // observers added meanwhile hear the next event
    try {
        for (std::size_t i = 0; i < n; ++i) {
            // A copy, since the call below may add an observer and reallocate m_observers.
            const Hearing h = m_observers[i];
            if ((h.events & event) == 0) continue; // removed observers hear nothing
            if (h.collector)
                h.collector->collect(e);
            else
                fn(*h.observer);
        }
    } catch (...) {
        --m_dispatchDepth;
        throw;
    }
    // Only the outermost dispatch compacts, as an outer loop may still be walking the list. After
    // an exception the blanks wait for a later dispatch.
    if (--m_dispatchDepth == 0 && m_observersDirty) {
        std::erase_if(m_observers, [](const Hearing& h) { return h.observer == nullptr; });
        m_observersDirty = false;
    }
}

bool GroupBase::addSilently(Entity& e) {
    if (contains(e)) return false;
    // Grows to the larger of slot + 1 and double the size: from 8 entries, slot 8 gives 16 and
    // slot 40 gives 41. New entries are 0, which means absent.
    if (e.slot() >= m_position.size()) m_position.resize(std::max<std::size_t>(e.slot() + 1, m_position.size() * 2));
    m_entities.push_back(&e);
    m_slots.push_back(e.slot());
    m_runsDirty = true;
    // The size after the push is already position + 1, the form the table stores.
    m_position[e.slot()] = static_cast<std::uint32_t>(m_entities.size());
    return true;
}

// Fills the gap with the last member, so removal takes constant time but changes member order:
// removing A from A, B, C leaves C, B, and C's table entry becomes 1.
bool GroupBase::removeSilently(Entity& e) {
    if (!contains(e)) return false;
    const std::uint32_t pos = m_position[e.slot()] - 1;
    Entity* last = m_entities.back();
    m_entities[pos] = last;
    m_slots[pos] = last->slot();
    m_position[last->slot()] = pos + 1;
    m_entities.pop_back();
    m_slots.pop_back();
    m_runsDirty = true;
    // Has to follow the write for the last member: when e is itself the last, that write has just
    // marked it present again.
    m_position[e.slot()] = 0;
    return true;
}

void GroupBase::handleEntitySilently(Entity& e) {
    if (m_matcher.matches(e.componentMask()))
        addSilently(e);
    else
        removeSilently(e);
}

// Events follow actual changes of membership, so a component change that leaves the entity in, or
// out, announces nothing.
void GroupBase::handleEntity(Entity& e, int index, const void* component) {
    if (m_matcher.matches(e.componentMask())) {
        if (addSilently(e))
            notify(kHearsAdded, e, [&](IGroupObserver& o) { o.onEntityAdded(*this, e, index, component); });
    } else if (removeSilently(e)) {
        notify(kHearsRemoved, e, [&](IGroupObserver& o) { o.onEntityRemoved(*this, e, index, component); });
    }
}

void GroupBase::announceUpdate(Entity& e, int index, const void* previous, const void* current) {
    if (m_onlyCollectors) {
        // Each collector gathers the member on its leaving or on its coming back, whichever it hears, and
        // collectors call nobody: one walk does for all three events.
        forEachCollector([&](CollectorBase& c) { c.collect(e); });
        return;
    }
    // Membership does not change on a replacement: a member leaves with the old value and comes back with the new.
    notify(kHearsRemoved, e, [&](IGroupObserver& o) { o.onEntityRemoved(*this, e, index, previous); });
    // Must come after the removal: for an unchanged key, the reverse order would make a primary
    // index drop the entity it had just confirmed.
    notify(kHearsAdded, e, [&](IGroupObserver& o) { o.onEntityAdded(*this, e, index, current); });
    notify(kHearsUpdated, e, [&](IGroupObserver& o) { o.onEntityUpdated(*this, e, index, previous, current); });
}

const std::vector<GroupBase::SlotRun>& GroupBase::slotRuns() const {
    if (!m_runsDirty) return m_runs;
    m_runs.clear();
    for (std::size_t i = 0, n = m_slots.size(); i < n;) {
        const std::uint32_t first = m_slots[i];
        // Slots 4, 6, 8, 9 give a run from 4 with stride 2 and length 3, then a run of just 9. A
        // next slot that is not higher falls back to stride 1, which keeps the unsigned
        // subtraction from wrapping.
        const std::uint32_t stride = i + 1 < n && m_slots[i + 1] > first ? m_slots[i + 1] - first : 1;
        std::uint32_t length = 1;
        while (i + length < n && m_slots[i + length] == first + length * stride) ++length;
        m_runs.push_back({first, length, stride});
        i += length;
    }
    m_runsDirty = false;
    return m_runs;
}

std::vector<Entity*>& GroupBase::pushSnapshot() {
    // Each nesting depth has its own buffer, which stays in the deque after popSnapshot() and is
    // refilled by the next walk at that depth.
    if (static_cast<std::size_t>(m_snapshotDepth) >= m_snapshots.size()) m_snapshots.emplace_back();
    std::vector<Entity*>& s = m_snapshots[static_cast<std::size_t>(m_snapshotDepth++)];
    s.assign(m_entities.begin(), m_entities.end());
    return s;
}

} // namespace engine::ecs
