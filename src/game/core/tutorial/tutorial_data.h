#pragma once
// A tutorial: the levels it runs in, how it sets up the level entity, when it is done and what it gives back.
#include "game/core/tutorial/level_diapasone.h"

#include <string>

namespace game {

class GameEntity;
class IEcsContextHandler;

/// Base of every tutorial asset. Shared as `std::shared_ptr<const TutorialData>` by the container, the service
/// and the level entity's CurrentTutorials; never changed after loading, so every operation is const and acts
/// on the entities it is given. (Inside a derived class the accessor LevelDiapasone() hides the type of the same
/// name: spell the type `game::LevelDiapasone` there.)
struct TutorialData {
    explicit TutorialData(game::LevelDiapasone levelDiapasone) : _levelDiapasone(levelDiapasone) {}
    virtual ~TutorialData() = default;
    TutorialData(const TutorialData&) = delete;
    TutorialData& operator=(const TutorialData&) = delete;

    /// The level numbers this tutorial is offered in.
    [[nodiscard]] const game::LevelDiapasone& LevelDiapasone() const { return _levelDiapasone; }

    /// Prepares the level entity when the tutorial starts (or is carried on into another level).
    virtual void ConfigureGameEntity(GameEntity& gameEntity) const = 0;
    /// Undoes the set-up on the level entity and grants the tutorial's reward.
    virtual void Complete(GameEntity& gameEntity, IEcsContextHandler& contextHandlerValue) const = 0;
    /// The tutorial's name; its completion is saved under this key.
    [[nodiscard]] virtual const std::string& TutorialName() const = 0;
    /// Whether the tutorial may complete now: true when the level entity (the single Game entity with
    /// LevelConfiguration) exists and its level number lies outside LevelDiapasone(); false without one.
    [[nodiscard]] virtual bool CheckReadyForComplete(IEcsContextHandler& contextHandler) const;

    /// The single Game entity with LevelConfiguration (holding a configuration), or null.
    [[nodiscard]] static GameEntity* FindLevelEntity(IEcsContextHandler& contextHandler);

private:
    game::LevelDiapasone _levelDiapasone;
};

} // namespace game
