#pragma once
// AudioSystem: sound clips by path (reference counted through the resource cache), channel groups with their own
// volume, sources that play clips on the channels of a group, and one music track with fades. Runs on SDL2_mixer,
// or silently when there is no usable device: then every call still validates its input, keeps the same state
// (a silent sound lasts as long as its file, measured by update()) and reports what would have played.
#include "engine/core/resource_cache.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music; // NOLINT(modernize-use-using): matches SDL_mixer's own declaration

namespace engine::audio {

enum class AudioBackend {
    Auto,   ///< The device when one opens and the driver is not "dummy"; otherwise silent.
    Device, ///< Always try the device (even the dummy driver); silent only if it cannot open.
    Silent, ///< Never touch the audio device.
};

/// How to open audio and where the sound files are.
struct AudioOptions {
    AudioBackend backend = AudioBackend::Auto;
    std::string baseDir; ///< Prepended to relative clip and music paths (e.g. "assets/sounds").
    int frequency = 44100;
    int chunkSize = 1024; ///< Mixer buffer in sample frames; smaller is lower latency.
};

/// Index of a channel group made by addGroup().
using GroupId = int;

/// A decoded sound. In silent mode it carries only its path and length (the file was still checked).
class AudioClip {
public:
    AudioClip(std::string path, Mix_Chunk* chunk, std::shared_ptr<void> device, double duration = 0.0);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] Mix_Chunk* chunk() const { return chunk_; }
    /// Length in seconds (0 when the file does not tell).
    [[nodiscard]] double duration() const { return duration_; }

private:
    std::string path_;
    Mix_Chunk* chunk_;
    std::shared_ptr<void> device_; // keeps the mixer open while the chunk exists
    double duration_;
};

class AudioSystem;

/// One voice, like a speaker placed in a scene: a clip with its settings, played on a channel of its group. A
/// play takes a free channel of the group, or its longest-playing one when all are busy (the source that held it
/// stops). The volume is the source's own 0..1 level times its group's. Main thread only; must not outlive the
/// AudioSystem it was made for.
class AudioSource {
public:
    explicit AudioSource(AudioSystem& system, GroupId group = 0);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    /// Stops what played and holds `clip` (none: nothing to play).
    void setClip(std::shared_ptr<const AudioClip> clip);
    [[nodiscard]] const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    /// The group of the next play (a playing sound keeps its channel).
    void setGroup(GroupId group) { group_ = group; }
    [[nodiscard]] GroupId group() const { return group_; }
    void setLoop(bool loop) { loop_ = loop; }
    [[nodiscard]] bool loop() const { return loop_; }
    /// 0..1 (clamped; NaN is 0), applied at once.
    void setVolume(float volume);
    [[nodiscard]] float volume() const { return volume_; }
    void setMute(bool mute);
    [[nodiscard]] bool mute() const { return mute_; }
    /// -1 (left) .. 1 (right), applied at once.
    void setStereoPan(float pan);
    [[nodiscard]] float stereoPan() const { return pan_; }

    /// Resumes a paused sound; otherwise starts the clip from its beginning. Nothing without a clip or a group.
    void play();
    /// Holds the sound where it is; nothing when it is not playing.
    void pause();
    void stop();
    /// Sounding now: started, not paused, not finished and not displaced by another source.
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool isPaused() const;

private:
    friend class AudioSystem;
    AudioSystem& system_;
    std::shared_ptr<const AudioClip> clip_;
    GroupId group_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    float pan_ = 0.0f;
    int channel_ = -1; // the channel this source holds, or -1
};

enum class AudioEventKind { Sound, MusicStart, MusicStop, MusicPause, MusicResume };

/// What the system played or changed. `path` is only valid during the notification.
struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Sound;
    std::string_view path;
    GroupId group = -1;  ///< Sounds only.
    int channel = -1;    ///< Mixer channel used (sounds), also assigned in silent mode.
    float volume = 1.0f; ///< Group (sounds) or music volume at that moment.
    int loops = 0;       ///< Extra repeats; -1 forever.
    int fadeMs = 0;
};

/// 0..1 (clamped) to SDL_mixer's 0..MIX_MAX_VOLUME, rounded.
[[nodiscard]] int toMixerVolume(float volume);

/// The game's one audio service: groups, clips, sounds and music. All calls are main-thread only.
class AudioSystem {
public:
    /// Opens the device as `options` asks, or falls back to silent mode (see fallbackReason()). Registers the
    /// cache's loader for AudioClip (one audio system per cache).
    AudioSystem(core::ResourceCache& cache, AudioOptions options = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    [[nodiscard]] bool isSilent() const { return !device_; }
    /// Why the system is silent (empty when a device is open).
    [[nodiscard]] const std::string& fallbackReason() const { return fallbackReason_; }

    /// Reserves `channels` mixer channels for a new group at volume 1 and returns its id. Throws
    /// std::invalid_argument for a duplicate name or fewer than one channel.
    GroupId addGroup(std::string name, int channels);
    /// Id of the group called `name`, or -1.
    [[nodiscard]] GroupId findGroup(std::string_view name) const;
    void setGroupVolume(GroupId group, float volume);
    [[nodiscard]] float groupVolume(GroupId group) const;
    /// Stops every sound of the group, fading out over `fadeMs`.
    void stopGroup(GroupId group, int fadeMs = 0);

    /// Loads (or adds a reference to) the clip at `path` (WAV or OGG). Throws core::ResourceError when the file
    /// is missing or not a WAV/OGG sound.
    std::shared_ptr<AudioClip> loadClip(const std::string& path);
    /// Drops one reference; the clip is freed when none are left (and nobody holds the pointer). False when not
    /// loaded.
    bool unloadClip(const std::string& path);
    [[nodiscard]] bool isClipLoaded(const std::string& path) const { return cache_.isLoaded(clipKey(path)); }
    [[nodiscard]] int clipRefCount(const std::string& path) const { return cache_.refCount(clipKey(path)); }

    /// Plays `clip` on a free channel of `group` (or the group's oldest sound when all are busy); returns the
    /// channel, or -1 when the group does not exist or the mixer refused.
    int play(const AudioClip& clip, GroupId group, int loops = 0);
    /// Silent mode: moves every sounding channel on by `seconds`, ending sounds that reached their end (none while
    /// the mix is held). The device mixes in real time by itself, so there it does nothing. Allocates nothing.
    void update(double seconds);

    /// Holds the whole mix (true) or lets it go on (false): every sound and the music stop where they are and go
    /// on from there, and sounds started meanwhile wait as well. Pausing, resuming and stopping single sounds or
    /// the music still work while it is held and count from the release on; a held sound still counts as playing.
    void setHeld(bool held);
    [[nodiscard]] bool isHeld() const { return held_; }

    /// Starts `path` as the music (replacing the current track at once), repeating `loops` times (-1 forever),
    /// fading in over `fadeInMs`. Throws core::ResourceError when the file cannot be used.
    void playMusic(const std::string& path, int loops = -1, int fadeInMs = 0);
    /// Stops the music, fading out over `fadeOutMs`.
    void stopMusic(int fadeOutMs = 0);
    void pauseMusic();
    void resumeMusic();
    [[nodiscard]] bool isMusicPlaying() const;
    [[nodiscard]] bool isMusicPaused() const;
    /// Path of the track last started and not stopped; empty otherwise.
    [[nodiscard]] const std::string& currentMusic() const { return musicPath_; }
    void setMusicVolume(float volume);
    [[nodiscard]] float musicVolume() const { return musicVolume_; }

    /// Everything played or changed, in order, device or silent.
    [[nodiscard]] rx::Observable<AudioEvent> onEvent() const { return events_.asObservable(); }

    /// Cache key of a clip path (clips share the cache with other resources).
    [[nodiscard]] static std::string clipKey(const std::string& path) { return "audio:" + path; }

private:
    friend class AudioSource;
    struct Group {
        std::string name;
        int firstChannel;
        int channels;
        float volume;
    };
    /// Book-keeping of one mixer channel. Silent mode keeps the playback state here; the device keeps its own.
    struct Channel {
        GroupId group = -1;
        AudioSource* owner = nullptr;
        unsigned long long started = 0; // order of the latest start, to find the oldest sound
        bool paused = false;
        bool silentBusy = false;
        double silentLeft = 0.0; // seconds left of a silent sound (infinite when looping)
    };
    struct Device;
    struct MusicDeleter {
        void operator()(Mix_Music* m) const;
    };

    /// Sets a channel's silent playback state, keeping count of the channels whose silent sound runs out.
    void setSilent(Channel& c, bool busy, double left) {
        silentTimed_ -= silentTimed(c);
        c.silentBusy = busy;
        c.silentLeft = left;
        silentTimed_ += silentTimed(c);
    }
    [[nodiscard]] static int silentTimed(const Channel& c) {
        return c.silentBusy && c.silentLeft != std::numeric_limits<double>::infinity() ? 1 : 0;
    }
    [[nodiscard]] const Group* group(GroupId id) const;
    void applyGroupVolume(const Group& g) const;
    void applyChannelVolume(int channel) const;
    /// A channel of `id` for a new sound (free first, else the oldest), taken from its previous owner.
    int takeChannel(const Group& g, AudioSource* owner);
    [[nodiscard]] bool channelBusy(int channel) const;
    void startSource(AudioSource& source);
    void pauseSource(AudioSource& source);
    void stopSource(AudioSource& source);
    void emit(AudioEventKind kind, std::string_view path, GroupId group, int channel, float volume, int loops,
              int fadeMs);

    core::ResourceCache& cache_;
    AudioOptions options_;
    std::shared_ptr<Device> device_;
    std::string fallbackReason_;
    std::vector<Group> groups_;
    std::vector<Channel> channels_;
    unsigned long long startCount_ = 0;
    int channelCount_ = 0;
    int silentTimed_ = 0; // channels whose silent sound is busy and not looping forever
    std::unique_ptr<Mix_Music, MusicDeleter> music_;
    std::string musicPath_;
    bool musicPlaying_ = false; // silent-mode state (the device reports its own)
    bool musicPaused_ = false;
    bool held_ = false;
    float musicVolume_ = 1.0f;
    rx::Subject<AudioEvent> events_;
};

/// Checks that `file` exists and starts like a WAV (RIFF/WAVE) or Ogg stream; throws core::ResourceError if not.
void checkSoundFile(const std::string& file);
/// Length in seconds of a PCM WAV or Ogg Vorbis file read from its headers; 0 when it cannot tell.
[[nodiscard]] double soundFileDuration(const std::string& file);

} // namespace engine::audio
