// The sound service over a silent audio manager: saved volumes reach the mixer once the manager is ready, music
// per scene and its restarts, pausing around interruptions, and sounds played at most once in a while.
#include "sound_world.h"

#include "engine/rx/subject.h"
#include "engine/storage/settings_store.h"
#include "game/audio/i_sound_clip.h"
#include "game/audio/sound_clip.h"
#include "game/audio/sound_service.h"
#include "game/core/util/consts.h"
#include "game/core/util/game_random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace game;
using game::soundtest::SoundWorld;
namespace keys = game::soundtest;

// Runs a SoundService on the manager of a SoundWorld, with a settings store inside the world's
// temporary folder. A test may write saved settings first, then calls create(), and world.frame()
// makes the manager ready by preparing its small pools. Results are read at both ends: the
// service's observables and current music on one side, the store, the mixer parameters and the
// list of started files on the other. Scene names pushed into the subject take the place of real
// scene loads. The service must not outlive the world, since it holds the manager without owning
// it.
struct SoundServiceTest : ::testing::Test {
    SoundWorld world;
    std::shared_ptr<engine::storage::SettingsStore> store =
        std::make_shared<engine::storage::SettingsStore>(world.dir / "data");
    engine::rx::Subject<std::string> scenes;
    std::unique_ptr<SoundService> service;

    // Not part of SetUp, so that a test can fill the store before the service reads it, or build a
    // second service on a manager that is ready by then.
    void create() {
        // The manager is shared with the service but owned by the world.
        std::shared_ptr<SoundsManager> manager(world.manager.get(), [](SoundsManager*) {});
        service =
            std::make_unique<SoundService>(manager, store, scenes.asObservable(), std::make_shared<GameRandom>(3));
    }
    // Ends the service while the world and the scene subject still exist.
    void TearDown() override { service.reset(); }

    // The result is dereferenced unchecked, so the name must be one of the parameters the world
    // defines: MusicVolume, SfxVolume or UiVolume.
    [[nodiscard]] float mixer(const char* parameter) { return *world.manager->AudioMixer().getFloat(parameter); }
    // Null without current music, and also when the descriptor's clip has ended, since a
    // dynamic_cast of null gives null.
    [[nodiscard]] SoundClip* musicClip() const {
        const auto& music = service->CurrentMusic();
        return music ? dynamic_cast<SoundClip*>(music->SoundClip()) : nullptr;
    }
};

TEST(SoundServiceMixer, VolumesMapToDecibels) {
    struct Case {
        float volume;
        float decibels;
    };
    // Decibels are 20 * log10(volume): 0.5 gives -6.02 and 10 gives 20. A volume of 50 would give
    // about 34 and is held at 20. Zero, negative and NaN have no usable logarithm and go to the
    // floor of -80.
    for (const Case& c :
         {Case{1.0f, 0.0f}, Case{0.5f, -6.0206f}, Case{0.1f, -20.0f}, Case{0.0f, -80.0f}, Case{-1.0f, -80.0f},
          Case{std::numeric_limits<float>::quiet_NaN(), -80.0f}, Case{10.0f, 20.0f}, Case{50.0f, 20.0f}})
        EXPECT_NEAR(SoundService::ToMixerValue(c.volume), c.decibels, 1e-3f) << c.volume;
}

TEST_F(SoundServiceTest, SavedVolumesReachTheMixerWhenTheManagerIsReady) {
    store->setFloat("Music", 0.0f);
    create();
    EXPECT_EQ(mixer("MusicVolume"), -80.0f) << "silent until the manager is ready";
    EXPECT_EQ(mixer("SfxVolume"), -80.0f);
    EXPECT_EQ(service->SoundVolume().value(), 0.0f);
    world.frame();
    EXPECT_EQ(service->MusicVolume().value(), 0.0f);
    EXPECT_FLOAT_EQ(service->SoundVolume().value(), 0.1f) << "the default";
    EXPECT_EQ(mixer("MusicVolume"), -80.0f);
    // The default 0.1 is 20 * log10(0.1) = -20 dB, and the one sound volume drives both the Sfx
    // and the Ui parameter.
    EXPECT_NEAR(mixer("SfxVolume"), -20.0f, 1e-4f);
    EXPECT_NEAR(mixer("UiVolume"), -20.0f, 1e-4f);

    // A service made after the manager is ready applies them at once.
    service.reset();
    store->setFloat("Music", 0.5f);
    create();
    EXPECT_NEAR(mixer("MusicVolume"), -6.0206f, 1e-3f);
}

TEST_F(SoundServiceTest, ChangedVolumesAreSavedAndHeard) {
    create();
    world.frame();
    service->SetSoundVolume(0.0f);
    // The fallback of -1 tells a saved 0 from a key that was never written.
    EXPECT_EQ(store->getFloat("Sound", -1.0f), 0.0f);
    EXPECT_EQ(mixer("SfxVolume"), -80.0f);
    EXPECT_EQ(mixer("UiVolume"), -80.0f);
    const auto& audio = world.manager->Audio();
    // As a linear gain -80 dB is 0.0001 and not zero, so the value on the mixer's own scale is
    // checked to come out as exactly 0.
    EXPECT_EQ(engine::audio::toMixerVolume(audio.groupVolume(audio.findGroup(SoundCategories::UI))), 0) << "silent";
    service->SetMusicVolume(1.0f);
    EXPECT_EQ(store->getFloat("Music", -1.0f), 1.0f);
    EXPECT_EQ(mixer("MusicVolume"), 0.0f);
    // Writing the observable directly changes the mixer too, without saving.
    service->MusicVolume().setValue(0.1f);
    EXPECT_NEAR(mixer("MusicVolume"), -20.0f, 1e-4f);
    EXPECT_EQ(store->getFloat("Music", -1.0f), 1.0f);
}

TEST_F(SoundServiceTest, EachLoadedSceneChoosesItsMusic) {
    create();
    // No frame has run yet: the music is chosen, and its descriptor exists, before the pools are
    // prepared.
    scenes.onNext("MainMenu");
    ASSERT_NE(service->CurrentMusic(), nullptr);
    EXPECT_EQ(service->CurrentMusic()->SoundID(), Consts::Music::MainMenu);
    scenes.onNext("StartMenu"); // other scenes leave the music alone
    EXPECT_EQ(service->CurrentMusic()->SoundID(), Consts::Music::MainMenu);
    scenes.onNext("GameMain");
    ASSERT_NE(service->CurrentMusic(), nullptr);
    const std::string arena = service->CurrentMusic()->SoundID();
    // The arena has a list of tracks, so the test asks for membership and not for one fixed key.
    const auto& tracks = Consts::Music::ArenaMusic();
    EXPECT_NE(std::find(tracks.begin(), tracks.end(), arena), tracks.end()) << arena;
}

TEST_F(SoundServiceTest, TheSameMusicPlaysOnUnlessRestartedAndAnotherCutsOver) {
    create();
    world.frame();
    const auto first = service->PlayMusic(keys::kArena, 0.0f, false);
    ASSERT_NE(first, nullptr);
    world.seconds(1.0);
    // The same descriptor comes back, and the single entry in played shows that the file was not
    // started a second time.
    EXPECT_EQ(service->PlayMusic(keys::kArena, 0.0f, false), first) << "keeps playing";
    EXPECT_EQ(world.played.size(), 1u);

    const auto restarted = service->PlayMusic(keys::kArena, 0.0f, true);
    EXPECT_NE(restarted, first);
    EXPECT_EQ(first->SoundClip(), nullptr) << "the old one stopped at once";
    world.frame();
    EXPECT_EQ(world.played.size(), 2u) << "and started again from the beginning";

    // The restart flag is false here: it matters for the same key, while a different key replaces
    // the music either way.
    const auto other = service->PlayMusic(keys::kFight, 0.0f, false);
    EXPECT_EQ(restarted->SoundClip(), nullptr);
    EXPECT_EQ(service->CurrentMusic(), other);
    EXPECT_EQ(other->SoundID(), keys::kFight);

    // The service lets go of the music at once, but the descriptor keeps its clip until the half
    // second of fading is over.
    service->StopMusic(0.5f);
    EXPECT_EQ(service->CurrentMusic(), nullptr);
    EXPECT_NE(other->SoundClip(), nullptr) << "fading out";
    EXPECT_EQ(service->PlayMusic("Music/a/b", 0.0f, false), nullptr) << "a key that cannot play: no music";
}

TEST_F(SoundServiceTest, MusicPausesAtOnceAndResumesWithAFadeIn) {
    create();
    service->PauseMusic(); // no music: nothing happens
    service->ResumeMusic();
    world.frame();
    service->PlayMusic(keys::kArena, 0.0f, false);
    world.seconds(0.5);
    SoundClip* clip = musicClip();
    ASSERT_NE(clip, nullptr);
    service->PauseMusic();
    EXPECT_TRUE(clip->IsPaused());
    EXPECT_TRUE(clip->Source().isPaused());
    EXPECT_EQ(clip->Source().volume(), 0.0f);
    // Longer than the track itself, so a clip wrongly taken for finished would be gone by now.
    world.seconds(10.0);
    EXPECT_EQ(musicClip(), clip) << "paused music never ends";
    service->ResumeMusic();
    EXPECT_FALSE(clip->IsPaused());
    EXPECT_TRUE(clip->Source().isPlaying());
    // Nine frames, half of a fade of about 0.3 s. One frame moves the volume by about 0.06, which
    // the tolerance of 0.1 allows for.
    world.seconds(0.15);
    EXPECT_NEAR(clip->Source().volume(), 0.5f, 0.1f);
    world.seconds(0.2);
    EXPECT_FLOAT_EQ(clip->Source().volume(), 1.0f);
}

TEST_F(SoundServiceTest, AMultipleSoundPlaysOnceWithinItsThresholdOfGameTime) {
    create();
    world.frame();
    service->PlayMultipleSound(keys::kClick, 0.5f);
    service->PlayMultipleSound(keys::kClick, 0.5f);
    world.seconds(0.3);
    // 0.3 s after the first play, still inside the 0.5 s, so this call is dropped.
    service->PlayMultipleSound(keys::kClick, 0.5f);
    EXPECT_EQ(world.played.size(), 1u);
    // Game time stands still: the key stays blocked.
    for (int i = 0; i < 100; ++i)
        world.manager->Update(0.0, SoundWorld::kFrame, world.time);
    // The hundred updates add up to about 1.67 s of unscaled time, well over the threshold, but to
    // no game time.
    service->PlayMultipleSound(keys::kClick, 0.5f);
    EXPECT_EQ(world.played.size(), 1u);
    // Now 0.55 s after the play that was heard. The dropped calls did not start the threshold
    // anew, or the key would still be blocked.
    world.seconds(0.25);
    service->PlayMultipleSound(keys::kClick, 0.5f);
    // No frame is needed before this check: UI sounds stay in memory in this world, so a repeated
    // one starts within the call.
    EXPECT_EQ(world.played.size(), 2u);
}

} // namespace
