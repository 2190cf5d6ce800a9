// End-to-end sound: the level's music starts with the game scene, every button clicks, and the pause popup's
// switches silence the effects and the music for good (the choice is there again after a restart); the music and
// the sounds hold while the player is away from the window. With SDL's disk driver the run's mix is recorded,
// which shows what was really heard.
#include "windowed_run.h"

#include "engine/audio/audio_mixer.h"
#include "engine/input/pointer_input.h"
#include "engine/storage/settings_store.h"
#include "game/audio/i_sound_clip.h"
#include "game/audio/i_sound_descriptor.h"
#include "game/audio/sound_categories.h"
#include "game/audio/sound_service.h"
#include "game/audio/sounds_manager.h"
#include "game/core/ui/buttons/toggle.h"
#include "game/core/ui/popups/pause_popup.h"
#include "game/core/ui_manager/popups_controller.h"
#include "game/core/util/consts.h"
#include "game/host/game_host.h"
#include "game/host/popup_layer.h"

#include <SDL.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace game;
namespace fs = std::filesystem;

struct SoundRun {
    explicit SoundRun(const std::string& name) : dataDir(fs::temp_directory_path() / ("boat_rescue_sound_" + name + "_" + std::to_string(getpid()))) {
        fs::remove_all(dataDir);
    }
    ~SoundRun() { fs::remove_all(dataDir); }

    HostOptions options() {
        HostOptions o;
        o.online = true; // the same run with or without a network on this machine
        o.seed = 3;
        o.dataDir = dataDir;
        o.pointerInput = &pointers;
        return o;
    }
    /// Saves the two volumes as a player's earlier choice would have.
    void saveVolumes(float music, float sound) const {
        engine::storage::SettingsStore store(dataDir);
        store.setFloat("Music", music);
        store.setFloat("Sound", sound);
        ASSERT_TRUE(store.save());
    }

    fs::path dataDir;
    engine::input::PointerInput pointers;
};

/// A finger tap on the popup layer's node called `name`; false when it is not on screen.
bool tap(GameHost& host, engine::input::PointerInput& pointers, std::string_view name) {
    auto& canvas = host.popupLayer().canvas();
    canvas.updateLayout();
    engine::ui::UiNode* node = canvas.root().find(name);
    if (!node || !node->visibleInHierarchy())
        return false;
    const engine::Vector2 at = node->rect().center();
    pointers.injectDown(1, at, engine::input::PointerSource::Touch);
    host.runFrames(1);
    pointers.injectUp(1, at);
    host.runFrames(1);
    return true;
}

PausePopup* pausePopup(GameHost& host) {
    return dynamic_cast<PausePopup*>(host.popupLayer().popups().GetShowedPopupByType(PopupType::PAUSE_POPUP));
}

float mixer(GameHost& host, const char* parameter) {
    return *host.sounds().AudioMixer().getFloat(parameter);
}

TEST(GameSound, MusicAndClicksPlayAndThePauseSwitchesSilenceThemAcrossARestart) {
    SoundRun run("switches");
    {
        GameHost host(run.options());
        std::vector<std::string> played;
        auto watch = host.sounds().Audio().onEvent().subscribe([&](const engine::audio::AudioEvent& e) {
            if (e.kind == engine::audio::AudioEventKind::Sound)
                played.emplace_back(e.path);
        });
        host.start();
        ASSERT_TRUE(host.runUntil([&] { return host.levelEntity() != nullptr; }, 30));
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played[0].rfind("Music/background_arena", 0), 0u) << played[0];
        EXPECT_EQ(host.sounds().PlayedSoundsCount(SoundCategories::Music), 1);
        EXPECT_NEAR(mixer(host, "MusicVolume"), -6.0206f, 1e-3f) << "the default music volume 0.5";
        EXPECT_NEAR(mixer(host, "SfxVolume"), -20.0f, 1e-3f) << "the default sound volume 0.1";

        ASSERT_TRUE(tap(host, run.pointers, "PauseButton"));
        host.runFrames(30);
        PausePopup* popup = pausePopup(host);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(played.back(), "UI/button_click.wav");
        EXPECT_TRUE(popup->SoundToggle().IsOn());
        EXPECT_TRUE(popup->MusicToggle().IsOn());

        ASSERT_TRUE(tap(host, run.pointers, "SoundToggle"));
        EXPECT_EQ(mixer(host, "SfxVolume"), -80.0f);
        EXPECT_EQ(mixer(host, "UiVolume"), -80.0f);
        EXPECT_NEAR(mixer(host, "MusicVolume"), -6.0206f, 1e-3f) << "the music plays on";
        ASSERT_TRUE(tap(host, run.pointers, "MusicToggle"));
        EXPECT_EQ(mixer(host, "MusicVolume"), -80.0f);
        host.shutdown();
    }
    GameHost again(run.options());
    again.start();
    ASSERT_TRUE(again.runUntil([&] { return again.levelEntity() != nullptr; }, 30));
    EXPECT_EQ(mixer(again, "MusicVolume"), -80.0f) << "still off after the restart";
    EXPECT_EQ(mixer(again, "SfxVolume"), -80.0f);
    ASSERT_TRUE(tap(again, run.pointers, "PauseButton"));
    again.runFrames(30);
    PausePopup* popup = pausePopup(again);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->SoundToggle().IsOn());
    EXPECT_FALSE(popup->MusicToggle().IsOn());
    ASSERT_TRUE(tap(again, run.pointers, "MusicToggle"));
    EXPECT_NEAR(mixer(again, "MusicVolume"), -6.0206f, 1e-3f) << "on again: the music volume 0.5";
    again.shutdown();
}

TEST(GameSound, TheMusicAndTheSoundsHoldWhileThePlayerIsAwayAndAnAdvertisementKeepsItsOwnPause) {
    game_test::WindowedRun run("away");
    ASSERT_TRUE(run.playLevel());
    auto sounds = run.host->projectContainer().resolve<SoundService>();
    const auto& music = sounds->CurrentMusic();
    ASSERT_TRUE(music && music->SoundClip());
    bool clickEnded = false;
    auto click = sounds->PlaySound(Consts::UI::ButtonClick);
    ASSERT_TRUE(click && click->SoundClip());
    auto ended = click->SoundClip()->OnStopped().subscribe([&](ISoundClip*) { clickEnded = true; });

    run.windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(run.host->sounds().Audio().isHeld());
    run.host->runFrames(120); // two seconds away
    EXPECT_FALSE(clickEnded) << "the click holds where it was";
    sounds->PauseMusic(); // an advertisement starts meanwhile
    run.windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(run.host->sounds().Audio().isHeld());
    run.host->runFrames(60);
    EXPECT_TRUE(clickEnded) << "and plays to its end once the player is back";
    EXPECT_TRUE(music->SoundClip()->IsPaused()) << "the advertisement still holds the music";
    sounds->ResumeMusic(); // the advertisement is over
    run.host->runFrames(30);
    EXPECT_FALSE(music->SoundClip()->IsPaused());
    EXPECT_FALSE(music->SoundClip()->IsStopped());
    ended.dispose();
}

/// What a run on SDL's disk driver recorded: the share of samples that are not silent, over the whole recording
/// and from the first sound on (start-up before the music is silence however fast the machine is). -1: nothing.
struct Recording {
    double loudShare = -1.0;
    double loudShareFromFirstSound = -1.0;
};

/// Runs a game on SDL's disk driver for at least `seconds` of real time, tapping the pause button once the level
/// is up and half the time has passed, and returns what was recorded.
Recording record(SoundRun& run, double seconds) {
    const fs::path file = run.dataDir / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        GameHost host(run.options());
        host.start();
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto last = start;
        bool tapped = false;
        const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
        // A busy machine may take a while to bring the level up: keep going (within reason) until the tap.
        while ((elapsed() < seconds || !tapped) && elapsed() < seconds * 20) {
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
            const auto now = Clock::now();
            host.advance(std::chrono::duration<double>(now - last).count());
            last = now;
            if (!tapped && host.levelEntity() != nullptr && elapsed() > seconds / 2)
                tapped = tap(host, run.pointers, "PauseButton");
        }
        EXPECT_TRUE(tapped);
        EXPECT_FALSE(host.sounds().Audio().isSilent()) << host.sounds().Audio().fallbackReason();
        host.shutdown();
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
        samples.push_back(sample);
    Recording recording;
    if (samples.empty())
        return recording;
    const auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; });
    const auto loud = [](auto from, auto to) {
        return static_cast<double>(std::count_if(from, to, [](std::int16_t s) { return s != 0; }));
    };
    recording.loudShare = loud(samples.begin(), samples.end()) / static_cast<double>(samples.size());
    recording.loudShareFromFirstSound =
        first == samples.end() ? 0.0 : loud(first, samples.end()) / static_cast<double>(samples.end() - first);
    return recording;
}

TEST(GameSound, TheDiskDriverRecordsTheMusicAndTheClickAtTheChosenVolumes) {
    SoundRun run("disk");
    EXPECT_GT(record(run, 0.4).loudShareFromFirstSound, 0.5) << "the music plays throughout";

    run.saveVolumes(0.0f, 0.1f);
    const Recording clickOnly = record(run, 0.4);
    EXPECT_GT(clickOnly.loudShare, 0.0) << "the button's click is heard";
    EXPECT_LT(clickOnly.loudShare, 0.5) << "but no music";

    run.saveVolumes(0.0f, 0.0f);
    EXPECT_EQ(record(run, 0.4).loudShare, 0.0) << "all switched off: silence";
}

} // namespace
