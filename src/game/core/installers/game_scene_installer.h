#pragma once
// Fills the game scene's container each time the scene loads, and points the project's lazy handles at it.
#include "engine/di/container.h"
#include "game/core/elements/element_holder.h"
#include "game/generated/contexts.h"

#include <memory>

namespace game {

class GameSceneInstaller {
public:
    /// `everyFrame` drives the entity systems (one simulation step per value).
    static void InstallBindings(engine::di::Container& scene, std::shared_ptr<ElementHolder> elementHolder,
                                Contexts& contexts);
};

} // namespace game
