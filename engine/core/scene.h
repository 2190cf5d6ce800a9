#pragma once
// Base class for scenes. A scene is built by the factory registered with SceneManager and lives between its
// onLoad() and onUnload().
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
};

} // namespace engine::core
