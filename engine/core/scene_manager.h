#pragma once
// Loads and unloads named scenes. Loads are queued and happen at the start of the next step (update(), called
// by FrameLoop), so a scene never appears in the middle of a step. unloadScene() is immediate (do not call it
// from code that the scene itself owns); unloadSceneAsync() waits for the next update() like a load.
#include "engine/core/scene.h"
#include "engine/rx/subject.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::core {

class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    SceneManager() = default;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    /// Destroys loaded scenes newest first without calling onUnload or firing events; call unloadAll() first
    /// for an orderly shutdown.
    ~SceneManager();

    /// Makes `name` loadable. Throws std::invalid_argument for an empty factory or a name already registered.
    void registerScene(std::string name, Factory factory);
    [[nodiscard]] bool isRegistered(const std::string& name) const { return factories_.contains(name); }

    /// Queues `name` to load next to the scenes already loaded. Throws std::invalid_argument naming the scene if
    /// it is not registered; returns false (and does nothing) if it is already loaded or queued.
    bool loadSceneAdditive(const std::string& name);
    /// Like loadSceneAdditive, but when the load happens every loaded non-persistent scene is unloaded first.
    bool loadScene(const std::string& name);
    /// Calls onUnload, destroys the scene, then fires sceneUnloaded. A queued load of `name` is cancelled
    /// instead (no events). Returns false if the scene is neither loaded nor queued.
    bool unloadScene(const std::string& name);
    /// Unloads every loaded scene, newest first, and drops queued loads and unloads.
    void unloadAll();

    /// Queues an additive load of `name` and returns its progress, which is never done before the next update().
    /// Null (nothing queued) when `name` is not registered or a scene of that name is already loaded or queued.
    std::shared_ptr<SceneOperation> loadSceneAsync(const std::string& name);
    /// Queues the unload of `scene` for the next update(). Null when the handle is not valid; asking again for a
    /// scene whose unload is still queued returns that same operation.
    std::shared_ptr<SceneOperation> unloadSceneAsync(const SceneHandle& scene);

    /// Performs queued loads and unloads in request order: a load creates the scene, runs onLoad and fires
    /// sceneLoaded. Requests made meanwhile (from onLoad, for instance) wait for the next update.
    void update();

    /// The loaded scene called `name`, or an invalid handle.
    [[nodiscard]] SceneHandle getSceneByName(const std::string& name) const;
    /// The scene made active last while it stays loaded; otherwise the oldest loaded scene (invalid when none).
    [[nodiscard]] SceneHandle activeScene() const;
    /// Makes a loaded scene the active one; false (nothing changes) when the handle is not valid.
    bool setActiveScene(const SceneHandle& scene);

    [[nodiscard]] bool isLoaded(const std::string& name) const { return findScene(name) != nullptr; }
    /// The loaded scene called `name`, or nullptr.
    [[nodiscard]] Scene* findScene(const std::string& name) const;
    /// Names of the loaded scenes in load order.
    [[nodiscard]] std::vector<std::string> loadedSceneNames() const;

    /// Fires with the scene name after its onLoad.
    rx::Observable<std::string> sceneLoaded() const { return loaded_.asObservable(); }
    /// Fires with the scene name after the scene was destroyed.
    rx::Observable<std::string> sceneUnloaded() const { return unloaded_.asObservable(); }

private:
    struct Request {
        std::string name;
        bool replace = false;
        bool unload = false;
        std::shared_ptr<SceneOperation> operation; // null for the synchronous API's loads
        SceneHandle target;                        // the scene to unload
    };

    bool queue(const std::string& name, bool replace);
    [[nodiscard]] bool isQueuedForLoad(const std::string& name) const;
    static SceneHandle handleOf(const Scene& scene) { return {scene.name(), scene.alive_}; }
    void perform(const Request& request);
    static void drop(const Request& request);

    std::unordered_map<std::string, Factory> factories_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Request> pending_;
    std::vector<Request> performing_;
    rx::Subject<std::string> loaded_;
    rx::Subject<std::string> unloaded_;
    SceneHandle active_;
};

} // namespace engine::core
