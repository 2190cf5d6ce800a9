#pragma once
// A collector gathers the entities that trigger its group events, retaining them until it is cleared.
#include "engine/ecs/group.h"

#include <utility>
#include <vector>

namespace engine::ecs {

template <class TEntity> class Collector final : public IGroupObserver {
public:
    Collector(std::vector<std::pair<Group<TEntity>*, GroupEvent>> triggers) : m_triggers(std::move(triggers)) {
        activate();
    }
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;
    ~Collector() override { deactivate(); }

    /// Starts watching the groups (collectors start active).
    void activate() {
        if (m_active) return;
        m_active = true;
        for (auto& [group, event] : m_triggers) group->addObserver(this);
    }
    /// Stops watching and forgets what was collected.
    void deactivate() {
        if (!m_active) return;
        m_active = false;
        for (auto& [group, event] : m_triggers) group->removeObserver(this);
        clearCollectedEntities();
    }
    [[nodiscard]] bool isActive() const { return m_active; }

    /// Collected entities in the order they were first collected since the last clear.
    [[nodiscard]] const std::vector<TEntity*>& collectedEntities() const { return m_collected; }
    [[nodiscard]] std::size_t count() const { return m_count; }
    /// The count's own storage, for whoever checks it often (it stays valid for the collector's lifetime).
    [[nodiscard]] const std::size_t& countHeld() const { return m_count; }
    void clearCollectedEntities() {
        for (TEntity* e : m_collected) {
            m_member[e->slot()] = 0;
            e->release(this);
        }
        m_collected.clear();
        m_count = 0;
    }

    [[nodiscard]] unsigned eventsHeard(const GroupBase& g) const override {
        unsigned events = 0;
        for (const auto& [group, event] : m_triggers) {
            if (group != &g) continue;
            if (event != GroupEvent::Removed) events |= kHearsAdded;
            if (event != GroupEvent::Added) events |= kHearsRemoved;
        }
        return events;
    }
    void onEntityAdded(GroupBase& g, Entity& e, int, const void*) override { collect(g, e, GroupEvent::Added); }
    void onEntityRemoved(GroupBase& g, Entity& e, int, const void*) override { collect(g, e, GroupEvent::Removed); }

private:
    void collect(GroupBase& g, Entity& e, GroupEvent happened) {
        bool wanted = false;
        for (auto& [group, event] : m_triggers)
            if (group == &g && (event == happened || event == GroupEvent::AddedOrRemoved)) wanted = true;
        if (!wanted) return;
        if (e.slot() >= m_member.size()) m_member.resize(std::max<std::size_t>(e.slot() + 1, m_member.size() * 2));
        if (m_member[e.slot()]) return;
        m_member[e.slot()] = 1;
        e.retain(this);
        m_collected.push_back(static_cast<TEntity*>(&e));
        m_count = m_collected.size();
    }

    std::vector<std::pair<Group<TEntity>*, GroupEvent>> m_triggers;
    std::vector<TEntity*> m_collected;
    std::size_t m_count = 0; // m_collected.size(), kept where a system group can read it without a call
    std::vector<unsigned char> m_member; // by slot
    bool m_active = false;
};

} // namespace engine::ecs
