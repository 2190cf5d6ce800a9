#pragma once
// How a readout finds the level entity: once per frame it looks at the group of the component it shows, and it
// notices when the entity appears, goes away, is replaced by another one, or gets a new reactive value.
#include "game/core/util/lazy_resolve.h"
#include "game/generated/contexts.h"

#include <memory>

namespace game {

class IEcsContextHandler;

class LevelEntityWatch {
public:
    /// What Poll found.
    enum class Change { None, Appeared, Gone };

    /// Watches the Game entities with component `componentIndex` of the scene reached through `contextHandler`.
    LevelEntityWatch(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler, int componentIndex);

    /// Looks once: `Appeared` when the watched entity or its `value` changed to a new one (the caller subscribes
    /// anew), `Gone` when it went away, else `None`. `valueOf` reads the watched reactive value of an entity.
    /// Throws engine::ecs errors when the group holds several entities.
    template <class ValueOf> Change Poll(ValueOf valueOf) {
        GameEntity* entity = current();
        const void* value = entity ? static_cast<const void*>(valueOf(*entity)) : nullptr;
        if (!entity || !value) {
            if (!m_entity)
                return Change::None;
            forget();
            return Change::Gone;
        }
        if (entity == m_entity && entity->creationIndex() == m_creationIndex && value == m_value)
            return Change::None;
        m_entity = entity;
        m_creationIndex = entity->creationIndex();
        m_value = value;
        return Change::Appeared;
    }

    /// The entity found by the last Poll, or null.
    [[nodiscard]] GameEntity* Entity() const { return m_entity; }
    /// Whether the scene's contexts could be reached (the handle is pointed at a scene).
    [[nodiscard]] bool Ready() const { return m_group != nullptr; }

private:
    GameEntity* current();
    void forget() {
        m_entity = nullptr;
        m_creationIndex = -1;
        m_value = nullptr;
    }

    std::shared_ptr<LazyResolve<IEcsContextHandler>> m_contextHandler;
    int m_componentIndex;
    engine::ecs::Group<GameEntity>* m_group = nullptr;
    GameEntity* m_entity = nullptr;
    int m_creationIndex = -1;
    const void* m_value = nullptr;
};

} // namespace game
