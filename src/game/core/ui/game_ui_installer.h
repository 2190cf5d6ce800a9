#pragma once
// The container bindings of the in-level interface, the joystick's input service and the game camera.
#include "engine/di/container.h"

namespace game {

class GameUiInstaller {
public:
    /// Project container (once per run): InputService (single, over LazyResolve<IEcsContextHandler>, which must
    /// be bound) and CameraHolderController, also as IFollowCamera, for a `viewportWidth` x `viewportHeight`
    /// screen.
    static void InstallProjectBindings(engine::di::Container& project, int viewportWidth, int viewportHeight);
    /// Game scene container (each load), before the systems are put: GameUIController, also as
    /// IGameUIController, built with the UiResources bound anywhere above (none: drawn without art) and injected
    /// from the scene container.
    static void InstallSceneBindings(engine::di::Container& scene);
};

} // namespace game
