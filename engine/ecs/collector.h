#pragma once
// A collector gathers the entities that trigger its group events, retaining them until it is cleared.
#include "engine/ecs/group.h"

#include <utility>
#include <vector>

namespace engine::ecs {

template <class TEntity> class Collector final : public CollectorBase {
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
    [[nodiscard]] EntityRange<TEntity> collectedEntities() const { return EntityRange<TEntity>(m_collected); }

    [[nodiscard]] unsigned eventsHeard(const GroupBase& g) const override {
        unsigned events = 0;
        for (const auto& [group, event] : m_triggers) {
            if (group != &g) continue;
            if (event != GroupEvent::Removed) events |= kHearsAdded;
            if (event != GroupEvent::Added) events |= kHearsRemoved;
        }
        return events;
    }

private:
    std::vector<std::pair<Group<TEntity>*, GroupEvent>> m_triggers;
    bool m_active = false;
};

} // namespace engine::ecs
