#pragma once
// CameraHolder: marks the game scene's camera object in the scene's node tree; it carries nothing itself.
#include "engine/core/node.h"

namespace game {

class CameraHolder final : public engine::core::Node {
public:
    CameraHolder() : engine::core::Node("CameraHolder") {}
};

} // namespace game
