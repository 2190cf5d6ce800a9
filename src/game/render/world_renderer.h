#pragma once
// Draws the level on the water through the game camera: the water, the walls, every visible view of the level's
// node tree (boat and its slot markers, animals, boosters) and the views' particle effects.
#include "engine/math/vector.h"
#include "engine/render/particles.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::core {
class Node;
struct Time;
} // namespace engine::core
namespace engine::render {
class Camera2D;
class Renderer;
} // namespace engine::render

namespace game {

class ElementVisual;
class SpriteCatalog;
class VfxViewController;

/// Colours of what is drawn without a sprite.
struct WorldPalette {
    engine::Color deepWater{24, 86, 140, 255};
    engine::Color water{38, 120, 176, 255};
    engine::Color waveLine{70, 150, 205, 255};
    engine::Color wall{120, 84, 52, 255};
    engine::Color wallEdge{84, 56, 34, 255};
    engine::Color slot{255, 255, 255, 120};
    engine::Color fallback{235, 235, 235, 255};
    engine::Color pickup{255, 248, 225, 235};
    engine::Color pickupRim{255, 184, 28, 255};
};

class WorldRenderer {
public:
    using Palette = WorldPalette;

    /// `sprites` may be null: views are then drawn as plain shapes.
    explicit WorldRenderer(SpriteCatalog* sprites, Palette palette = {});
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    /// Draws the water (lighter inside the walls), then every active view under `levelRoot` (the scene's world
    /// root or the element holder's root) through `camera`. `time` is the loop's time: the water and the effects
    /// move by the game time passed since the previous Draw.
    void Draw(engine::render::Renderer& renderer, const engine::render::Camera2D& camera,
              const engine::core::Node& levelRoot, const engine::core::Time& time);

    /// Views and effects drawn by the last Draw.
    [[nodiscard]] std::size_t DrawnCount() const { return m_drawn; }
    [[nodiscard]] const Palette& Colors() const { return m_palette; }

private:
    enum class Kind : std::uint8_t { Wall, Hull, Slot, Sprite, Pet, Pickup, Effect };
    /// A booster's disc is this much wider than its picture.
    static constexpr float kPickupDiscScale = 1.35f;
    struct Item {
        Kind kind;
        const engine::core::Node* node; // the visual, or the effect node
        engine::Vector2 centre;         // world x, z
        engine::Vector2 size;           // world extent
        float rotation;
        float height;
        int order;
        std::uint32_t sequence;
    };
    struct Effect {
        engine::render::ParticleEmitter emitter;
        std::uint32_t plays = 0;
        std::uint64_t lastSeen = 0;
    };

    void collect(const engine::core::Node& root);
    void addVisual(const ElementVisual& visual);
    void drawWater(engine::render::Renderer& renderer, const engine::render::Camera2D& camera);
    void drawItem(engine::render::Renderer& renderer, const engine::render::Camera2D& camera, const Item& item);
    void drawSprite(engine::render::Renderer& renderer, const engine::render::Camera2D& camera, const Item& item,
                    const std::string& sprite, float alpha, float scale = 1.0f);
    Effect& effectFor(const VfxViewController& vfx);
    void pruneEffects();

    SpriteCatalog* m_sprites;
    Palette m_palette;
    std::vector<Item> m_items;
    std::vector<const engine::core::Node*> m_stack;
    std::unordered_map<const VfxViewController*, Effect> m_effects;
    double m_time = 0.0;
    float m_pendingDt = 0.0f;
    bool m_timeKnown = false;
    std::uint64_t m_frame = 0;
    std::uint32_t m_nextSeed = 1;
    std::size_t m_drawn = 0;
    bool m_hasWalls = false;
    engine::Vector2 m_wallMin{}; // extent of the wall centres: the open water inside them
    engine::Vector2 m_wallMax{};
};

} // namespace game
