#pragma once
// The game scene's handle to the entity contexts: creates entities by class, stamps every element with a running
// index, and clears every context when the scene ends.
#include "game/generated/contexts.h"

#include <cstdint>
#include <type_traits>

namespace game {

class IEcsContextHandler {
public:
    virtual ~IEcsContextHandler() = default;

    /// A new entity of the context that holds entity class T (element entities get their Index).
    template <class T> T* CreateEntity() {
        if constexpr (std::is_same_v<T, ElementEntity>) {
            return CreateElementEntity();
        } else if constexpr (std::is_same_v<T, InputEntity>) {
            return CreateInputEntity();
        } else if constexpr (std::is_same_v<T, GameEntity>) {
            return CreateGameEntity();
        } else {
            static_assert(std::is_same_v<T, StatisticEntity>, "no context holds this entity class");
            return CreateStatisticEntity();
        }
    }
    virtual game::Contexts& Contexts() = 0;
    /// Destroys every entity of every context, in the order element, game, input, statistic.
    virtual void ClearContext() = 0;

    virtual ElementEntity* CreateElementEntity() = 0;
    virtual InputEntity* CreateInputEntity() = 0;
    virtual GameEntity* CreateGameEntity() = 0;
    virtual StatisticEntity* CreateStatisticEntity() = 0;
};

class EcsContextHandler final : public IEcsContextHandler {
public:
    /// Uses the process-wide root.
    EcsContextHandler();
    /// Uses the given root (tests build private ones).
    explicit EcsContextHandler(game::Contexts& contexts);

    game::Contexts& Contexts() override { return *_contexts; }
    void ClearContext() override;

    /// Creates an element entity with Index = the running counter, then advances the counter (first is 0).
    ElementEntity* CreateElementEntity() override;
    InputEntity* CreateInputEntity() override;
    GameEntity* CreateGameEntity() override;
    StatisticEntity* CreateStatisticEntity() override;
    std::int64_t GetAndIncrementIndex() { return _primaryIndex++; }

private:
    game::Contexts* _contexts;
    std::int64_t _primaryIndex = 0;
};

} // namespace game
