/*
 * Loads and asynchronous unloads wait in pending_ until update() performs them in request order,
 * while unloadScene() and unloadAll() act at once. An asynchronous request shares a SceneOperation
 * with its caller, which perform() settles as finished or failed and drop() as canceled. Loaded
 * scenes are kept in load order; replacing, unloading everything and choosing the default active
 * scene all rely on that order.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>
#include <stdexcept>

namespace engine::core {

// Destroys the scenes newest first, without calling onUnload or publishing an unload event.
SceneManager::~SceneManager() {
    while (!scenes_.empty())
        scenes_.pop_back();
}

void SceneManager::registerScene(std::string name, Factory factory) {
    if (!factory)
        throw std::invalid_argument("scene '" + name + "' registered without a factory");
    if (factories_.contains(name))
        throw std::invalid_argument("scene '" + name + "' is already registered");
    factories_.emplace(std::move(name), std::move(factory));
}

bool SceneManager::isQueuedForLoad(const std::string& name) const {
    return std::any_of(pending_.begin(), pending_.end(), [&](const auto& r) { return !r.unload && r.name == name; });
}

bool SceneManager::queue(const std::string& name, bool replace) {
    if (!factories_.contains(name))
        throw std::invalid_argument("unknown scene '" + name + "'");
    // A name can be queued or loaded only once, because lookups and unloadScene() identify a scene
    // by name alone.
    if (isQueuedForLoad(name) || isLoaded(name))
        return false;
    pending_.push_back({name, replace, false, nullptr, {}});
    return true;
}

// Unlike the synchronous loads, which throw for an unknown name, this returns nullptr for it, just
// as it does for a name already queued or loaded.
std::shared_ptr<SceneOperation> SceneManager::loadSceneAsync(const std::string& name) {
    if (!factories_.contains(name) || isQueuedForLoad(name) || isLoaded(name))
        return nullptr;
    auto operation = std::make_shared<SceneOperation>();
    pending_.push_back({name, false, false, operation, {}});
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::unloadSceneAsync(const SceneHandle& scene) {
    if (!scene.isValid())
        return nullptr;
    for (const Request& r : pending_) {
        // Repeated requests for one instance share an operation. A canceled one counts as done, so
        // asking again after cancel() queues a new request.
        if (r.unload && r.target == scene && !r.operation->isDone())
            return r.operation;
    }
    auto operation = std::make_shared<SceneOperation>();
    pending_.push_back({scene.name(), false, true, operation, scene});
    return operation;
}

void SceneManager::drop(const Request& request) {
    if (request.operation)
        request.operation->cancel();
}

bool SceneManager::loadSceneAdditive(const std::string& name) {
    return queue(name, false);
}

bool SceneManager::loadScene(const std::string& name) {
    return queue(name, true);
}

bool SceneManager::unloadScene(const std::string& name) {
    // A queued load is dropped in preference to touching a loaded scene, and no unload event fires
    // for it since nothing was loaded.
    const auto queuedLoad = [&](const Request& r) { return !r.unload && r.name == name; };
    if (std::any_of(pending_.begin(), pending_.end(), queuedLoad)) {
        for (const Request& r : pending_)
            if (queuedLoad(r))
                drop(r);
        std::erase_if(pending_, queuedLoad);
        return true;
    }
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s->name() == name; });
    if (it == scenes_.end())
        return false;
    (*it)->onUnload();
    // onUnload may have loaded or unloaded other scenes: look the scene up again before removing it.
    it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s->name() == name; });
    if (it == scenes_.end())
        return true;
    // Taken out of the list before it is destroyed, so its destructor and the event's subscribers
    // no longer find it there. The name is copied because the scene's own string dies with it.
    std::unique_ptr<Scene> scene = std::move(*it);
    scenes_.erase(it);
    const std::string unloadedName = scene->name();
    scene.reset();
    unloaded_.onNext(unloadedName);
    return true;
}

void SceneManager::unloadAll() {
    for (const Request& r : pending_)
        drop(r);
    pending_.clear();
    // Persistent scenes go too, newest first. The last scene is looked up afresh on each pass
    // because onUnload may change the list.
    while (!scenes_.empty())
        unloadScene(scenes_.back()->name());
}

void SceneManager::update() {
    if (pending_.empty())
        return;
    // The batch is moved aside because scene callbacks may queue more requests while it runs.
    // Those land in the emptied pending_ and wait for the next update(): a load requested from
    // onLoad happens one step later.
    performing_.swap(pending_);
    for (const Request& request : performing_)
        perform(request);
    performing_.clear();
}

void SceneManager::perform(const Request& request) {
    if (request.operation && request.operation->isDone())
        return; // canceled while queued
    if (request.unload) {
        // The handle names one instance. If that one is already gone, a newer scene of the same
        // name is left alone and the operation still finishes.
        if (request.target.isValid())
            unloadScene(request.name);
        request.operation->finish();
        return;
    }
    if (request.replace) {
        // Names are collected first because unloadScene() changes scenes_ during the walk. With A,
        // B and C loaded and B persistent, the list is A, C, and C is unloaded before A.
        std::vector<std::string> doomed;
        for (const auto& s : scenes_) {
            if (!s->isPersistent())
                doomed.push_back(s->name());
        }
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
            unloadScene(*it);
    }
    if (isLoaded(request.name)) {
        if (request.operation)
            request.operation->finish();
        return; // a persistent scene of that name stayed loaded
    }
    Scene* loaded = nullptr;
    try {
        std::unique_ptr<Scene> scene = factories_.at(request.name)();
        if (!scene)
            throw std::logic_error("the factory of scene '" + request.name + "' returned null");
        scene->name_ = request.name;
        // Listed before onLoad runs, so the scene can be found by name from inside it. A null
        // pointer in the handler below therefore means the factory failed and there is no scene to
        // take down.
        loaded = scenes_.emplace_back(std::move(scene)).get();
        loaded->onLoad();
    } catch (const std::exception& e) {
        if (!request.operation)
            throw;
        // An asynchronous load reports the failure on its operation; the half-built scene goes away quietly.
        if (loaded) {
            try {
                loaded->onUnload();
            } catch (...) {
            }
            // Matched by address without dereferencing it, since onUnload may already have removed
            // the scene.
            std::erase_if(scenes_, [&](const auto& s) { return s.get() == loaded; });
        }
        request.operation->fail(e.what());
        return;
    }
    // Settled before the event, so subscribers that check the operation find it done.
    if (request.operation)
        request.operation->finish();
    loaded_.onNext(request.name);
}

SceneHandle SceneManager::getSceneByName(const std::string& name) const {
    const Scene* scene = findScene(name);
    return scene ? handleOf(*scene) : SceneHandle{};
}

SceneHandle SceneManager::activeScene() const {
    // Nothing resets active_ on unload; its handle expires with the scene, and the oldest loaded
    // scene takes over.
    if (active_.isValid())
        return active_;
    return scenes_.empty() ? SceneHandle{} : handleOf(*scenes_.front());
}

bool SceneManager::setActiveScene(const SceneHandle& scene) {
    if (!scene.isValid())
        return false;
    active_ = scene;
    return true;
}

Scene* SceneManager::findScene(const std::string& name) const {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s->name() == name; });
    return it != scenes_.end() ? it->get() : nullptr;
}

std::vector<std::string> SceneManager::loadedSceneNames() const {
    std::vector<std::string> names;
    names.reserve(scenes_.size());
    for (const auto& s : scenes_)
        names.push_back(s->name());
    return names;
}

} // namespace engine::core
