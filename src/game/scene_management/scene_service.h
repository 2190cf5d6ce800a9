#pragma once
// Loads scenes additively and asynchronously on the frame loop. Before an ordinary scene is loaded, every other
// remembered scene that is not persistent is unloaded, so the game switches between the menu and the game scene.
#include "engine/core/scene_manager.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/scheduler.h"
#include "game/scene_management/i_scene_service.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace spdlog {
class logger;
}

namespace game {

class SceneService final : public ISceneService, public engine::di::IInitializable, public engine::di::IDisposable {
public:
    static constexpr const char* MAIN_MENU_SCENE = "MainMenu";
    static constexpr const char* GAME_SCENE_NAME = "GameMain";
    static constexpr const char* START_SCENE_NAME = "StartMenu";

    /// `logger` defaults to the process's default logger.
    SceneService(engine::core::SceneManager& scenes, engine::tasks::Scheduler& scheduler,
                 std::shared_ptr<spdlog::logger> logger = {});
    ~SceneService() override;

    [[nodiscard]] std::string ActiveScene() const override;
    void SetActiveScene(const std::string& value) override;
    [[nodiscard]] engine::rx::Observable<std::string> OnSceneLoaded() const override;
    [[nodiscard]] const std::string& LastLoadingSceneName() const override { return m_lastLoadingSceneName; }

    /// A newer LoadScene cancels one still under way (logged); its scene is then not published.
    engine::tasks::Task<void> LoadScene(std::string sceneName, bool setActive) override;
    engine::tasks::Task<void> LoadPersistentScene(std::string sceneName, bool setActive) override;
    engine::tasks::Task<void> UnloadPersistentScene(std::string sceneName) override;
    engine::tasks::Task<void> LoadGameScene(bool setActive) override;
    engine::tasks::Task<void> LoadMainMenuScene(bool setActive) override;
    void RememberCurrentActiveScene() override;

    /// Subscribes the remembering of scenes to the engine's load event.
    void initialize() override;
    /// Unsubscribes it and ends the loaded-name stream.
    void dispose() override;

    /// The remembered scenes in the order they were remembered.
    [[nodiscard]] std::vector<std::string> RememberedScenes() const;
    [[nodiscard]] const std::vector<std::string>& PersistentScenes() const { return m_persistentScenes; }

private:
    void remember(const engine::core::SceneHandle& scene);
    engine::tasks::Task<void> UnloadAllNonPersistentScenes(engine::tasks::CancellationToken ct);
    /// Waits for the engine's operation, looking at once and then once per frame; on cancellation the operation
    /// is dropped if `dropOnCancel` and the engine has not performed it yet.
    engine::tasks::Task<void> awaitOperation(std::shared_ptr<engine::core::SceneOperation> operation,
                                             engine::tasks::CancellationToken ct, bool dropOnCancel);

    engine::core::SceneManager& m_scenes;
    engine::tasks::Scheduler& m_scheduler;
    std::shared_ptr<spdlog::logger> m_logger;
    std::vector<std::pair<std::string, engine::core::SceneHandle>> _loadedScenes;
    std::vector<std::string> m_persistentScenes;
    engine::rx::Subject<std::string> _onSceneLoadedSubject;
    std::string m_lastLoadingSceneName;
    engine::rx::CompositeDisposable m_subscriptions;
    std::shared_ptr<engine::tasks::CancellationTokenSource> m_currentLoad;
};

} // namespace game
