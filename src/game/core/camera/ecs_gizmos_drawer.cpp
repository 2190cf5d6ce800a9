/*
 * Start picks the element groups to show, and Draw walks them and projects their world positions
 * through the camera into screen shapes. Start has to run with contexts first, as Draw returns
 * early without them. The groups are reached by pointer and not owned here.
 */
#include "game/core/camera/ecs_gizmos_drawer.h"

namespace game {

using EL = ElementComponentsLookup;
using engine::Vector2;
using engine::Vector3;

void ECSGIzmosDrawer::Start(Contexts* contexts) {
    _contexts = contexts;
    if (!contexts) {
        // Cleared together with _contexts, so no pointer into the previous contexts is kept.
        _colliders = _walls = _spawners = nullptr;
        return;
    }
    ElementContext& elements = *contexts->element;
    _colliders = &elements.getGroup(ElementMatcher::AllOf({EL::Position, EL::CollisionRadius}));
    _walls = &elements.getGroup(ElementMatcher::AllOf({EL::Position, EL::Size, EL::Normal}));
    _spawners = &elements.getGroup(ElementMatcher::AllOf({EL::Spawner, EL::SpawnPoint}));
}

void ECSGIzmosDrawer::Draw(engine::render::Renderer& renderer, const engine::render::Camera2D& camera) const {
    // Start sets all three groups whenever _contexts is non-null, so this test also covers the
    // group pointers dereferenced below.
    if (!_shown || !_contexts)
        return;
    for (ElementEntity* e : *_colliders) {
        const Vector3 p = e->position().Value;
        const Vector2 centre = camera.worldToScreen(p);
        renderer.drawCircle(centre, camera.worldToScreenLength(e->collisionRadius().Value), kCollisionColor);
        if (e->hasMovementDirection()) {
            const Vector2 d = e->movementDirection().Value;
            // The heading's y runs along world z: from (1, 0, 3), a heading of (0, 1) ends at x 1,
            // z 5.
            const Vector2 tip{p.x + d.x * kHeadingLength, p.z + d.y * kHeadingLength};
            renderer.drawLine(centre, camera.worldToScreen(tip), kCollisionColor);
        }
    }
    for (ElementEntity* wall : *_walls) {
        const Vector3 p = wall->position().Value;
        renderer.drawRect(camera.worldRectToScreen(p.xz(), wall->size().Value), kWallColor);
        const Vector3 n = wall->normal().Value;
        // Only the normal's x and z count in this view: a normal of (1, 0, 0) on a wall at x 4
        // puts the tip at x 9.
        const Vector2 tip{p.x + n.x * kNormalLength, p.z + n.z * kNormalLength};
        renderer.drawLine(camera.worldToScreen(p.xz()), camera.worldToScreen(tip), kNormalColor);
    }
    for (ElementEntity* spawner : *_spawners)
        renderer.drawCircle(camera.worldToScreen(spawner->spawnPoint().Value),
                            camera.worldToScreenLength(kSpawnPointRadius), kSpawnColor);
}

} // namespace game
