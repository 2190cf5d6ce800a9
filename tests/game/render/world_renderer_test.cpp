// Headless frames of a small level: water, walls, the boat and two cats through the game camera, with the
// interface on top. Nothing is compared to a stored picture; the frame must be drawn and its regions coloured.
#include "game/render/world_renderer.h"

#include "engine/core/resource_cache.h"
#include "engine/core/time.h"
#include "engine/render/camera2d.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/rx/reactive_collection.h"
#include "engine/rx/reactive_property.h"
#include "engine/tasks/scheduler.h"
#include "game/core/camera/camera_holder_controller.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/elements/boat_element_view.h"
#include "game/core/elements/element_holder.h"
#include "game/core/elements/vfx_view_controller.h"
#include "game/core/elements/view_template_library.h"
#include "game/core/ui/game_ui_controller.h"
#include "game/host/game_host.h"
#include "game/render/sprite_catalog.h"
#include "game/ui/health_controller.h"
#include "game/ui/rule_controller.h"
#include "game/ui/score_controller.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::render::IntRect;

// Renders frames in memory and judges them by counting pixels close to a known colour inside small
// regions. The fixture builds the scene for each test; its draw() moves time and the camera on,
// draws the world and reads the pixels back, and around() turns a world point into a region using
// the camera as that draw left it. Counts therefore have meaning only after a draw. The last test
// draws nothing and checks the mapping from names to image files. This comparison takes each
// colour channel on its own and ignores alpha.
bool near(Color a, Color b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

constexpr Color kCatYellow{0xFF, 0xCC, 0x4D, 255};
constexpr Color kBoatRed{0xDD, 0x2E, 0x44, 255};
// The same red as the hull, so a count can tell the two apart only by the region it looks at.
constexpr Color kHeartRed{0xDD, 0x2E, 0x44, 255};

class WorldFrameTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    void SetUp() override {
        // The cast is to a reference, so a template that yields another kind of view throws here
        // and does not leave a null pointer for the tests to trip over.
        boat = &dynamic_cast<BoatElementView&>(
            templates->Instantiate(ViewTemplateLibrary::kBoatKey, holder.PlayerPosition(), ViewKind::Boat));
        catA = &templates->Instantiate("Cat", holder.ElementTargetTransform(), ViewKind::Cat);
        catA->position = {-3.0f, 0.0f, 4.0f};
        catB = &templates->Instantiate("Cat", holder.ElementTargetTransform(), ViewKind::Cat);
        catB->position = {3.0f, 0.0f, -4.0f};
        // No damping and no wave: the view settles within one draw, and regions given in fixed
        // pixels stay over the same part of the world.
        camera.SetDamping(0.0f);
        camera.Wave().height = 0.0f;
    }

    void draw() {
        time.step();
        // The camera must be updated before the world is drawn through it; otherwise the frame
        // would show the previous view while around() computes from the new one.
        camera.Update(time);
        world.Draw(renderer, camera.GameCamera(), holder.ElementTargetTransform(), time);
        frame = renderer.readPixels();
    }
    /// A box of `half` pixels around where the world point shows.
    IntRect around(Vector3 world, int half) const {
        const Vector2 p = camera.GameCamera().worldToScreen(world);
        // The corner is cut to whole pixels, and the region is twice `half` on a side: 10 gives 20
        // by 20, or 400 pixels, the total against which the thresholds below are to be read.
        return {static_cast<int>(p.x) - half, static_cast<int>(p.y) - half, 2 * half, 2 * half};
    }
    int count(const IntRect& r, Color c, int tolerance = 12) const {
        return frame.count(r, [&](Color p) { return near(p, c, tolerance); });
    }

    // The order of these fields matters. Members are built from top to bottom and destroyed in
    // reverse, and the templates need the scheduler, the textures need the renderer and the cache,
    // the sprites need the textures, and the world needs the sprites.
    engine::tasks::Scheduler scheduler;
    std::shared_ptr<ViewTemplateLibrary> templates = ViewTemplateLibrary::CreateDefault(scheduler);
    ElementHolder holder;
    // The three view pointers are filled in by SetUp from references the template library returns;
    // the fixture does not delete them.
    BoatElementView* boat = nullptr;
    BaseElementView* catA = nullptr;
    BaseElementView* catB = nullptr;
    engine::render::Renderer renderer = engine::render::Renderer::createSoftware(kWidth, kHeight);
    engine::core::ResourceCache cache;
    engine::render::TextureLibrary textures{renderer, cache, defaultAssetsDir().string()};
    SpriteCatalog sprites{textures};
    WorldRenderer world{&sprites};
    // Given the same size as the renderer, so that a screen point from the camera is also a pixel
    // position in the frame.
    CameraHolderController camera{kWidth, kHeight};
    engine::core::Time time;
    engine::render::PixelBuffer frame;
};

TEST_F(WorldFrameTest, WaterWallsBoatAndCatsShowWhereTheyAre) {
    draw();
    const auto& palette = world.Colors();
    std::set<std::uint32_t> colours;
    // Packs red, green and blue into one number so that the set counts distinct colours; a blank
    // frame would give just one.
    for (const Color c : frame.pixels)
        colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b);
    EXPECT_GT(colours.size(), 20u) << "the frame is drawn, not blank";

    // The region holds 6 by 60, or 360 pixels, so a few may differ but not a whole strip.
    EXPECT_GT(count({2, 2, 6, 60}, palette.deepWater), 300) << "open sea outside the walls";
    EXPECT_GT(count(around({0.0f, 0.0f, -6.0f}, 10), palette.water), 250) << "water inside the walls";
    // A half size of 3 gives 36 pixels, small enough to lie mostly on the thin wall.
    EXPECT_GT(count(around({-5.0f, 0.0f, 0.0f}, 3), palette.wall), 25) << "the left wall";
    EXPECT_GT(count(around({0.0f, 0.0f, 8.0f}, 3), palette.wall), 25) << "the top wall";

    // Only a part of the 400 pixels has to match, since the sprite has other colours and water
    // shows around it.
    EXPECT_GT(count(around(catA->Position(), 10), kCatYellow), 80) << "first cat";
    EXPECT_GT(count(around(catB->Position(), 10), kCatYellow), 80) << "second cat";
    EXPECT_GT(count(around(boat->Position(), 14), kBoatRed), 15) << "the boat's hull";
    // Twelve in total. A node added to the boat's template that draws something by default changes
    // this number.
    EXPECT_EQ(world.DrawnCount(), 4u + 1u + 5u + 2u) << "walls, hull, slots and cats; the effects are off";
}

TEST_F(WorldFrameTest, HiddenViewsAreNotDrawnAndTheCameraFollowsTheBoat) {
    catB->Hide();
    draw();
    // Hiding leaves the view's position readable, so the same spot can be checked for the absence
    // of the cat.
    EXPECT_EQ(count(around(catB->Position(), 10), kCatYellow), 0);

    // A small view that has to move: it follows the boat until the walls stop it.
    camera.Camera().setWorldHeight(6.0f);
    // The minimum width has to go as well, or it could widen the view beyond what a height of 6
    // asks for.
    camera.Camera().setMinWorldWidth(0.0f);
    camera.SetFollowTarget(boat);
    camera.SetConfiner(&holder.BoxCollider());
    // The boat hangs under this node, so moving the node moves the boat and the camera's target
    // with it.
    holder.PlayerPosition().position = {4.5f, 0.0f, 7.5f};
    draw();
    const Vector2 centre = camera.GameCamera().centre();
    // At 270 by 480 a height of 6 gives a width of 3.375. The centre stops at 5 - 1.6875 = 3.3125
    // and 8 - 3 = 5, short of the boat at (4.5, 7.5).
    EXPECT_NEAR(centre.x, 5.0f - camera.GameCamera().visibleWorldWidth() * 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 8.0f - camera.GameCamera().visibleWorldHeight() * 0.5f, 1e-4f);
    EXPECT_GT(count(around(boat->Position(), 20), kBoatRed), 60) << "the boat is in view, and larger";
}

TEST_F(WorldFrameTest, FightEffectPuffsAroundTheBoatWhileItPlays) {
    const Color puff{245, 245, 245, 255};
    draw();
    // Pale pixels may already be there, and the wide tolerance of 40 lets more of them in, so the
    // effect is measured against this count and not against zero.
    const int before = count(around(boat->Position(), 40), puff, 40);
    boat->StartFight();
    // The effect needs time to bring out its puffs, and each draw moves time one step on.
    for (int i = 0; i < 10; ++i)
        draw();
    EXPECT_GT(count(around(boat->Position(), 40), puff, 40), before + 20);
    boat->VFXViewController().setActive(false);
    draw();
    EXPECT_LE(count(around(boat->Position(), 40), puff, 40), before) << "an inactive effect shows nothing";
}

TEST_F(WorldFrameTest, InterfaceDrawsItsReadoutsOverTheWorld) {
    Contexts contexts;
    auto handler = std::make_shared<EcsContextHandler>(contexts);
    auto handle = std::make_shared<LazyResolve<IEcsContextHandler>>();
    // The interface reaches the entities through this lazy handle, so it is filled before the
    // handle is bound and handed over.
    handle->WithInstance(handler);
    engine::render::FontLibrary fonts(cache, defaultAssetsDir().string());
    GameUIController ui(sprites.MakeUiResources(fonts.acquire("fonts/DejaVuSans-Bold.ttf", 32)));
    engine::di::Container container;
    container.bind<LazyResolve<IEcsContextHandler>>().fromInstance(handle);
    ui.Construct(container);
    ui.SetScreenSize(kWidth, kHeight);
    // One entity carries score, health and rules, all added before the interface's Update. The
    // rule collection is empty, so the text found below does not depend on any rule.
    GameEntity* level = handler->CreateEntity<GameEntity>();
    level->AddReactiveScore(std::make_shared<engine::rx::ReactiveProperty<int>>(120));
    level->AddHealthReactive(std::make_shared<engine::rx::ReactiveProperty<int>>(40));
    level->AddReactiveRules(
        std::make_shared<engine::rx::ReactiveCollection<std::shared_ptr<const ElementConfiguration>>>());
    ui.Update(time);

    draw();
    // The interface goes over the finished world, and the pixels are read again because draw()
    // captured the frame before it was there.
    ui.Draw(renderer);
    frame = renderer.readPixels();
    // The rectangles used below come from the layout, so it is brought up to date before they are
    // read.
    ui.Canvas().updateLayout();
    const auto box = [](const engine::render::Rect& r) {
        return IntRect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
    };
    const auto& heart = ui.Health().rect();
    // Looks only at a square at the left end of the readout, 0.7 of its height on a side, where
    // the heart is expected.
    EXPECT_GT(count(box(engine::render::Rect{heart.x, heart.y, heart.h * 0.7f, heart.h * 0.7f}), kHeartRed), 100)
        << "the heart";
    EXPECT_GT(count(box(ui.Score().rect()), Color{255, 255, 255, 255}, 30), 15) << "the gold number";
    EXPECT_GT(count(box(ui.Rules().rect()), Color{255, 255, 255, 255}, 30), 30) << "the rule caption";
    EXPECT_GT(count(around(catA->Position(), 10), kCatYellow), 80) << "the world still shows beneath";
}

// Lookup ignores case and accepts several spellings. The more specific word has to win:
// "cat_pirate" contains "cat" but must give the black cat, and "boat_slot" must not be taken for
// the boat.
TEST(SpriteCatalogTest, EveryNameTheGameUsesHasItsImage) {
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"cat", "cat.svg"},
        {"Cat", "cat.svg"},
        {"cat_icon", "cat.svg"},
        {"black_cat", "black_cat.svg"},
        {"cat_pirate", "black_cat.svg"},
        {"Cat_PIRATE_icon", "black_cat.svg"},
        {"pig", "piggy.svg"},
        {"piggy_icon", "piggy.svg"},
        {"boat", "boat.svg"},
        {"booster_time", "time.svg"},
        {"TIME_DELATION", "time.svg"},
        {"HEALTH", "health.svg"},
        {"booster_magnet", "magnet.svg"},
        {"heart", "heart.svg"},
        {"coin", "coin.svg"},
        {"rule_done", "star.svg"},
        {"video", "video.svg"},
        {"boat_slot", ""},
        {"wall", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpriteCatalog::FileFor(c.name), c.file) << c.name;
    for (const Case& c : cases) {
        // Names without an image are skipped, since joining an empty file name would only test
        // that the folder exists.
        if (*c.file) {
            EXPECT_TRUE(std::filesystem::exists(defaultAssetsDir() / "sprites" / c.file)) << c.file;
        }
    }
}

} // namespace
} // namespace game
