#pragma once
// A silent audio manager over a few of the shipped sounds copied into a temporary folder, with a fake game clock
// that the test advances frame by frame.
#include "engine/audio/audio_system.h"
#include "game/audio/sound_categories.h"
#include "game/audio/sounds_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace game::soundtest {

namespace fs = std::filesystem;

/// Keys of the fixture's sounds.
inline constexpr const char* kClick = "UI/click";        // about 0.05 s
inline constexpr const char* kFight = "Ingame/fight";    // under a second
inline constexpr const char* kArena = "Music/arena";     // a few seconds
inline constexpr const char* kNotAudio = "Ingame/notes"; // a text file named .wav
inline constexpr const char* kMissing = "Ingame/missing";

inline std::vector<SoundCategoryDefinition> DefaultCategories() {
    return {{SoundCategories::Default, 2},
            {SoundCategories::Ingame, 4},
            {SoundCategories::Music, 1},
            {SoundCategories::UI, 2}};
}
/// Music loops; UI sounds stay loaded; no pool maximum unless given.
inline std::shared_ptr<const SoundsManagerContainer> DefaultContainer(int ingameMax = -1) {
    auto loop = std::make_shared<SoundPropertyProvider>();
    loop->properties.loop = true;
    auto keep = std::make_shared<SoundPropertyProvider>();
    keep->properties.keepInMemory = true;
    return std::make_shared<SoundsManagerContainer>(
        std::vector<CategorySettings>{{SoundCategories::Music, 1, 2, loop},
                                      {SoundCategories::UI, 1, -1, keep},
                                      {SoundCategories::Ingame, 2, ingameMax, nullptr}},
        std::vector<SoundPropertyContainer>{}, nullptr);
}

struct SoundWorld {
    static constexpr double kFrame = 1.0 / 60.0;

    fs::path dir;
    std::unique_ptr<SoundsManager> manager;
    std::vector<std::string> played; // files the audio system started, in order
    engine::rx::ScopedDisposable playedWatch;
    double time = 0.0;

    explicit SoundWorld(std::shared_ptr<const SoundsManagerContainer> container = DefaultContainer(),
                        std::vector<SoundCategoryDefinition> categories = DefaultCategories()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) / (std::string("sounds_") + info->test_suite_name() + "_" + info->name());
        fs::remove_all(dir);
        const fs::path shipped = fs::path(GAME_TEST_ASSETS_DIR) / "sounds";
        for (const char* folder : {"UI", "Ingame", "Music"})
            fs::create_directories(dir / folder);
        fs::copy_file(shipped / "UI/button_click.wav", dir / "UI/click.wav");
        fs::copy_file(shipped / "Ingame/catFight.wav", dir / "Ingame/fight.wav");
        fs::copy_file(shipped / "Music/background_arena2.ogg", dir / "Music/arena.ogg");
        std::ofstream(dir / "Ingame/notes.wav") << "not a sound";

        SoundsManagerSettings settings;
        settings.soundCategories = std::move(categories);
        settings.mixerParameters = {{"MusicVolume", {SoundCategories::Music}},
                                    {"SfxVolume", {SoundCategories::Default, SoundCategories::Ingame}},
                                    {"UiVolume", {SoundCategories::UI}}};
        settings.clipsDir = dir;
        settings.backend = engine::audio::AudioBackend::Silent;
        manager = std::make_unique<SoundsManager>(std::move(settings), std::move(container));
        playedWatch = manager->Audio().onEvent().subscribe([this](const engine::audio::AudioEvent& e) {
            if (e.kind == engine::audio::AudioEventKind::Sound)
                played.emplace_back(e.path);
        });
    }
    ~SoundWorld() {
        playedWatch.reset();
        manager.reset();
        fs::remove_all(dir);
    }

    /// Length of a fixture sound in seconds.
    [[nodiscard]] double duration(const std::string& key) const {
        const std::string ext = key.rfind("Music/", 0) == 0 ? ".ogg" : ".wav";
        return engine::audio::soundFileDuration((dir / (key + ext)).string());
    }
    /// Whether the file of `key` is loaded in the audio system.
    [[nodiscard]] bool loaded(const std::string& key) const {
        const std::string ext = key.rfind("Music/", 0) == 0 ? ".ogg" : ".wav";
        return manager->Audio().isClipLoaded(key + ext);
    }

    /// One frame of `dt` seconds of game time.
    void frame(double dt = kFrame) {
        time += dt;
        manager->Update(dt, dt, time);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    /// Frames until `seconds` of game time have passed.
    void seconds(double seconds) {
        const double end = time + seconds;
        while (time < end - 1e-9)
            frame();
    }
};

} // namespace game::soundtest
