/*
 * Draws into a 64 x 48 software renderer and checks the result by reading pixels back. The fixture
 * gives each test a frame cleared to black, a resource cache and a scratch folder for generated
 * images; texture and font libraries are built over that cache and hand out shared resources.
 * Several checks count pixels close to a colour in a rectangle and again over the whole frame,
 * which shows that nothing was drawn elsewhere. The last test covers a texture held past the end
 * of its renderer.
 */
#include "engine/render/renderer.h"

#include "engine/core/resource_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace {

using engine::Color;
using engine::Vector2;
using engine::core::ResourceCache;
using engine::core::ResourceError;
using engine::render::IntRect;
using engine::render::Rect;
using engine::render::Renderer;
using engine::render::Sprite;
using engine::render::TextureLibrary;
namespace fs = std::filesystem;

constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kWhite{255, 255, 255, 255};

// Compares red, green and blue within `tol` and ignores alpha, which leaves room for small
// rounding differences from blending and scaling.
bool near(Color a, Color b, int tol = 8) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name in the path keeps tests from sharing files, and remove_all clears what an
        // aborted run left behind.
        dir_ = fs::path(::testing::TempDir()) / (std::string("engine_render_") + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        renderer_.clear(kBlack);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int countNear(const IntRect& r, Color c) {
        return renderer_.readPixels().count(r, [c](Color p) { return near(p, c); });
    }

    /// Writes a w x h PNG whose left half is red and right half blue.
    std::string writeSplitPng(const std::string& name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect left{0, 0, w / 2, h};
        // Takes w - w / 2 columns so that an odd width is covered fully: 5 splits into 2 and 3.
        SDL_Rect right{w / 2, 0, w - w / 2, h};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        const std::string path = (dir_ / name).string();
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does
        // not compile in a function that returns a string.
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        return path;
    }

    fs::path dir_;
    // Declared before the cache and so destroyed after it, as members go in reverse order.
    Renderer renderer_ = Renderer::createSoftware(64, 48);
    ResourceCache cache_;
};

TEST_F(RendererTest, FillRectColoursExactlyItsPixels) {
    renderer_.fillRect({4, 6, 10, 5}, kRed);
    EXPECT_EQ(countNear({4, 6, 10, 5}, kRed), 50);
    // The same 50 over the whole frame proves that no pixel outside the rectangle turned red.
    EXPECT_EQ(countNear({0, 0, 64, 48}, kRed), 50);
}

TEST_F(RendererTest, TranslucentColourBlendsOverTheFrame) {
    renderer_.fillRect({0, 0, 8, 8}, Color{255, 255, 255, 128});
    const Color p = renderer_.readPixels().at(3, 3);
    // White at alpha 128 over black gives 255 * 128 / 255 = 128.
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_EQ(p.r, p.g);
}

TEST_F(RendererTest, FilledCircleHasTheRightArea) {
    const Vector2 c{32, 24};
    const float r = 10.0f;
    renderer_.fillCircle(c, r, kRed);
    const auto px = renderer_.readPixels();
    EXPECT_TRUE(near(px.at(32, 24), kRed));
    EXPECT_TRUE(near(px.at(32 + 9, 24), kRed));
    EXPECT_FALSE(near(px.at(32 + 8, 24 + 8), kRed)); // bounding-box corner, 11.3 px out
    const int area = px.count({0, 0, 64, 48}, [](Color p) { return near(p, kRed); });
    // Allows 5 percent around 314 pixels, since a circle cannot follow the pixel grid exactly.
    EXPECT_NEAR(area, std::numbers::pi * r * r, 0.05 * std::numbers::pi * r * r);
}

TEST_F(RendererTest, RoundedRectLeavesItsCornersEmpty) {
    renderer_.fillRoundedRect({10, 10, 30, 20}, 8.0f, kBlue);
    const auto px = renderer_.readPixels();
    EXPECT_FALSE(near(px.at(10, 10), kBlue));
    EXPECT_FALSE(near(px.at(39, 29), kBlue));
    EXPECT_TRUE(near(px.at(10, 20), kBlue)); // middle of the left edge
    EXPECT_TRUE(near(px.at(25, 10), kBlue)); // middle of the top edge
    EXPECT_TRUE(near(px.at(25, 20), kBlue));
}

TEST_F(RendererTest, SpriteIsStretchedRotatedAndTinted) {
    TextureLibrary lib(renderer_, cache_);
    const Sprite sprite = lib.acquireSprite(writeSplitPng("split.png", 4, 4));
    ASSERT_TRUE(sprite.valid());

    renderer_.drawSprite(sprite, Rect{0, 0, 20, 20});
    // The image is 4 pixels wide and stretched five times, so its colours meet at x = 10. Columns
    // 8 to 11 are left out because filtering may mix red and blue there.
    EXPECT_EQ(countNear({0, 0, 8, 20}, kRed), 8 * 20);
    EXPECT_EQ(countNear({12, 0, 8, 20}, kBlue), 8 * 20);

    renderer_.drawSprite(sprite, Vector2{40, 10}, Vector2{20, 20}, 180.0f); // halves swap sides
    EXPECT_EQ(countNear({30, 0, 8, 20}, kBlue), 8 * 20);
    EXPECT_EQ(countNear({42, 0, 8, 20}, kRed), 8 * 20);

    renderer_.drawSprite(sprite, Rect{0, 24, 20, 20}, 0.0f, Color{0, 255, 255, 255}); // red channel removed
    // The tint multiplies channel by channel: pure red times (0, 255, 255) is black, while blue
    // stays as it is.
    EXPECT_EQ(countNear({0, 24, 8, 20}, kBlack), 8 * 20);
    EXPECT_EQ(countNear({12, 24, 8, 20}, kBlue), 8 * 20);

    renderer_.drawSprite(sprite, Rect{40, 24, 20, 20}, 0.0f, Color{255, 255, 255, 0}); // fully transparent
    EXPECT_EQ(countNear({40, 24, 20, 20}, kBlack), 20 * 20);
}

TEST_F(RendererTest, TexturesAreCachedPerPathAndSize) {
    TextureLibrary lib(renderer_, cache_);
    const std::string png = writeSplitPng("a.png", 8, 4);
    const auto natural = lib.acquire(png);
    const auto again = lib.acquire(png);
    EXPECT_EQ(natural, again);
    EXPECT_EQ(lib.refCount(png), 2);
    EXPECT_EQ(natural->width(), 8);
    EXPECT_EQ(natural->height(), 4);

    const auto half = lib.acquire(png, 4, 0); // height follows the aspect ratio
    EXPECT_NE(half, natural);
    EXPECT_EQ(half->width(), 4);
    EXPECT_EQ(half->height(), 2);

    // Two releases balance the two acquires, and a third returns false instead of going below
    // zero. The variant 4 pixels wide is counted under its own path and size and keeps its one
    // reference.
    EXPECT_TRUE(lib.release(png));
    EXPECT_TRUE(lib.release(png));
    EXPECT_EQ(lib.refCount(png), 0);
    EXPECT_FALSE(lib.release(png));
    EXPECT_EQ(lib.refCount(png, 4, 0), 1);
}

TEST_F(RendererTest, SvgIsRasterisedAtTheRequestedSize) {
    const fs::path svg = dir_ / "box.svg";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
                          R"(<rect x="0" y="0" width="10" height="10" fill="#00ff00"/></svg>)";
    TextureLibrary lib(renderer_, cache_, dir_.string());
    const auto small = lib.acquire("box.svg", 16, 16);
    // Height 0 is derived from the aspect ratio; the image is square, so 40 wide gives 40 high.
    const auto big = lib.acquire("box.svg", 40, 0);
    EXPECT_EQ(small->width(), 16);
    EXPECT_EQ(small->height(), 16);
    EXPECT_EQ(big->width(), 40);
    EXPECT_EQ(big->height(), 40);

    renderer_.drawSprite(Sprite::of(big), Rect{0, 0, 40, 40});
    EXPECT_EQ(countNear({2, 2, 36, 36}, Color{0, 255, 0, 255}), 36 * 36);
}

TEST_F(RendererTest, MissingOrBrokenImagesThrowNamingThePath) {
    TextureLibrary lib(renderer_, cache_, dir_.string());
    std::ofstream(dir_ / "junk.png") << "not an image";
    for (const char* name : {"nothing.png", "junk.png"}) {
        // Caught by hand rather than with EXPECT_THROW, because the message is checked too. FAIL()
        // returns from the test, so a name that loads by mistake ends it there.
        try {
            (void)lib.acquire(name, 8, 8);
            FAIL() << name << " loaded";
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
        // A failed load must leave no reference behind.
        EXPECT_EQ(lib.refCount(name, 8, 8), 0);
    }
}

TEST_F(RendererTest, TextIsDrawnInsideItsBoxAndCachedPerString) {
    engine::render::FontLibrary fonts(cache_, ENGINE_TEST_ASSETS_DIR);
    const auto font = fonts.acquire("fonts/DejaVuSans-Bold.ttf", 20);

    const Rect box = renderer_.drawText(*font, "Hi", {4, 4}, kWhite);
    ASSERT_GT(box.w, 0.0f);
    const IntRect inside{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.w),
                         static_cast<int>(box.h)};
    const int lit = countNear(inside, kWhite);
    EXPECT_GT(lit, 20);
    EXPECT_EQ(countNear({0, 0, 64, 48}, kWhite), lit); // nothing outside the box

    // The same string in another colour reuses the cached texture.
    renderer_.clear(kBlack);
    renderer_.drawText(*font, "Hi", {4, 4}, kRed);
    EXPECT_EQ(renderer_.textCacheSize(), 1u);
    EXPECT_EQ(countNear(inside, kRed), lit);

    // With right and bottom alignment the given point is the lower right corner of the text box.
    // The cache still holds one entry afterwards, so position and alignment are not part of its
    // key.
    const Rect right = renderer_.drawText(*font, "Hi", {60, 40}, kRed, engine::render::TextAlign::Right,
                                          engine::render::TextVAlign::Bottom);
    EXPECT_FLOAT_EQ(right.right(), 60.0f);
    EXPECT_FLOAT_EQ(right.bottom(), 40.0f);
    EXPECT_EQ(renderer_.textCacheSize(), 1u);
    renderer_.drawText(*font, "Ho", {4, 4}, kRed);
    EXPECT_EQ(renderer_.textCacheSize(), 2u);
}

TEST_F(RendererTest, TextCacheDropsStaleStringsOverItsLimit) {
    engine::render::FontLibrary fonts(cache_, ENGINE_TEST_ASSETS_DIR);
    const auto font = fonts.acquire("fonts/DejaVuSans.ttf", 8);
    // Runs up to and including the limit, which makes one distinct string too many.
    for (std::size_t i = 0; i <= Renderer::kTextCacheSoftLimit; ++i)
        renderer_.drawText(*font, std::to_string(i), {0, 0}, kWhite);
    // Ends the frame that used the numbers. The next frame draws just "kept", so by the second
    // present() the numbers are stale and get dropped, leaving one entry.
    renderer_.present();
    renderer_.drawText(*font, "kept", {0, 0}, kWhite);
    renderer_.present();
    EXPECT_EQ(renderer_.textCacheSize(), 1u);
}

TEST_F(RendererTest, SavedPngReadsBackAsTheFrame) {
    renderer_.fillRect({0, 0, 32, 48}, kRed);
    renderer_.fillCircle({48, 24}, 10, kBlue);
    const std::string path = (dir_ / "frame.png").string();
    renderer_.savePNG(path);

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Forces the byte order red, green, blue, alpha whatever format the file was loaded in, so
    // that the loop can index the bytes directly.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(rgba->w, 64);
    ASSERT_EQ(rgba->h, 48);
    const auto frame = renderer_.readPixels();
    int differing = 0;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are `pitch` bytes apart, which may be more than 4 * w.
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Color c{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
            // Mismatches are counted so that a bad file gives one failure and not up to 3072.
            differing += c == frame.at(x, y) ? 0 : 1;
        }
    }
    SDL_FreeSurface(rgba);
    EXPECT_EQ(differing, 0);
    // A missing folder makes the save throw; it is not created on the way.
    EXPECT_THROW(renderer_.savePNG((dir_ / "no_such_dir" / "x.png").string()), engine::render::RenderError);
}

TEST(RendererLifetime, TexturesMayOutliveTheirRenderer) {
    std::shared_ptr<engine::render::Texture> texture;
    {
        // The inner scope destroys the renderer while `texture` is still held. From then on sdl()
        // is null and a sprite made from the texture is not valid.
        Renderer r = Renderer::createSoftware(8, 8);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        texture = r.createTexture(s);
        SDL_FreeSurface(s);
        EXPECT_NE(texture->sdl(), nullptr);
    }
    EXPECT_EQ(texture->sdl(), nullptr);
    EXPECT_FALSE(Sprite::of(texture).valid());
    texture.reset(); // must not touch the freed SDL texture (ASan checks this)
}

} // namespace
