#pragma once
// Small helpers over vectors and entities.
#include "engine/ecs/entity.h"
#include "engine/math/vector.h"

#include <cmath>

namespace game {

/// False for an empty pointer, otherwise whether the entity is still alive in its context.
inline bool IsNotNullAndEnabled(const engine::ecs::Entity* entity) { return entity && entity->isEnabled(); }

/// (x, y) of a 3-vector; z is dropped.
inline engine::Vector2 ToVector2(engine::Vector3 v) { return {v.x, v.y}; }

/// Rotates counter-clockwise by `degrees`.
inline engine::Vector2 Rotate(engine::Vector2 v, float degrees) {
    const float radians = degrees * 0.017453292f;
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace game
