#include "engine/core/scene_manager.h"

#include <algorithm>
#include <stdexcept>

namespace engine::core {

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

bool SceneManager::queue(const std::string& name, bool replace) {
    if (!factories_.contains(name))
        throw std::invalid_argument("unknown scene '" + name + "'");
    const bool queued = std::any_of(pending_.begin(), pending_.end(), [&](const auto& r) { return r.name == name; });
    if (queued || isLoaded(name))
        return false;
    pending_.push_back({name, replace});
    return true;
}

bool SceneManager::loadSceneAdditive(const std::string& name) {
    return queue(name, false);
}

bool SceneManager::loadScene(const std::string& name) {
    return queue(name, true);
}

bool SceneManager::unloadScene(const std::string& name) {
    if (std::erase_if(pending_, [&](const auto& r) { return r.name == name; }) > 0)
        return true;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s->name() == name; });
    if (it == scenes_.end())
        return false;
    (*it)->onUnload();
    // onUnload may have loaded or unloaded other scenes: look the scene up again before removing it.
    it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s->name() == name; });
    if (it == scenes_.end())
        return true;
    std::unique_ptr<Scene> scene = std::move(*it);
    scenes_.erase(it);
    const std::string unloadedName = scene->name();
    scene.reset();
    unloaded_.onNext(unloadedName);
    return true;
}

void SceneManager::unloadAll() {
    pending_.clear();
    while (!scenes_.empty())
        unloadScene(scenes_.back()->name());
}

void SceneManager::update() {
    if (pending_.empty())
        return;
    performing_.swap(pending_);
    for (const Request& request : performing_)
        perform(request);
    performing_.clear();
}

void SceneManager::perform(const Request& request) {
    if (request.replace) {
        std::vector<std::string> doomed;
        for (const auto& s : scenes_) {
            if (!s->isPersistent())
                doomed.push_back(s->name());
        }
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
            unloadScene(*it);
    }
    if (isLoaded(request.name))
        return; // a persistent scene of that name stayed loaded
    std::unique_ptr<Scene> scene = factories_.at(request.name)();
    if (!scene)
        throw std::logic_error("the factory of scene '" + request.name + "' returned null");
    scene->name_ = request.name;
    Scene& loaded = *scenes_.emplace_back(std::move(scene));
    loaded.onLoad();
    loaded_.onNext(request.name);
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
