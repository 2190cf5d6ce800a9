/*
 * Checks the audio system's clips, channel groups, sources, music, mixer parameters and hold. Most
 * tests use the silent backend, where no sound is made and time moves only through audio.update(),
 * so the moment a sound ends can be checked exactly. The device tests run the same calls through
 * SDL_mixer on SDL's dummy driver and read the result back from the mixer's own channels; they
 * skip themselves when no mixer can be opened. The fixture gives each test its own folder with two
 * generated WAV files and one file that is not a sound.
 */
#include "engine/audio/audio_mixer.h"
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
using engine::audio::AudioMixer;
using engine::audio::AudioSource;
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
    // Two bytes per sample: 2205 samples make 4410 bytes of data.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
    out.write("RIFF", 4);
    // The RIFF size counts everything after its own first 8 bytes: 4 for "WAVE", 24 for the format
    // chunk with its header and 8 for the data header make 36. For 2205 samples the field holds
    // 4446.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // Length of the format chunk's body, which is the six fields that follow; they must add up to
    // 16 bytes.
    u32(16);
    u16(1);         // PCM
    u16(1);         // mono
    u32(22050);     // sample rate
    u32(22050 * 2); // byte rate
    u16(2);         // block align
    u16(16);        // bits
    out.write("data", 4);
    u32(dataBytes);
    // The sign changes every 20 samples, so a full wave takes 40, about 551 Hz at this rate. The
    // first 20 samples are the negative half.
    for (int i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>((i / 20) % 2 ? 8000 : -8000));
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These tests are about the dummy driver; never reach for a real sound card.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The test's name is part of the folder, so tests running at the same time keep apart;
        // leftovers of an earlier run are removed before anything is written.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(::testing::TempDir()) / (std::string("engine_audio_") + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "fx");
        // 2205 samples at 22050 per second last 0.1 s, and loop.wav below lasts 1 s. The timing
        // tests are built on these two lengths, so changing a count here changes what they must
        // expect.
        writeWav(dir_ / "fx" / "beep.wav", 2205);
        writeWav(dir_ / "loop.wav", 22050);
        std::ofstream(dir_ / "fx" / "notes.txt") << "not a sound";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Clip and music paths in the tests are relative to dir_. The 22050 equals the rate of the
    // files writeWav makes.
    AudioOptions options(AudioBackend backend) const { return AudioOptions{backend, dir_.string(), 22050, 512}; }

    fs::path dir_;
    // Each test's AudioSystem is a local that refers to this cache, so it is gone before the
    // fixture destroys the cache.
    ResourceCache cache_;
};

// Auto must not settle for a driver that plays nothing, and the reason has to name that driver.
// Asking for Device, as the later tests do, is how to mix on the dummy driver.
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
    // Each load adds one: the first unload brings the count from 2 to 1 and the clip stays, the
    // second drops it, and the third finds nothing and returns false.
    EXPECT_EQ(audio.clipRefCount("fx/beep.wav"), 2);
    EXPECT_TRUE(audio.unloadClip("fx/beep.wav"));
    EXPECT_TRUE(audio.isClipLoaded("fx/beep.wav"));
    EXPECT_TRUE(audio.unloadClip("fx/beep.wav"));
    EXPECT_FALSE(audio.isClipLoaded("fx/beep.wav"));
    EXPECT_FALSE(audio.unloadClip("fx/beep.wav"));
    EXPECT_EQ(first->path(), "fx/beep.wav"); // a held clip outlives its cache entry
    EXPECT_NE(audio.loadClip("fx/beep.wav"), nullptr);
}

// A failed load must leave no trace: no cache entry for the clip and no current music.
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
        // Makes a string of its own, so the checks after the event is over do not depend on what
        // the event's path refers to.
        paths.emplace_back(e.path);
    });
    // Groups take channels in the order they are added: ui gets channel 0, fx gets 1 and 2. The
    // channel numbers expected below follow from this order.
    const auto ui = audio.addGroup("ui", 1);
    const auto fx = audio.addGroup("fx", 2);
    EXPECT_EQ(audio.findGroup("fx"), fx);
    EXPECT_EQ(audio.findGroup("voice"), -1);
    // A name can be used once, and a group needs at least one channel.
    EXPECT_THROW(audio.addGroup("fx", 1), std::invalid_argument);
    EXPECT_THROW(audio.addGroup("empty", 0), std::invalid_argument);
    audio.setGroupVolume(fx, 0.25f);
    audio.setGroupVolume(ui, 3.0f);

    const auto clip = audio.loadClip("fx/beep.wav");
    EXPECT_EQ(audio.play(*clip, ui), 0);
    EXPECT_EQ(audio.play(*clip, fx), 1); // fx owns channels 1 and 2
    EXPECT_EQ(audio.play(*clip, fx), 2);
    // No time has passed, so both fx channels are still busy and the one started first, channel 1,
    // is taken over.
    EXPECT_EQ(audio.play(*clip, fx), 1);
    // An unknown group yields -1 and raises no event, which is why five plays leave four events.
    EXPECT_EQ(audio.play(*clip, 99), -1);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].volume, 1.0f); // clamped
    EXPECT_EQ(events[1].group, fx);
    EXPECT_EQ(events[1].volume, 0.25f);
    EXPECT_EQ(paths[1], "fx/beep.wav");
    sub.dispose();
}

// Events report changes, not calls. Pausing with no music, pausing twice, a failed switch and a
// second stop must all stay out of the list, so only four kinds are expected at the end.
TEST_F(AudioTest, MusicStateWithFades) {
    AudioSystem audio(cache_, options(AudioBackend::Silent));
    std::vector<AudioEventKind> kinds;
    std::vector<int> fades;
    auto sub = audio.onEvent().subscribe([&](const AudioEvent& e) {
        kinds.push_back(e.kind);
        fades.push_back(e.fadeMs);
    });
    audio.pauseMusic(); // nothing playing: ignored
    // -1 repeats the track without end, and 500 is the fade-in in milliseconds that the first
    // event must carry.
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
    // The start event comes first and the stop event last, so the two ends of the list hold the
    // two fades that were asked for.
    EXPECT_EQ(fades.front(), 500);
    EXPECT_EQ(fades.back(), 300);
    sub.dispose();
}

TEST_F(AudioTest, SilentSourcesLastAsLongAsTheirFile) {
    AudioSystem audio(cache_, options(AudioBackend::Silent));
    const auto fx = audio.addGroup("fx", 1);
    AudioSource beep(audio, fx);
    beep.setClip(audio.loadClip("fx/beep.wav")); // 0.1 s
    EXPECT_NEAR(beep.clip()->duration(), 0.1, 1e-9);
    beep.play();
    EXPECT_TRUE(beep.isPlaying());
    audio.update(0.06);
    beep.pause();
    EXPECT_FALSE(beep.isPlaying());
    EXPECT_TRUE(beep.isPaused());
    audio.update(1.0); // paused: the position holds
    beep.play();       // resumes
    EXPECT_TRUE(beep.isPlaying());
    // Played so far: 0.06 + 0.03 = 0.09 s, just short of the file's 0.1 s. The next step of 0.02
    // brings it to 0.11 and ends the sound; the second spent paused does not count.
    audio.update(0.03);
    EXPECT_TRUE(beep.isPlaying());
    audio.update(0.02);
    EXPECT_FALSE(beep.isPlaying()) << "ended after 0.1 s of playing time";

    beep.setLoop(true);
    beep.play();
    // A loop has no end time, so even a thousand times the file's length leaves it playing.
    audio.update(100.0);
    EXPECT_TRUE(beep.isPlaying());
    beep.stop();
    EXPECT_FALSE(beep.isPlaying());
    EXPECT_FALSE(beep.isPaused());
}

// Sounds of the same length start at different times beside one that never ends. Each needs its
// own clock, and neither a loop nor a stopped sound may keep another from ending.
TEST_F(AudioTest, SilentSoundsBesideALoopStillEnd) {
    AudioSystem audio(cache_, options(AudioBackend::Silent));
    const auto fx = audio.addGroup("fx", 3);
    AudioSource loop(audio, fx), beep(audio, fx), stopped(audio, fx);
    for (AudioSource* s : {&loop, &beep, &stopped})
        s->setClip(audio.loadClip("fx/beep.wav")); // 0.1 s
    loop.setLoop(true);
    loop.play();
    stopped.play();
    stopped.stop(); // a stopped sound leaves no time running
    audio.update(0.5);
    // Starts after 0.5 s have already gone by, so its 0.1 s must count from here: still playing
    // after 0.06, over after 0.12.
    beep.play();
    audio.update(0.06);
    EXPECT_TRUE(beep.isPlaying());
    audio.update(0.06);
    EXPECT_FALSE(beep.isPlaying());
    EXPECT_TRUE(loop.isPlaying());
    loop.stop();
    beep.play(); // the loop's channel is free again, and the new sound times out as well
    audio.update(0.2);
    EXPECT_FALSE(beep.isPlaying());
}

TEST_F(AudioTest, AHeldMixKeepsEverySoundWhereItWasUntilItIsLetGo) {
    AudioSystem audio(cache_, options(AudioBackend::Silent));
    const auto fx = audio.addGroup("fx", 3);
    AudioSource early(audio, fx), paused(audio, fx), late(audio, fx);
    for (AudioSource* s : {&early, &paused, &late})
        s->setClip(audio.loadClip("fx/beep.wav")); // 0.1 s
    early.play();
    paused.play();
    // `early` and `paused` have 0.04 s left when the hold begins. The 5 s that pass during the
    // hold must take nothing from that.
    audio.update(0.06);
    audio.setHeld(true);
    late.play(); // started while held: it waits too
    audio.update(5.0);
    EXPECT_TRUE(early.isPlaying()) << "held, not over";
    EXPECT_TRUE(late.isPlaying());
    paused.pause(); // paused while held: stays paused after the release
    // A source can be paused and resumed during a hold, but the hold still decides when time runs
    // again.
    early.pause();
    early.play(); // paused and resumed while held: goes on at the release
    audio.setHeld(false);
    EXPECT_FALSE(audio.isHeld());
    EXPECT_TRUE(paused.isPaused());
    // `early` needs 0.04 s and ends within this step, while `late` has played only 0.05 of its 0.1
    // s. The next 0.06 brings `late` to 0.11 and ends it.
    audio.update(0.05);
    EXPECT_FALSE(early.isPlaying()) << "its last 0.04 s played after the release";
    EXPECT_TRUE(late.isPlaying());
    audio.update(0.06);
    EXPECT_FALSE(late.isPlaying());
    EXPECT_TRUE(paused.isPaused());
}

TEST_F(AudioTest, ABusyGroupHandsItsOldestChannelToTheNextSound) {
    AudioSystem audio(cache_, options(AudioBackend::Silent));
    const auto fx = audio.addGroup("fx", 2);
    const auto clip = audio.loadClip("loop.wav");
    // Three sources share two channels. The clip lasts 1 s and update() is not called, so a sound
    // can end here only by being stopped or pushed out.
    AudioSource a(audio, fx), b(audio, fx), c(audio, fx);
    for (AudioSource* s : {&a, &b, &c})
        s->setClip(clip);
    a.play();
    b.play();
    c.play(); // both channels busy: a's is the oldest
    // A source that lost its channel must report itself as not playing, although the channel is
    // busy with another source's sound.
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    EXPECT_TRUE(c.isPlaying());
    b.stop(); // a free channel again
    // A free channel goes first: `a` takes the one `b` gave up, and `c` is not pushed out.
    a.play();
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(c.isPlaying());
    AudioSource nowhere(audio, 7); // no such group: plays nothing
    nowhere.setClip(clip);
    nowhere.play();
    EXPECT_FALSE(nowhere.isPlaying());
}

TEST_F(AudioTest, LengthsComeFromTheFileHeaders) {
    using engine::audio::soundFileDuration;
    EXPECT_NEAR(soundFileDuration((dir_ / "loop.wav").string()), 1.0, 1e-9);
    // A file that cannot be measured has length 0.0 and does not throw, unlike loadClip, which
    // raises ResourceError for the same kind of file.
    EXPECT_EQ(soundFileDuration((dir_ / "fx" / "notes.txt").string()), 0.0);
    EXPECT_EQ(soundFileDuration((dir_ / "missing.wav").string()), 0.0);
    // The arena music is sixteen half-beats at 132 bpm.
    const double arena = soundFileDuration(std::string(ENGINE_TEST_ASSETS_DIR) + "/sounds/Music/background_arena2.ogg");
    // Half a beat at 132 bpm is 60 / 132 / 2 = 0.2273 s, so sixteen of them last about 3.64 s.
    EXPECT_NEAR(arena, 16 * 0.2273, 0.05);
}

TEST_F(AudioTest, MixerParametersSetTheirGroupsInDecibels) {
    AudioSystem audio(cache_, options(AudioBackend::Silent));
    const auto music = audio.addGroup("music", 1);
    const auto sfx = audio.addGroup("sfx", 1);
    const auto ui = audio.addGroup("ui", 1);
    AudioMixer mixer(audio);
    // One parameter can drive several groups: setting Effects must move both sfx and ui and leave
    // music alone.
    mixer.exposeParameter("Effects", {sfx, ui});
    mixer.exposeParameter("Music", {music});
    EXPECT_EQ(mixer.getFloat("Music"), 0.0f);
    // No parameter of this name was exposed, so both reading and setting it come back false.
    EXPECT_FALSE(mixer.getFloat("Voice"));
    EXPECT_FALSE(mixer.setFloat("Voice", -6.0f));

    EXPECT_TRUE(mixer.setFloat("Effects", -20.0f));
    // Volume is 10^(dB / 20), so -20 dB gives 0.1.
    EXPECT_NEAR(audio.groupVolume(sfx), 0.1f, 1e-6f);
    EXPECT_NEAR(audio.groupVolume(ui), 0.1f, 1e-6f);
    EXPECT_EQ(audio.groupVolume(music), 1.0f);
    EXPECT_EQ(mixer.getFloat("Effects"), -20.0f);
    mixer.setFloat("Music", -80.0f);
    // -80 dB is a factor of 0.0001, and 0.0001 of the mixer's 128 steps comes out as step 0.
    EXPECT_EQ(engine::audio::toMixerVolume(audio.groupVolume(music)), 0) << "-80 dB is silence";
    // +20 dB would be a factor of 10; the group stops at full volume.
    mixer.setFloat("Music", 20.0f);
    EXPECT_EQ(audio.groupVolume(music), 1.0f) << "groups cannot amplify";
    EXPECT_NEAR(AudioMixer::decibelsToVolume(-6.0206f), 0.5f, 1e-4f);
    // NaN compares false with everything, so an ordinary range check can let it through. Here and
    // in toMixerVolume it has to end as silence.
    EXPECT_EQ(AudioMixer::decibelsToVolume(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

// SDL_mixer takes whole steps from 0 to MIX_MAX_VOLUME, which is 128, so 0.5 becomes 64 and values
// outside 0 to 1 land on the nearest end.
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
    // An argument of -1 asks for the channel count without changing it: 1 for ui and 3 for fx.
    // Mix_Volume with -1 reads a volume in the same way.
    EXPECT_EQ(Mix_AllocateChannels(-1), 4);
    for (int ch = 1; ch <= 3; ++ch)
        EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);

    const auto clip = audio.loadClip("fx/beep.wav");
    ASSERT_NE(clip->chunk(), nullptr);
    EXPECT_NEAR(clip->duration(), 0.1, 1e-3) << "measured on the decoded sound";
    const int ch = audio.play(*clip, fx, -1); // looping, so it is still busy for the next play
    EXPECT_GE(ch, 1);
    EXPECT_LE(ch, 3);
    // ui owns channel 0 alone, so the loop running in fx has no influence on the result.
    EXPECT_EQ(audio.play(*clip, ui), 0);

    // A source's channel sounds at its own volume times its group's; muting silences only that channel.
    AudioSource source(audio, fx);
    source.setClip(clip);
    source.setLoop(true);
    source.setVolume(0.5f);
    source.play();
    ASSERT_TRUE(source.isPlaying());
    // The test finds the source's channel by what the mixer plays on it. The looping sound above
    // uses the same chunk at half volume, 64, so only the quarter volume, 0.5 x 0.5 x 128 = 32,
    // tells the two apart.
    int sourceChannel = -1;
    for (int c = 1; c <= 3; ++c)
        if (Mix_GetChunk(c) == clip->chunk() && Mix_Volume(c, -1) == MIX_MAX_VOLUME / 4)
            sourceChannel = c;
    ASSERT_GE(sourceChannel, 1) << "one fx channel at 0.5 x 0.5";
    source.setMute(true);
    // Muting takes the channel's volume to 0 without stopping it, so the source can still be
    // paused and stopped afterwards.
    EXPECT_EQ(Mix_Volume(sourceChannel, -1), 0);
    source.pause();
    EXPECT_TRUE(source.isPaused());
    source.stop();
    EXPECT_EQ(Mix_Playing(sourceChannel), 0);

    audio.playMusic("loop.wav", -1);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.setMusicVolume(0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(AudioTest, AHeldMixPausesTheDeviceChannelsAndTheMusicThatNobodyElsePaused) {
    AudioSystem audio(cache_, options(AudioBackend::Device));
    if (audio.isSilent())
        GTEST_SKIP() << "no mixer here: " << audio.fallbackReason();
    // The mixer marks a paused channel with SDL's milliseconds since start-up, so a pause at 0 ms is none.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    const auto fx = audio.addGroup("fx", 2);
    const auto clip = audio.loadClip("fx/beep.wav");
    AudioSource looping(audio, fx), paused(audio, fx);
    // Real time passes on a device, so both sources loop; a 0.1 s sound could end by itself before
    // the checks on paused channels.
    for (AudioSource* s : {&looping, &paused}) {
        s->setClip(clip);
        s->setLoop(true);
        s->play();
    }
    paused.pause();
    audio.playMusic("loop.wav", -1);
    audio.setHeld(true);
    // With -1, Mix_Paused returns how many channels are paused.
    EXPECT_EQ(Mix_Paused(-1), 2) << "both channels";
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_TRUE(looping.isPlaying()) << "held, not stopped";
    // Calls made during the hold change what each source wants, not what the mixer does: all of it
    // stays paused, and the last call on each source decides what the release starts again.
    paused.play();  // resumed while held: waits for the release
    paused.pause(); // and paused again
    looping.pause();
    looping.play();
    audio.pauseMusic();
    audio.resumeMusic();
    EXPECT_EQ(Mix_Paused(-1), 2);
    EXPECT_TRUE(Mix_PausedMusic());

    audio.setHeld(false);
    // `looping` and the music were resumed last and go on; `paused` was paused last and stays
    // silent.
    EXPECT_EQ(Mix_Paused(-1), 1) << "the one its source paused stays paused";
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_TRUE(paused.isPaused());
    EXPECT_FALSE(Mix_PausedMusic());
    // The opposite order: this pause comes before the hold, so letting go must not start the
    // music.
    audio.pauseMusic();
    audio.setHeld(true);
    audio.setHeld(false);
    EXPECT_TRUE(Mix_PausedMusic()) << "paused music stays paused after a hold";
    audio.stopMusic();
}

TEST_F(AudioTest, ShippedSoundsDecode) {
    const fs::path sounds = fs::path(ENGINE_TEST_ASSETS_DIR) / "sounds";
    // The root is the sounds folder itself, so the paths given to loadClip below are taken
    // relative to it.
    AudioSystem audio(cache_, AudioOptions{AudioBackend::Device, sounds.string(), 22050, 512});
    if (audio.isSilent())
        GTEST_SKIP() << "no mixer here: " << audio.fallbackReason();
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sounds)) {
        if (!entry.is_regular_file())
            continue;
        // generic_string writes forward slashes on every platform, the form the other tests use
        // for clip paths.
        const std::string rel = fs::relative(entry.path(), sounds).generic_string();
        // An EXPECT, so one bad file does not hide the others; each failure names its file.
        EXPECT_NO_THROW(audio.loadClip(rel)) << rel;
        ++count;
    }
    // Without this, an empty sounds folder would pass with no file tried.
    EXPECT_GT(count, 0);
}

} // namespace
