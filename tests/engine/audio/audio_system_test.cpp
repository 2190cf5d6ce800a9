#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

namespace {

using engine::audio::AudioBackend;
using engine::audio::AudioEvent;
using engine::audio::AudioEventKind;
using engine::audio::AudioOptions;
using engine::audio::AudioSystem;
using engine::core::ResourceCache;
using engine::core::ResourceError;
namespace fs = std::filesystem;

/// Writes a mono 16-bit PCM WAV of `samples` samples of a square wave.
void writeWav(const fs::path& path, int samples) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);         // PCM
    u16(1);         // mono
    u32(22050);     // sample rate
    u32(22050 * 2); // byte rate
    u16(2);         // block align
    u16(16);        // bits
    out.write("data", 4);
    u32(dataBytes);
    for (int i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>((i / 20) % 2 ? 8000 : -8000));
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These tests are about the dummy driver; never reach for a real sound card.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(::testing::TempDir()) / (std::string("engine_audio_") + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "fx");
        writeWav(dir_ / "fx" / "beep.wav", 2205);
        writeWav(dir_ / "loop.wav", 22050);
        std::ofstream(dir_ / "fx" / "notes.txt") << "not a sound";
    }
    void TearDown() override { fs::remove_all(dir_); }

    AudioOptions options(AudioBackend backend) const { return AudioOptions{backend, dir_.string(), 22050, 512}; }

    fs::path dir_;
    ResourceCache cache_;
};

TEST_F(AudioTest, DummyDriverFallsBackToSilent) {
    AudioSystem audio(cache_, options(AudioBackend::Auto));
    EXPECT_TRUE(audio.isSilent());
    EXPECT_NE(audio.fallbackReason().find("dummy"), std::string::npos) << audio.fallbackReason();
}

TEST_F(AudioTest, ClipsAreReferenceCounted) {
    AudioSystem audio(cache_, options(AudioBackend::Silent));
    auto first = audio.loadClip("fx/beep.wav");
    auto second = audio.loadClip("fx/beep.wav");
    EXPECT_EQ(first, second);
    EXPECT_EQ(audio.clipRefCount("fx/beep.wav"), 2);
    EXPECT_TRUE(audio.unloadClip("fx/beep.wav"));
    EXPECT_TRUE(audio.isClipLoaded("fx/beep.wav"));
    EXPECT_TRUE(audio.unloadClip("fx/beep.wav"));
    EXPECT_FALSE(audio.isClipLoaded("fx/beep.wav"));
    EXPECT_FALSE(audio.unloadClip("fx/beep.wav"));
    EXPECT_EQ(first->path(), "fx/beep.wav"); // a held clip outlives its cache entry
    EXPECT_NE(audio.loadClip("fx/beep.wav"), nullptr);
}

TEST_F(AudioTest, MissingOrNonAudioFilesAreRejected) {
    AudioSystem audio(cache_, options(AudioBackend::Silent));
    EXPECT_THROW((void)audio.loadClip("fx/missing.wav"), ResourceError);
    EXPECT_THROW((void)audio.loadClip("fx/notes.txt"), ResourceError);
    EXPECT_FALSE(audio.isClipLoaded("fx/missing.wav"));
    EXPECT_THROW(audio.playMusic("missing.ogg"), ResourceError);
    EXPECT_TRUE(audio.currentMusic().empty());
}

TEST_F(AudioTest, SilentModeReportsWhatWouldPlay) {
    AudioSystem audio(cache_, options(AudioBackend::Silent));
    std::vector<AudioEvent> events;
    std::vector<std::string> paths;
    auto sub = audio.onEvent().subscribe([&](const AudioEvent& e) {
        events.push_back(e);
        paths.emplace_back(e.path);
    });
    const auto ui = audio.addGroup("ui", 1);
    const auto fx = audio.addGroup("fx", 2);
    EXPECT_EQ(audio.findGroup("fx"), fx);
    EXPECT_EQ(audio.findGroup("voice"), -1);
    EXPECT_THROW(audio.addGroup("fx", 1), std::invalid_argument);
    EXPECT_THROW(audio.addGroup("empty", 0), std::invalid_argument);
    audio.setGroupVolume(fx, 0.25f);
    audio.setGroupVolume(ui, 3.0f);

    const auto clip = audio.loadClip("fx/beep.wav");
    EXPECT_EQ(audio.play(*clip, ui), 0);
    EXPECT_EQ(audio.play(*clip, fx), 1); // fx owns channels 1 and 2
    EXPECT_EQ(audio.play(*clip, fx), 2);
    EXPECT_EQ(audio.play(*clip, fx), 1);
    EXPECT_EQ(audio.play(*clip, 99), -1);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].volume, 1.0f); // clamped
    EXPECT_EQ(events[1].group, fx);
    EXPECT_EQ(events[1].volume, 0.25f);
    EXPECT_EQ(paths[1], "fx/beep.wav");
    sub.dispose();
}

TEST_F(AudioTest, MusicStateWithFades) {
    AudioSystem audio(cache_, options(AudioBackend::Silent));
    std::vector<AudioEventKind> kinds;
    std::vector<int> fades;
    auto sub = audio.onEvent().subscribe([&](const AudioEvent& e) {
        kinds.push_back(e.kind);
        fades.push_back(e.fadeMs);
    });
    audio.pauseMusic(); // nothing playing: ignored
    audio.playMusic("loop.wav", -1, 500);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "loop.wav");
    audio.pauseMusic();
    audio.pauseMusic();
    EXPECT_TRUE(audio.isMusicPaused());
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPaused());
    EXPECT_THROW(audio.playMusic("nope.ogg"), ResourceError);
    EXPECT_EQ(audio.currentMusic(), "loop.wav"); // a failed switch keeps the old track
    audio.stopMusic(300);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.currentMusic().empty());
    audio.stopMusic();
    EXPECT_EQ(kinds, (std::vector<AudioEventKind>{AudioEventKind::MusicStart, AudioEventKind::MusicPause,
                                                  AudioEventKind::MusicResume, AudioEventKind::MusicStop}));
    EXPECT_EQ(fades.front(), 500);
    EXPECT_EQ(fades.back(), 300);
    sub.dispose();
}

TEST(AudioVolume, MapsToMixerLevels) {
    using engine::audio::toMixerVolume;
    EXPECT_EQ(toMixerVolume(0.0f), 0);
    EXPECT_EQ(toMixerVolume(0.5f), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(toMixerVolume(1.0f), MIX_MAX_VOLUME);
    EXPECT_EQ(toMixerVolume(7.0f), MIX_MAX_VOLUME);
    EXPECT_EQ(toMixerVolume(-1.0f), 0);
    EXPECT_EQ(toMixerVolume(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST_F(AudioTest, DeviceBackendMixesOnTheDummyDriver) {
    AudioSystem audio(cache_, options(AudioBackend::Device));
    if (audio.isSilent())
        GTEST_SKIP() << "no mixer here: " << audio.fallbackReason();
    const auto ui = audio.addGroup("ui", 1);
    const auto fx = audio.addGroup("fx", 3);
    audio.setGroupVolume(fx, 0.5f);
    EXPECT_EQ(Mix_AllocateChannels(-1), 4);
    for (int ch = 1; ch <= 3; ++ch)
        EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);

    const auto clip = audio.loadClip("fx/beep.wav");
    ASSERT_NE(clip->chunk(), nullptr);
    const int ch = audio.play(*clip, fx, -1); // looping, so it is still busy for the next play
    EXPECT_GE(ch, 1);
    EXPECT_LE(ch, 3);
    EXPECT_EQ(audio.play(*clip, ui), 0);

    audio.playMusic("loop.wav", -1);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.setMusicVolume(0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(AudioTest, ShippedSoundsDecode) {
    const fs::path sounds = fs::path(ENGINE_TEST_ASSETS_DIR) / "sounds";
    AudioSystem audio(cache_, AudioOptions{AudioBackend::Device, sounds.string(), 22050, 512});
    if (audio.isSilent())
        GTEST_SKIP() << "no mixer here: " << audio.fallbackReason();
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sounds)) {
        if (!entry.is_regular_file())
            continue;
        const std::string rel = fs::relative(entry.path(), sounds).generic_string();
        EXPECT_NO_THROW(audio.loadClip(rel)) << rel;
        ++count;
    }
    EXPECT_GT(count, 0);
}

} // namespace
