/*
 * Checks how a path-keyed resource cache shares, counts and drops its entries. The fixture
 * registers a Texture loader that counts its calls in `loads` and fails in two ways chosen by the
 * path, so the tests can compare the cache's reference counts with the loads that really took
 * place. Failed acquires go through errorOf, which turns the exception into text to match.
 */
#include "engine/core/resource_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace engine::core {
namespace {

using ::testing::HasSubstr;

struct Texture {
    std::string path;
};
struct Sound {};

class ResourceCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        cache.registerLoader<Texture>([this](const std::string& path) -> std::shared_ptr<Texture> {
            // Counted ahead of both failure branches, so a failed attempt shows up as a load too.
            ++loads[path];
            if (path == "broken.png")
                throw std::runtime_error("bad header");
            if (path.starts_with("missing"))
                return nullptr;
            return std::make_shared<Texture>(Texture{path});
        });
    }

    // Gives the message of a ResourceError. Another exception type passes through and fails the
    // test, while a callable that returns normally yields a fixed text that matches none of the
    // expected substrings.
    static std::string errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const ResourceError& e) {
            return e.what();
        }
        return "no ResourceError";
    }

    ResourceCache cache;
    std::map<std::string, int> loads;
};

TEST_F(ResourceCacheTest, LoadsOnceAndUnloadsWhenTheLastReferenceGoes) {
    auto first = cache.acquire<Texture>("sea.png");
    auto second = cache.acquire<Texture>("sea.png");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->path, "sea.png");
    EXPECT_EQ(loads["sea.png"], 1);
    // Two acquires count as two references although the loader ran once, so two releases are
    // needed before the entry goes.
    EXPECT_EQ(cache.refCount("sea.png"), 2);

    EXPECT_TRUE(cache.release("sea.png"));
    EXPECT_TRUE(cache.isLoaded("sea.png"));
    EXPECT_EQ(cache.refCount("sea.png"), 1);
    EXPECT_TRUE(cache.release("sea.png"));
    EXPECT_FALSE(cache.isLoaded("sea.png"));
    EXPECT_EQ(cache.refCount("sea.png"), 0);
    EXPECT_FALSE(cache.release("sea.png")); // over-release is reported, not counted below zero
    EXPECT_EQ(first->path, "sea.png");      // handed-out objects outlive the cache entry

    auto reloaded = cache.acquire<Texture>("sea.png");
    EXPECT_EQ(loads["sea.png"], 2);
    // `first` still keeps the old object alive, so the reloaded one cannot sit at the same address
    // and the pointers must differ.
    EXPECT_NE(reloaded, first);
}

TEST_F(ResourceCacheTest, PathsAreCountedIndependently) {
    cache.acquire<Texture>("a.png");
    cache.acquire<Texture>("b.png");
    cache.acquire<Texture>("b.png");
    cache.release("b.png");
    EXPECT_EQ(cache.refCount("a.png"), 1);
    EXPECT_EQ(cache.refCount("b.png"), 1);
    EXPECT_EQ(cache.loadedCount(), 2u);
}

TEST_F(ResourceCacheTest, FailuresNameThePathAndCacheNothing) {
    EXPECT_THAT(errorOf([&] { cache.acquire<Texture>("missing/boat.png"); }), HasSubstr("'missing/boat.png'"));
    EXPECT_THAT(errorOf([&] { cache.acquire<Texture>("broken.png"); }),
                HasSubstr("failed to load resource 'broken.png': bad header"));
    // This has to come before the Sound loader is registered below: here the acquire fails for
    // want of a loader.
    EXPECT_THAT(errorOf([&] { cache.acquire<Sound>("horn.wav"); }), HasSubstr("'horn.wav'"));
    EXPECT_FALSE(cache.isLoaded("missing/boat.png"));
    EXPECT_FALSE(cache.isLoaded("broken.png"));
    EXPECT_EQ(cache.loadedCount(), 0u);

    // A path already cached as one type cannot be fetched as another.
    cache.registerLoader<Sound>([](const std::string&) { return std::make_shared<Sound>(); });
    cache.acquire<Texture>("shared.bin");
    EXPECT_THAT(errorOf([&] { cache.acquire<Sound>("shared.bin"); }), HasSubstr("'shared.bin'"));
    // The refused Sound request added no reference: the count is still the 1 from the Texture
    // acquire.
    EXPECT_EQ(cache.refCount("shared.bin"), 1);
}

} // namespace
} // namespace engine::core
