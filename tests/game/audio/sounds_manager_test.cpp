// The audio manager on a silent device with a fake clock: routing by key, pool preparation and reuse, unloading
// of unused files, and the clips' fades and endings.
#include "sound_world.h"

#include "game/audio/i_sound_clip.h"
#include "game/audio/sound_clip.h"
#include "game/audio/sound_transform_follower.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace game;
using game::soundtest::SoundWorld;
namespace keys = game::soundtest;

// Plays keys on a SoundsManager, moves its clock on frame by frame and reads the outcome in three
// places: the descriptor, whose SoundClip() turns null when the sound has ended, the counts of the
// category pools, and world.played with the files that really started. The opening frame prepares
// the pools. A first play hands out its descriptor at once but loads its file in a later update,
// so a descriptor is no proof that something is heard. Stopping with a fade of 0 takes effect
// inside the call, while longer fades need frames. Expected pool counts depend on the container
// given to the world.
TEST(SoundsManagerRouting, KeysGoToTheirCategorysPool) {
    SoundWorld world;
    world.frame(); // pools prepared
    ASSERT_TRUE(world.manager->IsPrepared());
    EXPECT_NE(world.manager->PlaySound(keys::kFight), nullptr);
    EXPECT_EQ(world.manager->PlayedSoundsCount(SoundCategories::Ingame), 1);
    EXPECT_NE(world.manager->PlaySound("fight"), nullptr) << "a bare name plays on the Default pool";
    EXPECT_EQ(world.manager->PlayedSoundsCount(SoundCategories::Default), 1);
    EXPECT_NE(world.manager->PlaySound("Ingame\\fight"), nullptr) << "a backslash separates like a slash";
    EXPECT_EQ(world.manager->PlayedSoundsCount(SoundCategories::Ingame), 2);
    EXPECT_EQ(world.manager->PlaySound("Ingame/cats/fight"), nullptr);
    EXPECT_EQ(world.manager->PlaySound("Voice/fight"), nullptr);
    EXPECT_EQ(world.manager->PlayedSoundsCount("Voice"), 0);
    world.frame();
    // The files behind the bare and the backslash keys do not exist: only the real one sounds.
    EXPECT_EQ(world.played, std::vector<std::string>{"Ingame/fight.wav"});
}

TEST(SoundsManagerRouting, WithoutASoundTableNothingPlays) {
    // A null container stands for a sound table that could not be read; the manager is still
    // created and updated.
    SoundWorld world(nullptr);
    world.frames(3);
    EXPECT_FALSE(world.manager->IsPrepared());
    EXPECT_EQ(world.manager->PlaySound(keys::kFight), nullptr);
}

TEST(SoundsManagerRouting, FilesThatAreMissingOrNotAudioEndTheirSoundAndFreeTheClip) {
    SoundWorld world;
    world.frame();
    for (const char* key : {keys::kMissing, keys::kNotAudio}) {
        // The file is not looked at yet, so even a hopeless key gets a descriptor and occupies a
        // clip until the load fails in the next frame.
        auto descriptor = world.manager->PlaySound(key);
        ASSERT_NE(descriptor, nullptr) << key;
        world.frame();
        EXPECT_EQ(descriptor->SoundClip(), nullptr) << key << ": the descriptor ended";
        EXPECT_EQ(world.manager->PlayedSoundsCount(SoundCategories::Ingame), 0) << key;
    }
    world.manager->PlaySound(keys::kMissing); // again: still silent, still fine
    world.frame();
    EXPECT_TRUE(world.played.empty());
}

TEST(SoundClipPools, PreparationAddsTenClipsInTheFirstFrameThenOnePerFrame) {
    // 25 clips to start with and -1 for no maximum. The other categories have no settings here and
    // get one clip each.
    SoundWorld world(std::make_shared<SoundsManagerContainer>(
        std::vector<CategorySettings>{{SoundCategories::Ingame, 25, -1, nullptr}},
        std::vector<SoundPropertyContainer>{}, nullptr));
    SoundClipsController& ingame = *world.manager->Controller(SoundCategories::Ingame);
    SoundClipsController& music = *world.manager->Controller(SoundCategories::Music);
    world.frame();
    EXPECT_EQ(world.manager->Controller(SoundCategories::Default)->IdleCount(), 1) << "no settings: one clip";
    // Default needed a single clip, so Ingame had its turn in the same frame and took its first
    // ten.
    EXPECT_EQ(ingame.IdleCount(), 10);
    world.frame();
    EXPECT_EQ(ingame.IdleCount(), 11);
    EXPECT_EQ(music.IdleCount(), 0) << "the next pool waits for this one";
    // 10 + 1 + 14 = 25. Once Ingame is full, the pools after it are finished in the same frame,
    // which is why IsPrepared() and the Music clip can be checked without another one.
    world.frames(14);
    EXPECT_EQ(ingame.IdleCount(), 25);
    EXPECT_TRUE(world.manager->IsPrepared());
    EXPECT_EQ(music.IdleCount(), 1);
    EXPECT_EQ(music.MaxElementsCount(), SoundsManager::DefaultMaxCategoryPoolSize);

    // Preparing again counts the clips alive.
    SoundClipsController& ui = *world.manager->Controller(SoundCategories::UI);
    ui.PreparePool(3, -1);
    // StepPreparePool returns false while clips are still to be added, so the loop finishes the
    // pool without passing any frame.
    while (!ui.StepPreparePool()) {
    }
    EXPECT_EQ(ui.ClipsCount(), 3);
    // Three clips are alive and three are asked for, yet the step adds one, which makes four.
    ui.PreparePool(3, -1);
    ui.StepPreparePool();
    EXPECT_EQ(ui.ClipsCount(), 4) << "always at least one more";
}

TEST(SoundClipPools, AReturningClipIsDestroyedOnlyAboveTheMaximum) {
    SoundWorld world(game::soundtest::DefaultContainer(3));
    world.frame();
    SoundClipsController& ingame = *world.manager->Controller(SoundCategories::Ingame);
    std::vector<std::shared_ptr<ISoundDescriptor>> sounds;
    // No frame passes in between, so no clip comes back: the two prepared ones are used up and
    // three more are made.
    for (int i = 0; i < 5; ++i)
        sounds.push_back(world.manager->PlaySound(keys::kFight));
    EXPECT_EQ(ingame.ClipsCount(), 5) << "an empty pool grows whatever the maximum";
    sounds[0]->SoundClip()->Stop(0.0f); // four others alive: destroyed
    EXPECT_EQ(ingame.ClipsCount(), 4);
    // The returning clip is not counted itself: it is destroyed when more than 3 others are alive,
    // and here there are exactly 3. A pool with a maximum of 3 therefore settles at 4 clips.
    sounds[1]->SoundClip()->Stop(0.0f); // three others: kept
    EXPECT_EQ(ingame.ClipsCount(), 4);
    EXPECT_EQ(ingame.IdleCount(), 1);
    // The returned clip is the next one taken.
    auto next = world.manager->PlaySound(keys::kFight);
    EXPECT_EQ(ingame.IdleCount(), 0);
    EXPECT_EQ(ingame.ClipsCount(), 4);
}

TEST(SoundClipPools, RapidPlaysReuseFinishedClips) {
    SoundWorld world(game::soundtest::DefaultContainer(6));
    world.frame();
    SoundClipsController& ingame = *world.manager->Controller(SoundCategories::Ingame);
    int most = 0;
    for (int i = 0; i < 1000; ++i) {
        world.manager->PlaySound(keys::kFight);
        if (i % 3 == 0)
            world.manager->PlaySound(keys::kFight); // now and then two in one frame
        world.frame();
        // Taken after each frame, so the peak of the whole run is checked and not just its end.
        most = std::max(most, ingame.ClipsCount());
    }
    // Four channels sound at once at most; the pool keeps no more than its maximum of idle clips beyond that.
    EXPECT_LE(most, 8);
    // 1000 plays and one extra for each i divisible by 3, from 0 to 999: 334 more. The list counts
    // starts, so it does not matter how long each one sounded.
    EXPECT_EQ(world.played.size(), 1334u);
    // Waits out the length of the last sound with a small margin, so that all clips are back in
    // the pool.
    world.seconds(world.duration(keys::kFight) + 0.1);
    EXPECT_EQ(ingame.PlayingSoundsCount(), 0);
    EXPECT_LE(ingame.ClipsCount(), 7) << "at most the maximum plus the clip on its way back";
}

TEST(SoundsMemory, AFileIsUnloadedOnlyAfterFiveUnusedSecondsAndNeverWhileInUse) {
    SoundWorld world;
    world.frame();
    auto fight = world.manager->PlaySound(keys::kFight);
    world.frame();
    ASSERT_TRUE(world.loaded(keys::kFight));
    // A looping music track is in use for as long as it plays.
    auto music = world.manager->PlaySound(keys::kArena);
    // Much longer than the fight sound and the five seconds after it. The arena track is shorter
    // than this too, but it loops.
    world.seconds(20.0);
    EXPECT_TRUE(world.loaded(keys::kArena)) << "in use";
    EXPECT_FALSE(world.loaded(keys::kFight)) << "ended long ago and unused since";
    EXPECT_EQ(fight->SoundClip(), nullptr);

    music->SoundClip()->Stop(0.0f);
    const double stopped = world.time;
    // Unloaded in the first frame in which more than five whole seconds passed since the stop.
    const double due = std::trunc(stopped) + 6.0;
    // For example, a stop at 20.03 makes the file due at 26.0. It is still loaded at 25.95 and
    // gone at 26.05; the margin of 0.05 s is three frames on either side.
    world.seconds(due - world.time - 0.05);
    EXPECT_TRUE(world.loaded(keys::kArena));
    world.seconds(0.1);
    EXPECT_FALSE(world.loaded(keys::kArena));
    // Loading it again works as the first time.
    world.manager->PlaySound(keys::kArena);
    world.frame();
    EXPECT_TRUE(world.loaded(keys::kArena));
}

TEST(SoundsMemory, AKeepInMemorySoundPlaysAtOnceFromMemoryAndStaysLoaded) {
    SoundWorld world;
    world.frame();
    world.manager->PlaySound(keys::kClick);
    EXPECT_TRUE(world.played.empty()) << "the first play loads on the next frame";
    world.frame();
    EXPECT_EQ(world.played.size(), 1u);
    // Six times the delay after which an unused file goes; the UI provider's keepInMemory holds
    // this one.
    world.seconds(30.0);
    EXPECT_TRUE(world.loaded(keys::kClick));
    world.manager->PlaySound(keys::kClick);
    EXPECT_EQ(world.played.size(), 2u) << "from memory: at once";
}

TEST(SoundClips, AStopBeforeTheLoadFinishesIsNeverHeard) {
    SoundWorld world;
    world.frame();
    auto music = world.manager->PlaySound(keys::kArena);
    // No frame has passed since the request, so its load is still pending when the stop comes.
    music->SoundClip()->Stop(0.0f);
    EXPECT_EQ(music->SoundClip(), nullptr);
    // A second sound that does play shows that loading went on in these frames and merely left out
    // the stopped request.
    auto click = world.manager->PlaySound(keys::kFight);
    world.frames(2);
    EXPECT_EQ(world.played, std::vector<std::string>{"Ingame/fight.wav"});
    EXPECT_FALSE(world.loaded(keys::kArena)) << "an abandoned request loads nothing";
}

/// Starts the arena music a frame into the run and returns its clip once it plays (null if it does not).
SoundClip* startMusic(SoundWorld& world, std::shared_ptr<ISoundDescriptor>& music) {
    // This frame prepares the pools; the one after PlaySound loads the file and starts it. The
    // descriptor goes back through the music parameter so that the caller can watch for the end.
    world.frame();
    music = world.manager->PlaySound(keys::kArena);
    world.frame();
    return dynamic_cast<SoundClip*>(music->SoundClip());
}

TEST(SoundClips, FadesOfDifferentClipsRunSideBySide) {
    SoundWorld world;
    std::shared_ptr<ISoundDescriptor> music;
    SoundClip* clip = startMusic(world, music);
    ASSERT_NE(clip, nullptr);
    clip->Pause(0.0f);
    EXPECT_EQ(clip->Source().volume(), 0.0f);
    world.seconds(2.0);
    EXPECT_FALSE(music->SoundClip() == nullptr) << "a paused clip has not ended although its source is quiet";

    // A fade from 0 to 1 over 0.3 s. After 0.1 + 0.05 s it is about halfway, and the wide limits
    // of 0.3 and 0.8 leave room for single frames.
    clip->Play(0.3f);
    world.seconds(0.1);
    world.manager->PlaySound(keys::kClick); // its own fade must not cut the music's
    world.seconds(0.05);
    const float halfway = clip->Source().volume();
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.8f);
    // 0.35 s since the fade began, so it is complete.
    world.seconds(0.2);
    EXPECT_FLOAT_EQ(clip->Source().volume(), 1.0f);
    EXPECT_TRUE(clip->Source().isPlaying());

    clip->Stop(0.2f);
    world.seconds(0.1);
    EXPECT_FALSE(clip->IsStopped()) << "fading out";
    world.seconds(0.15);
    EXPECT_EQ(music->SoundClip(), nullptr);
}

TEST(SoundClips, ASoundBoundToATargetStopsWhenTheTargetGoes) {
    SoundWorld world;
    world.frame();
    // The target's type does not matter, just its lifetime, so an int is enough.
    auto target = std::make_shared<int>(1);
    auto music = world.manager->PlaySound(keys::kArena);
    music->SetTarget(target);
    // A second with the target alive shows that the binding by itself does not end the sound.
    world.seconds(1.0);
    ASSERT_NE(music->SoundClip(), nullptr);
    // Drops the last owner. The sound must watch the target without owning it, or the target would
    // never go.
    target.reset();
    world.seconds(0.1);
    EXPECT_NE(music->SoundClip(), nullptr) << "fading out over 0.2 s";
    // 0.25 s in all, past the end of the 0.2 s fade.
    world.seconds(0.15);
    EXPECT_EQ(music->SoundClip(), nullptr);
}

TEST(SoundClips, AFollowerKeepsTheClipWithItsTargetUntilTheTargetGoesOrTheClipStops) {
    SoundWorld world;
    std::shared_ptr<ISoundDescriptor> music;
    SoundClip* clip = startMusic(world, music);
    ASSERT_NE(clip, nullptr);
    auto parent = std::make_shared<engine::core::Node>("Boat");
    auto& target = parent->emplaceChild<engine::core::Node>("Horn");
    parent->position = {1.0f, 0.0f, 2.0f};
    target.position = {0.0f, 1.0f, 0.0f};
    // The aliasing constructor gives a pointer to the child that shares the parent's ownership.
    // The child has no owner of its own to watch, so the weak pointer expires exactly when the
    // parent goes.
    const std::weak_ptr<const engine::core::Node> horn = std::shared_ptr<const engine::core::Node>(parent, &target);

    // Holds the clip by reference and does its work on the manager's updates, so a moved node
    // reaches the clip with the next frame.
    SoundTransformFollower follower(*clip, world.manager->OnUpdate());
    follower.Attach(horn);
    world.frame();
    // Neither node is turned or scaled, so the place is the sum: (1, 0, 2) + (0, 1, 0) = (1, 1,
    // 2).
    EXPECT_EQ(clip->Position(), (engine::Vector3{1.0f, 1.0f, 2.0f})) << "the target's place in the world";
    parent->position = {-3.0f, 0.0f, 4.0f};
    world.frame();
    EXPECT_EQ(clip->Position(), (engine::Vector3{-3.0f, 1.0f, 4.0f}));
    ASSERT_TRUE(follower.IsAttached());

    // Destroys the child along with the boat. The follower finds out in the next update, hence the
    // frame before the checks.
    parent.reset();
    world.frame();
    EXPECT_FALSE(follower.IsAttached()) << "the target is gone";
    EXPECT_EQ(clip->Position(), (engine::Vector3{-3.0f, 1.0f, 4.0f})) << "left where it was";

    auto still = std::make_shared<engine::core::Node>("Buoy");
    SoundTransformFollower second(*clip, world.manager->OnUpdate());
    second.Attach(still);
    // The follower lets go during this call, with no update in between.
    clip->Stop(0.0f);
    EXPECT_FALSE(second.IsAttached()) << "the clip stopped";
    still->position = {9.0f, 0.0f, 9.0f};
    world.frame();
    // The clip may still be read after its stop: the Music pool has a maximum of 2 and no other
    // clips alive, so this one went back to the pool and was not destroyed.
    EXPECT_NE(clip->Position(), (engine::Vector3{9.0f, 0.0f, 9.0f}));
}

} // namespace
