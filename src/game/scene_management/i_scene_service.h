#pragma once
// The game's gateway to the engine's scenes: additive loads, the active scene and the names of finished loads.
#include "engine/rx/observable.h"
#include "engine/tasks/task.h"

#include <string>

namespace game {

class ISceneService {
public:
    virtual ~ISceneService() = default;

    /// Name of the engine's active scene (empty when none).
    [[nodiscard]] virtual std::string ActiveScene() const = 0;
    /// Makes the loaded scene `value` active; an empty name does nothing, an unknown one is logged.
    virtual void SetActiveScene(const std::string& value) = 0;
    /// The name of every scene whose load by LoadScene or LoadPersistentScene has finished.
    [[nodiscard]] virtual engine::rx::Observable<std::string> OnSceneLoaded() const = 0;
    /// The name of the last scene loaded by LoadScene (empty before the first).
    [[nodiscard]] virtual const std::string& LastLoadingSceneName() const = 0;

    /// Unloads every remembered scene that is not persistent, then loads `sceneName` additively.
    virtual engine::tasks::Task<void> LoadScene(std::string sceneName, bool setActive) = 0;
    /// Loads `sceneName` additively and keeps it through later LoadScene calls.
    virtual engine::tasks::Task<void> LoadPersistentScene(std::string sceneName, bool setActive) = 0;
    virtual engine::tasks::Task<void> UnloadPersistentScene(std::string sceneName) = 0;
    /// LoadScene of the game scene / of the main-menu scene.
    virtual engine::tasks::Task<void> LoadGameScene(bool setActive) = 0;
    virtual engine::tasks::Task<void> LoadMainMenuScene(bool setActive) = 0;
    /// Remembers the engine's active scene, so that the next LoadScene unloads it.
    virtual void RememberCurrentActiveScene() = 0;
};

} // namespace game
