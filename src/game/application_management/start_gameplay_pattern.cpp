/*
 * Brings a level into play: it makes sure the boat has hit points, loads the game scene, picks the
 * level and spawns its contents. The steps run in one coroutine that keeps the pattern alive
 * through `self`. An exception on the way leaves the task failed and Complete() uncalled.
 */
#include "game/application_management/start_gameplay_pattern.h"

#include "game/application_management/application_error.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/game/game_stat_service.h"
#include "game/scene_management/scene_service.h"

#include <spdlog/spdlog.h>

namespace game {

StartGameplayPattern::StartGameplayPattern(std::shared_ptr<GameElementFactory> gameElementFactory,
                                           std::shared_ptr<ISceneService> sceneService,
                                           std::shared_ptr<GameStatService> gameStatService,
                                           std::shared_ptr<engine::tasks::Scheduler> scheduler)
    : BaseStatePattern(std::move(scheduler)), _gameElementFactory(std::move(gameElementFactory)),
      _sceneService(std::move(sceneService)), _gameStatService(std::move(gameStatService)) {}

engine::tasks::Task<void> StartGameplayPattern::AsyncUse(std::any payload) {
    return run(std::static_pointer_cast<StartGameplayPattern>(shared_from_this()), std::move(payload));
}

engine::tasks::Task<void> StartGameplayPattern::run(std::shared_ptr<StartGameplayPattern> self, std::any payload) {
    // A broken boat is not started again: it gets one point.
    if (self->_gameStatService->CurrentHP() <= 0)
        self->_gameStatService->SetCurrentHP(1);
    engine::tasks::Task<void> scene = self->WaitForScene(
        *self->_sceneService, self->_sceneService->LoadGameScene(true), SceneService::GAME_SCENE_NAME);
    co_await scene;

    // LevelConfig is read after the scene wait, so a value set while the scene loads still counts.
    // A payload takes its place.
    std::shared_ptr<const LevelConfiguration> level = self->LevelConfig;
    if (payload.has_value()) {
        // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must
        // match exactly: a shared_ptr to a non-const LevelConfiguration is refused.
        const auto* given = std::any_cast<std::shared_ptr<const LevelConfiguration>>(&payload);
        if (!given)
            throw ApplicationError("The gameplay pattern's payload is not a level configuration");
        level = *given;
    }
    // Covers both sources, since a payload of the right type can itself hold null. It must come
    // before the log line, which dereferences the level.
    if (!level)
        throw ApplicationError("The gameplay pattern has no level to start");
    spdlog::info("Starting gameplay pattern {} {}", level->levelName, level->level);
    self->_gameElementFactory->SpawnWalls();
    self->_gameElementFactory->InitRules(level);
    self->_gameElementFactory->SpawnPlayerControlElement(level);
    self->Complete();
    self->BaseStatePattern::AsyncUse({}).forget(); // already complete: ends at its first look
}

} // namespace game
