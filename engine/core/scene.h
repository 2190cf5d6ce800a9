#pragma once
// Base class for scenes. A scene is built by the factory registered with SceneManager and lives between its
// onLoad() and onUnload().
#include <memory>
#include <string>

namespace engine::core {

class Scene {
public:
    virtual ~Scene() = default;

    /// Runs at the start of the step after the load was requested.
    virtual void onLoad() {}
    /// Runs right before the scene is destroyed.
    virtual void onUnload() {}
    /// Persistent scenes survive SceneManager::loadScene(), which replaces all other scenes.
    [[nodiscard]] virtual bool isPersistent() const { return false; }
    /// The name the scene was registered under (set before onLoad).
    [[nodiscard]] const std::string& name() const { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0); // expires with the scene: handles see it
};

/// Refers to one loaded scene instance. It stays valid until that instance is unloaded; a later load of the same
/// name is another instance. A default handle is invalid.
class SceneHandle {
public:
    SceneHandle() = default;

    [[nodiscard]] bool isValid() const { return !alive_.expired(); }
    /// The scene's name (kept after the scene is gone); empty for a default handle.
    [[nodiscard]] const std::string& name() const { return name_; }
    /// Same scene instance (two invalid handles of the same name compare equal).
    bool operator==(const SceneHandle& other) const {
        return name_ == other.name_ && !alive_.owner_before(other.alive_) && !other.alive_.owner_before(alive_);
    }

private:
    friend class SceneManager;
    SceneHandle(std::string name, std::weak_ptr<const int> alive) : name_(std::move(name)), alive_(std::move(alive)) {}

    std::string name_;
    std::weak_ptr<const int> alive_;
};

/// Progress of an asynchronous load or unload: done once the scene manager has performed it or dropped it.
class SceneOperation {
public:
    [[nodiscard]] bool isDone() const { return done_; }
    /// Dropped before it was performed (cancel(), SceneManager::unloadScene of a queued load, unloadAll()).
    [[nodiscard]] bool isCanceled() const { return canceled_; }
    /// A load whose scene failed to build or to start (its factory or onLoad threw); the scene is not loaded.
    [[nodiscard]] bool isFailed() const { return !error_.empty(); }
    /// What went wrong in a failed load.
    [[nodiscard]] const std::string& error() const { return error_; }
    /// Drops the operation if it has not been performed yet; returns whether it was dropped.
    bool cancel() {
        if (done_)
            return false;
        done_ = canceled_ = true;
        return true;
    }

private:
    friend class SceneManager;
    void finish() { done_ = true; }
    void fail(std::string error) {
        error_ = error.empty() ? "unknown error" : std::move(error);
        done_ = true;
    }
    std::string error_;
    bool done_ = false;
    bool canceled_ = false;
};

} // namespace engine::core
