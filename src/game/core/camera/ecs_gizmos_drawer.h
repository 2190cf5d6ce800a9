#pragma once
// ECSGIzmosDrawer: a debug overlay of what the simulation sees, drawn over the water when switched on: every
// element's collision circle and heading, every wall's box and normal, and every spawner's spawn point.
#include "engine/render/camera2d.h"
#include "engine/render/renderer.h"
#include "game/generated/contexts.h"

namespace game {

class ECSGIzmosDrawer {
public:
    static constexpr engine::Color kCollisionColor{0, 255, 0, 255}; // circles and headings
    static constexpr engine::Color kWallColor{255, 235, 4, 255};    // wall boxes
    static constexpr engine::Color kNormalColor{255, 0, 0, 255};    // wall normals
    static constexpr engine::Color kSpawnColor{255, 0, 255, 255};   // spawn points
    /// World units drawn along a heading, along a wall's normal, and around a spawn point.
    static constexpr float kHeadingLength = 2.0f;
    static constexpr float kNormalLength = 5.0f;
    static constexpr float kSpawnPointRadius = 2.0f;

    /// Takes the contexts to draw (they must outlive the drawer); null draws nothing.
    void Start(Contexts* contexts);
    /// Off at first.
    void SetShown(bool shown) { _shown = shown; }
    void Toggle() { _shown = !_shown; }
    [[nodiscard]] bool Shown() const { return _shown; }

    /// Draws the shapes through `camera` when shown and started; allocates nothing.
    void Draw(engine::render::Renderer& renderer, const engine::render::Camera2D& camera) const;

private:
    Contexts* _contexts = nullptr;
    engine::ecs::Group<ElementEntity>* _colliders = nullptr;
    engine::ecs::Group<ElementEntity>* _walls = nullptr;
    engine::ecs::Group<ElementEntity>* _spawners = nullptr;
    bool _shown = false;
};

} // namespace game
