/*
 * Draws one frame of the level from its node tree, which it only reads. Draw first walks the tree
 * into a flat list of items, noting the extent of the walls on the way; the water is then painted
 * from that extent, the list is sorted into layers, and the items near the view are drawn one by
 * one. Views become sprites, or plain shapes where there is no picture. Particle effects are the
 * only part that lives from frame to frame: each effect node has its own emitter, stamped with the
 * frame it was last seen in and dropped after a long absence.
 */
#include "game/render/world_renderer.h"

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/camera2d.h"
#include "engine/render/renderer.h"
#include "game/core/elements/boat_element_view.h"
#include "game/core/elements/boat_slot_controller.h"
#include "game/core/elements/boat_slot_view.h"
#include "game/core/elements/booster_view_controller.h"
#include "game/core/elements/element_visual.h"
#include "game/core/elements/pet_element_view.h"
#include "game/core/elements/vfx_view_controller.h"
#include "game/core/elements/wall_element_view.h"
#include "game/render/sprite_catalog.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr std::size_t kEffectCapacity = 128;
constexpr std::size_t kEffectBurst = 18;
// An effect node not seen for this many frames is forgotten (its view was destroyed).
constexpr std::uint64_t kEffectForgetFrames = 600;
constexpr float kMaxEffectStep = 0.25f; // seconds
constexpr float kWaveSpacing = 1.6f;    // world units between the water's wave lines

// An effect whose name contains "fight" gets large grey puffs; the others get small yellow sparks
// that shrink to nothing. Both fade to zero alpha, so a particle does not pop out of sight at the
// end of its life.
engine::render::ParticleSettings effectSettings(const std::string& effect) {
    engine::render::ParticleSettings s;
    if (effect.find("fight") != std::string::npos) {
        s.speedMin = 0.8f;
        s.speedMax = 2.2f;
        s.lifetimeMin = 0.35f;
        s.lifetimeMax = 0.8f;
        s.sizeStart = 0.55f;
        s.sizeEnd = 0.15f;
        s.colorStart = {245, 245, 245, 230};
        s.colorEnd = {170, 170, 170, 0};
        s.ratePerSecond = 45.0f;
    } else {
        s.speedMin = 1.0f;
        s.speedMax = 2.6f;
        s.lifetimeMin = 0.45f;
        s.lifetimeMax = 0.9f;
        s.sizeStart = 0.24f;
        s.sizeEnd = 0.0f;
        s.colorStart = {255, 228, 90, 255};
        s.colorEnd = {255, 255, 255, 0};
        s.ratePerSecond = 35.0f;
    }
    s.drag = 1.0f;
    return s;
}

engine::Color multiply(engine::Color a, engine::Color b) {
    const auto mul = [](unsigned char x, unsigned char y) {
        // Adding 127 before the division rounds to the nearest value: 128 * 128 gives 16511 / 255
        // = 64, and a factor of 255 leaves the other channel unchanged.
        return static_cast<unsigned char>((static_cast<unsigned>(x) * y + 127u) / 255u);
    };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

// The clamp keeps the product within 0 to 255 before it is narrowed; an alpha of 0.5 turns 255
// into 128.
engine::Color withAlpha(engine::Color c, float alpha) {
    c.a = static_cast<unsigned char>(std::lround(static_cast<float>(c.a) * std::clamp(alpha, 0.0f, 1.0f)));
    return c;
}

} // namespace

WorldRenderer::WorldRenderer(SpriteCatalog* sprites, Palette palette) : m_sprites(sprites), m_palette(palette) {
    m_items.reserve(256);
    m_stack.reserve(256);
}

WorldRenderer::~WorldRenderer() = default;

// Finds the emitter state of an effect node, creating it on first sight. The node's address is
// only a key and is never dereferenced through the map, since an entry can outlive its view until
// pruneEffects drops it. The reference survives later insertions but not the erasing of its entry.
WorldRenderer::Effect& WorldRenderer::effectFor(const VfxViewController& vfx) {
    auto it = m_effects.find(&vfx);
    if (it == m_effects.end()) {
        // Each effect gets its own fixed seed: decoration never draws on the run's gameplay generator.
        it =
            m_effects
                .emplace(&vfx, Effect{engine::render::ParticleEmitter(
                                          kEffectCapacity, effectSettings(vfx.ParticleSystem().Effect()), m_nextSeed++),
                                      0, 0})
                .first;
    }
    return it->second;
}

// Adds one drawable item, its kind chosen by the type of the visual's direct parent; a visual
// under any other parent is a plain sprite. drawItem relies on this choice for its casts, so a new
// kind must be handled in both places and in the sort of Draw.
void WorldRenderer::addVisual(const ElementVisual& visual) {
    const engine::core::Node* owner = visual.parent();
    Kind kind = Kind::Sprite;
    if (dynamic_cast<const WallElementView*>(owner))
        kind = Kind::Wall;
    else if (dynamic_cast<const BoatSlotView*>(owner))
        kind = Kind::Slot;
    else if (dynamic_cast<const BoatElementView*>(owner))
        kind = Kind::Hull;
    else if (dynamic_cast<const PetElementView*>(owner))
        kind = Kind::Pet;
    else if (dynamic_cast<const BoosterViewController*>(owner))
        kind = Kind::Pickup;
    const engine::Vector3 position = visual.worldPosition();
    const engine::Vector3 scale = visual.worldScale();
    // The visual's y size lies along world z, so it takes the z scale; abs keeps a mirrored scale
    // from giving a negative extent.
    engine::Vector2 size{std::abs(visual.size.x * scale.x), std::abs(visual.size.y * scale.z)};
    if (kind == Kind::Hull) {
        // The hull is drawn long enough to carry every seat of the boat.
        float reach = 0.0f;
        // The reach is the farthest slot offset plus a full seat width, taken on both sides. Slots
        // at -2 and 2 with seats 1 wide give a reach of 3, so at scale 1 the hull is at least 6
        // long. A slot without a visual adds only its offset.
        for (const BoatSlotView* slot : static_cast<const BoatElementView*>(owner)->BoatSlotController().Slots()) {
            const float seat = slot->Visual() ? slot->Visual()->size.x : 0.0f;
            reach = std::max(reach, std::abs(slot->position.x) + seat);
        }
        size.x = std::max(size.x, 2.0f * reach * std::abs(scale.x));
    }
    // The hull turns with the boat; walls, animals and pick-ups are drawn upright.
    const float rotation =
        kind == Kind::Hull ? engine::render::Camera2D::screenRotation(visual.worldRotationY()) : 0.0f;
    if (kind == Kind::Wall) {
        // Grows the box around the wall centres. The first wall of the frame starts it, so the
        // extent left from the previous frame is never mixed in.
        const engine::Vector2 c = position.xz();
        m_wallMin = m_hasWalls ? engine::Vector2{std::min(m_wallMin.x, c.x), std::min(m_wallMin.y, c.y)} : c;
        m_wallMax = m_hasWalls ? engine::Vector2{std::max(m_wallMax.x, c.x), std::max(m_wallMax.y, c.y)} : c;
        m_hasWalls = true;
    }
    // The item's index at collection time is its last sort key, which keeps equal items in tree
    // order.
    m_items.push_back(Item{kind, &visual, position.xz(), size, rotation, position.y, visual.sortingOrder,
                           static_cast<std::uint32_t>(m_items.size())});
}

// Fills the item list by a depth-first walk with an explicit stack, whose memory is reused from
// frame to frame. An inactive node hides its whole subtree, because its children are never pushed.
// The items hold raw node pointers, so the tree must not change until Draw has finished with them.
void WorldRenderer::collect(const engine::core::Node& root) {
    m_items.clear();
    m_stack.clear();
    m_hasWalls = false;
    if (!root.activeSelf())
        return;
    m_stack.push_back(&root);
    while (!m_stack.empty()) {
        const engine::core::Node* node = m_stack.back();
        m_stack.pop_back();
        if (const auto* visual = dynamic_cast<const ElementVisual*>(node)) {
            addVisual(*visual);
        } else if (const auto* vfx = dynamic_cast<const VfxViewController*>(node)) {
            Effect& effect = effectFor(*vfx);
            // This stamp keeps the emitter alive through pruneEffects, which therefore has to run
            // after the walk.
            effect.lastSeen = m_frame;
            m_items.push_back(Item{Kind::Effect,
                                   vfx,
                                   vfx->worldPosition().xz(),
                                   {},
                                   0.0f,
                                   0.0f,
                                   0,
                                   static_cast<std::uint32_t>(m_items.size())});
        }
        const auto& children = node->children();
        // Pushed in reverse, so that the first child is popped, and numbered, first.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if ((*it)->activeSelf())
                m_stack.push_back(it->get());
    }
}

// Empties the emitters of effects not met in this frame's walk and erases those unseen for too
// long. An effect switched off for a short while keeps its entry, and with it its play count and
// seed.
void WorldRenderer::pruneEffects() {
    for (auto it = m_effects.begin(); it != m_effects.end();) {
        if (it->second.lastSeen != m_frame)
            it->second.emitter.clear(); // an inactive effect object shows nothing
        if (m_frame - it->second.lastSeen > kEffectForgetFrames)
            it = m_effects.erase(it);
        else
            ++it;
    }
}

void WorldRenderer::drawWater(engine::render::Renderer& renderer, const engine::render::Camera2D& camera) {
    // A box needs extent on both axes: a single wall, or walls in one straight row, encloses
    // nothing, and the whole view is then painted as open water.
    const bool enclosed = m_hasWalls && m_wallMax.x > m_wallMin.x && m_wallMax.y > m_wallMin.y;
    renderer.clear(enclosed ? m_palette.deepWater : m_palette.water);
    engine::render::Rect open = camera.viewportRect();
    if (enclosed) {
        open = camera.worldRectToScreen((m_wallMin + m_wallMax) * 0.5f, m_wallMax - m_wallMin);
        renderer.fillRect(open, m_palette.water);
    }
    // Slow wave lines drifting along +X, world-anchored so they move with the camera.
    const float halfHeight = camera.visibleWorldHeight() * 0.5f + kWaveSpacing;
    const float top = camera.centre().y + halfHeight;
    // The first line is snapped down to a multiple of the spacing, which ties the lines to the
    // world and not to the view. With the centre at 10 and 16 units visible, halfHeight is 9.6 and
    // the start is floor(0.4 / 1.6) * 1.6 = 0.
    const float first = std::floor((camera.centre().y - halfHeight) / kWaveSpacing) * kWaveSpacing;
    // The drift runs at 0.4 units a second and wraps at 3, the distance between dashes, so the
    // jump back every 7.5 seconds cannot be seen. The remainder is taken in double, before the
    // narrowing to float, so a long running time costs no smoothness.
    const float drift = static_cast<float>(std::fmod(m_time * 0.4, 3.0));
    const float thickness = std::max(1.0f, camera.worldToScreenLength(0.05f));
    const float dash = camera.worldToScreenLength(1.2f);
    for (float z = first; z < top; z += kWaveSpacing) {
        const float y = camera.worldToScreen(engine::Vector2{0.0f, z}).y;
        if (y < open.y || y > open.bottom())
            continue;
        // Each row is shifted by an amount taken from its own z, so the dashes do not line up in
        // columns; the row at 1.6 starts 1.12 units along.
        const float phase = camera.worldToScreen(engine::Vector2{drift + std::fmod(z * 0.7f, 3.0f), z}).x;
        const float period = camera.worldToScreenLength(3.0f);
        // fmod keeps the sign of its first operand, so its result lies between -period and
        // +period. Taking one more period off puts the start left of the water's edge in either
        // case, and no dash is missed there.
        float x = open.x + std::fmod(phase - open.x, period) - period;
        for (; x < open.right(); x += period) {
            const float x0 = std::max(x, open.x);
            const float x1 = std::min(x + dash, open.right());
            // Dashes are cut to the open water; one that lies wholly outside has no width left and
            // is skipped.
            if (x1 > x0)
                renderer.fillRect({x0, y, x1 - x0, thickness}, withAlpha(m_palette.waveLine, 0.55f));
        }
    }
}

// Draws an item as a picture, or as a tinted disc when no picture is found. The item's node must
// be an ElementVisual, so effect items must not be passed here.
void WorldRenderer::drawSprite(engine::render::Renderer& renderer, const engine::render::Camera2D& camera,
                               const Item& item, const std::string& sprite, float alpha, float scale) {
    const engine::Vector2 centre = camera.worldToScreen(item.centre);
    const engine::Vector2 size{camera.worldToScreenLength(item.size.x * scale),
                               camera.worldToScreenLength(item.size.y * scale)};
    const auto& visual = static_cast<const ElementVisual&>(*item.node);
    if (m_sprites) {
        const engine::render::Sprite* found = &m_sprites->Find(sprite);
        // A pet's clip may have no image of its own, so the visual's base sprite is the second
        // choice. The name check avoids asking for the same sprite twice.
        if (!found->valid() && sprite != visual.sprite)
            found = &m_sprites->Find(visual.sprite);
        if (found->valid()) {
            // Pictures keep their shape: the longer side of the view's extent sets their size.
            const engine::Vector2 own = found->size();
            // A 60 by 40 extent with a picture twice as wide as high is drawn at 60 by 30.
            const float side = std::max(size.x, size.y);
            const engine::Vector2 drawn = own.x >= own.y ? engine::Vector2{side, side * own.y / own.x}
                                                         : engine::Vector2{side * own.x / own.y, side};
            renderer.drawSprite(*found, centre, drawn, item.rotation, withAlpha(visual.tint, alpha));
            return;
        }
    }
    renderer.fillCircle(centre, std::min(size.x, size.y) * 0.5f,
                        withAlpha(multiply(m_palette.fallback, visual.tint), alpha));
}

void WorldRenderer::drawItem(engine::render::Renderer& renderer, const engine::render::Camera2D& camera,
                             const Item& item) {
    switch (item.kind) {
    case Kind::Wall: {
        const engine::render::Rect r = camera.worldRectToScreen(item.centre, item.size);
        renderer.fillRect(r, m_palette.wall);
        renderer.drawRect(r, m_palette.wallEdge);
        return;
    }
    case Kind::Slot: {
        const engine::Vector2 centre = camera.worldToScreen(item.centre);
        const float radius = camera.worldToScreenLength(std::min(item.size.x, item.size.y) * 0.35f);
        renderer.drawCircle(centre, radius, m_palette.slot);
        return;
    }
    case Kind::Pet: {
        const auto& visual = static_cast<const ElementVisual&>(*item.node);
        // The parent is known to be a PetElementView, because addVisual gives this kind only to
        // such visuals.
        const auto& pet = static_cast<const PetElementView&>(*visual.parent());
        const PetState state = pet.DisplayedState();
        const float alpha = state == PetState::Disappear ? 0.5f : 1.0f;
        const float scale = state == PetState::InFlight ? 1.15f : 1.0f;
        drawSprite(renderer, camera, item, pet.ClipFor(state), alpha, scale);
        // A mark over the head for the states a single picture cannot show.
        const char* mark = state == PetState::Angry ? "angry" : state == PetState::Shock ? "explosion" : nullptr;
        if (mark && m_sprites) {
            if (const engine::render::Sprite& s = m_sprites->Find(mark); s.valid()) {
                // The mark is 0.45 of the pet's shorter side and sits up and to the right of its
                // centre. It does not take the alpha or scale given to the pet's picture.
                const float size = camera.worldToScreenLength(std::min(item.size.x, item.size.y) * 0.45f);
                const engine::Vector2 at =
                    camera.worldToScreen(item.centre) + engine::Vector2{size * 0.7f, -size * 0.7f};
                renderer.drawSprite(s, at, {size, size});
            }
        }
        return;
    }
    case Kind::Pickup: {
        // A booster floats on a bright disc with a gold rim: a pick-up, not one more animal in the crowd.
        const engine::Vector2 centre = camera.worldToScreen(item.centre);
        // For a booster 1 unit across the radius is 0.675 units. The disc and rim are drawn before
        // the picture so that they lie under it.
        const float radius = camera.worldToScreenLength(std::max(item.size.x, item.size.y)) * kPickupDiscScale * 0.5f;
        renderer.fillCircle(centre, radius, m_palette.pickup);
        renderer.drawCircle(centre, radius, m_palette.pickupRim);
        drawSprite(renderer, camera, item, static_cast<const ElementVisual&>(*item.node).sprite, 1.0f);
        return;
    }
    case Kind::Hull:
    case Kind::Sprite:
        drawSprite(renderer, camera, item, static_cast<const ElementVisual&>(*item.node).sprite, 1.0f);
        return;
    case Kind::Effect: {
        const auto& vfx = static_cast<const VfxViewController&>(*item.node);
        Effect& effect = effectFor(vfx);
        const ParticleEffect& system = vfx.ParticleSystem();
        effect.emitter.setPosition(item.centre);
        // A changed play count means the effect was started since it was last drawn here. Several
        // starts in between give one burst, and a start outside the view waits until the effect
        // comes into sight.
        if (system.PlayCount() != effect.plays) {
            effect.plays = system.PlayCount();
            effect.emitter.emit(item.centre, kEffectBurst);
        }
        // Stopping only sets the steady flow to zero; particles already out are still updated and
        // drawn.
        effect.emitter.settings().ratePerSecond =
            system.IsPlaying() ? effectSettings(system.Effect()).ratePerSecond : 0.0f;
        effect.emitter.update(m_pendingDt);
        effect.emitter.draw(renderer, camera);
        return;
    }
    }
}

void WorldRenderer::Draw(engine::render::Renderer& renderer, const engine::render::Camera2D& camera,
                         const engine::core::Node& levelRoot, const engine::core::Time& time) {
    // Counted up before the walk, so that the stamps set there match the number pruneEffects
    // compares them with.
    ++m_frame;
    // Effects age by game time; a long gap between frames (a stall, a pause of the window) is cut short.
    m_pendingDt = m_timeKnown ? std::clamp(static_cast<float>(time.time - m_time), 0.0f, kMaxEffectStep) : 0.0f;
    // The full time is kept even when the effects' step is cut: after a 2 second stall the effects
    // advance 0.25 seconds, while the waves follow the whole gap. The first Draw has no earlier
    // time and gives a step of zero.
    m_time = time.time;
    m_timeKnown = true;
    // The order matters: the walk finds the walls that shape the water, and the water clears the
    // target, so it must come before any item.
    collect(levelRoot);
    drawWater(renderer, camera);
    pruneEffects();
    // Sorts by layer, then height, then sorting order, then tree order. std::sort does not keep
    // equal elements in place, so without the unique sequence overlapping views could swap from
    // frame to frame.
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        const auto layer = [](Kind k) {
            switch (k) {
            case Kind::Wall:
                return 0;
            case Kind::Hull:
                return 1;
            case Kind::Slot:
                return 2;
            case Kind::Sprite:
            case Kind::Pet:
            case Kind::Pickup:
                return 3;
            case Kind::Effect:
                return 4;
            }
            return 3;
        };
        if (layer(a.kind) != layer(b.kind))
            return layer(a.kind) < layer(b.kind);
        if (a.height != b.height)
            return a.height < b.height;
        if (a.order != b.order)
            return a.order < b.order;
        return a.sequence < b.sequence;
    });
    m_drawn = 0;
    for (const Item& item : m_items) {
        // The margin for visibility is 0.75 of the longer side, which covers the half diagonal of
        // a turned square (0.71) and a booster's disc (0.675). Effects have no size, so they get 3
        // units for particles that have spread.
        const float reach = std::max(item.size.x, item.size.y) * 0.75f + (item.kind == Kind::Effect ? 3.0f : 0.0f);
        if (!camera.isVisible(item.centre, reach))
            continue;
        drawItem(renderer, camera, item);
        ++m_drawn;
    }
    m_pendingDt = 0.0f;
}

} // namespace game
