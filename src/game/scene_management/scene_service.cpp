/*
 * Loads and unloads scenes through the engine's scene manager and keeps a list of what is loaded.
 * After initialize, each scene the engine reports is remembered by name, and LoadScene later
 * unloads the remembered scenes that are not marked persistent before it loads the new one. Loads
 * and unloads are coroutines that poll their engine operation once per frame, so the lists can
 * change at each co_await and the service must outlive the tasks it has started. A new LoadScene
 * cancels the one before it; persistent loads stay outside that rule.
 */
#include "game/scene_management/scene_service.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace game {

// Awaitables in these coroutines are named locals: g++ 12 mishandles temporaries inside a co_await expression.

using engine::tasks::CancellationToken;
using engine::tasks::OperationCanceledException;
using engine::tasks::Task;

SceneService::SceneService(engine::core::SceneManager& scenes, engine::tasks::Scheduler& scheduler,
                           std::shared_ptr<spdlog::logger> logger)
    : m_scenes(scenes), m_scheduler(scheduler), m_logger(logger ? std::move(logger) : spdlog::default_logger()) {}

SceneService::~SceneService() {
    m_subscriptions.dispose();
}

// Must run before the first load: scenes loaded earlier are not remembered by this subscription,
// and LoadScene would then leave them in place.
void SceneService::initialize() {
    m_subscriptions.add(m_scenes.sceneLoaded().subscribe(
        [this](const std::string& name) { remember(m_scenes.getSceneByName(name)); }));
}

// Stops listening to the engine first, then completes the stream, so that observers of
// OnSceneLoaded learn that no more names will come.
void SceneService::dispose() {
    m_subscriptions.dispose();
    _onSceneLoadedSubject.onCompleted();
}

std::string SceneService::ActiveScene() const {
    return m_scenes.activeScene().name();
}

void SceneService::SetActiveScene(const std::string& value) {
    if (value.empty())
        return;
    const engine::core::SceneHandle scene = m_scenes.getSceneByName(value);
    if (!m_scenes.setActiveScene(scene))
        m_logger->warn("[SceneService] Scene '{}' is not valid or not loaded.", value);
}

engine::rx::Observable<std::string> SceneService::OnSceneLoaded() const {
    return _onSceneLoadedSubject.asObservable();
}

void SceneService::RememberCurrentActiveScene() {
    remember(m_scenes.activeScene());
}

// Keeps one entry per name. A scene loaded again under the same name replaces the stored handle,
// so a later unload uses the current one. Invalid handles are ignored.
void SceneService::remember(const engine::core::SceneHandle& scene) {
    if (!scene.isValid())
        return;
    auto it = std::find_if(_loadedScenes.begin(), _loadedScenes.end(),
                           [&](const auto& entry) { return entry.first == scene.name(); });
    if (it != _loadedScenes.end())
        it->second = scene;
    else
        _loadedScenes.emplace_back(scene.name(), scene);
}

std::vector<std::string> SceneService::RememberedScenes() const {
    std::vector<std::string> names;
    for (const auto& entry : _loadedScenes)
        names.push_back(entry.first);
    return names;
}

// Waits until an engine operation is done, looking once per frame; one that is already done
// returns without suspending. On cancellation the wait throws, and dropOnCancel decides whether
// the operation is cancelled too or left to finish by itself.
Task<void> SceneService::awaitOperation(std::shared_ptr<engine::core::SceneOperation> operation,
                                        CancellationToken ct, bool dropOnCancel) {
    // Dropped at once on cancellation, so a load still queued in the engine never happens.
    engine::tasks::CancellationRegistration drop;
    if (dropOnCancel)
        drop = ct.registerCallback([operation] { operation->cancel(); });
    // Takes the callback off the token on every way out, including an exception. It is declared
    // after the registration it refers to, so it is destroyed first.
    struct Unregister {
        engine::tasks::CancellationRegistration& registration;
        ~Unregister() { registration.unregister(); }
    } unregister{drop};
    while (!operation->isDone()) {
        try {
            auto frame = m_scheduler.nextFrame(ct);
            co_await frame;
        } catch (const OperationCanceledException&) {
            if (dropOnCancel)
                operation->cancel(); // the scheduler itself may cancel (when it closes)
            throw;
        }
    }
}

// Replaces the ordinary scenes with a new one. A failed load is logged and the task ends normally,
// without a name on OnSceneLoaded, while a cancelled one throws to whoever awaits it. By then the
// old scenes may already be unloaded.
Task<void> SceneService::LoadScene(std::string sceneName, bool setActive) {
    // Only the newest ordinary load may finish: two loads at once would each build their scene and each start
    // what waits for it.
    if (m_currentLoad)
        m_currentLoad->cancel();
    auto source = std::make_shared<engine::tasks::CancellationTokenSource>();
    // The member only names the newest load. The local source and token stay with this call, so it
    // still sees its own cancellation after a newer call has taken the member over.
    m_currentLoad = source;
    const CancellationToken ct = source->token();
    try {
        Task<void> unload = UnloadAllNonPersistentScenes(ct);
        co_await unload;
        // The unload may end without ever waiting, for example when there is nothing to unload, so
        // cancellation is checked again before a new load is started.
        ct.throwIfCancellationRequested();
        auto operation = m_scenes.loadSceneAsync(sceneName);
        if (!operation) {
            m_logger->error("[SceneService] Failed to load scene '{}'.", sceneName);
            co_return;
        }
        Task<void> load = awaitOperation(operation, ct, true);
        co_await load;
        // The wait stops as soon as the operation reports done, so it can end without throwing
        // even for a cancelled load; that case is turned into the same exception here.
        if (operation->isCanceled())
            throw OperationCanceledException();
        if (operation->isFailed()) {
            m_logger->error("[SceneService] Failed to load scene '{}'.", sceneName);
            m_logger->error("[SceneService] Scene '{}': {}", sceneName, operation->error());
            co_return;
        }
    } catch (const OperationCanceledException&) {
        if (ct.isCancellationRequested())
            m_logger->warn("[SceneService] Loading of scene '{}' was cancelled by a newer load.", sceneName);
        throw;
    }
    // Clears the member only if it still belongs to this call, so a newer load's source is not
    // lost. This comes before the name is published, so an observer that starts another load does
    // not cancel this finished one.
    if (m_currentLoad == source)
        m_currentLoad.reset();
    m_logger->info("[SceneService] Scene '{}' loaded", sceneName);
    m_lastLoadingSceneName = sceneName;
    if (setActive)
        SetActiveScene(sceneName);
    // Published last, so observers already see the new last scene name and, if asked for, the
    // attempted change of active scene.
    _onSceneLoadedSubject.onNext(sceneName);
}

Task<void> SceneService::UnloadAllNonPersistentScenes(CancellationToken ct) {
    // The names are copied first, because the list can change while an unload is awaited and an
    // iterator into it would not survive that.
    std::vector<std::string> names;
    for (const auto& [name, handle] : _loadedScenes) {
        const bool persistent =
            std::find(m_persistentScenes.begin(), m_persistentScenes.end(), name) != m_persistentScenes.end();
        if (!persistent && handle.isValid())
            names.push_back(name);
    }
    for (const std::string& name : names) {
        // Looked up again in each round: the entry may have gone during an earlier wait, or hold a
        // newer handle.
        auto it = std::find_if(_loadedScenes.begin(), _loadedScenes.end(),
                               [&](const auto& entry) { return entry.first == name; });
        if (it == _loadedScenes.end())
            continue;
        auto operation = m_scenes.unloadSceneAsync(it->second);
        // With no operation the entry stays remembered, so the next LoadScene tries it again.
        if (!operation)
            continue;
        Task<void> unload = awaitOperation(operation, ct, false); // a newer load still wants this scene gone
        co_await unload;
        std::erase_if(_loadedScenes, [&](const auto& entry) { return entry.first == name; });
        m_logger->info("[SceneService] Scene '{}' unloaded.", name);
    }
}

// Does not touch the current ordinary load, so neither cancels the other, and LastLoadingSceneName
// is left as it was. The empty token is never cancelled by this service; a wait cancelled by the
// scheduler still throws to the caller.
Task<void> SceneService::LoadPersistentScene(std::string sceneName, bool setActive) {
    auto operation = m_scenes.loadSceneAsync(sceneName);
    if (!operation) {
        m_logger->error("[SceneService] Failed to load persistent scene '{}'.", sceneName);
        co_return;
    }
    Task<void> load = awaitOperation(operation, {}, true);
    co_await load;
    if (operation->isFailed() || operation->isCanceled()) {
        m_logger->error("[SceneService] Failed to load persistent scene '{}'.", sceneName);
        co_return;
    }
    // Marked before the name is published, so that an observer starting LoadScene at that moment
    // does not unload this scene.
    m_persistentScenes.push_back(sceneName);
    m_logger->info("[SceneService] Persistent Scene '{}' loaded", sceneName);
    if (setActive)
        SetActiveScene(sceneName);
    _onSceneLoadedSubject.onNext(sceneName);
}

Task<void> SceneService::UnloadPersistentScene(std::string sceneName) {
    // A missing mark is only logged; the scene is unloaded all the same if it is loaded.
    if (std::find(m_persistentScenes.begin(), m_persistentScenes.end(), sceneName) == m_persistentScenes.end())
        m_logger->warn("[SceneService] Scene '{}' is not marked as persistent.", sceneName);
    const engine::core::SceneHandle scene = m_scenes.getSceneByName(sceneName);
    if (!scene.isValid())
        co_return;
    auto operation = m_scenes.unloadSceneAsync(scene);
    if (!operation) {
        m_logger->warn("[SceneService] UnloadSceneAsync returned null for scene '{}'", sceneName);
        co_return;
    }
    Task<void> unload = awaitOperation(operation, {}, false);
    co_await unload;
    // The mark and the remembered handle go only after the unload has ended, so a refused or
    // interrupted unload leaves both in place.
    if (auto it = std::find(m_persistentScenes.begin(), m_persistentScenes.end(), sceneName);
        it != m_persistentScenes.end())
        m_persistentScenes.erase(it);
    std::erase_if(_loadedScenes, [&](const auto& entry) { return entry.first == sceneName; });
    m_logger->info("[SceneService] Persistent Scene '{}' unloaded", sceneName);
}

// Not a coroutine itself: it hands on LoadScene's task, so the same cancelling of an earlier load
// applies.
Task<void> SceneService::LoadGameScene(bool setActive) {
    return LoadScene(GAME_SCENE_NAME, setActive);
}

Task<void> SceneService::LoadMainMenuScene(bool setActive) {
    return LoadScene(MAIN_MENU_SCENE, setActive);
}

} // namespace game
