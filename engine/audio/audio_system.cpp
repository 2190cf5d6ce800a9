#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace engine::audio {

int toMixerVolume(float volume) {
    if (!(volume > 0.0f))
        return 0;
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * static_cast<float>(MIX_MAX_VOLUME)));
}

void checkSoundFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw core::ResourceError("sound file not found: '" + file + "'");
    std::array<char, 12> head{};
    in.read(head.data(), head.size());
    const bool wav =
        in.gcount() == 12 && std::memcmp(head.data(), "RIFF", 4) == 0 && std::memcmp(head.data() + 8, "WAVE", 4) == 0;
    const bool ogg = in.gcount() >= 4 && std::memcmp(head.data(), "OggS", 4) == 0;
    if (!wav && !ogg)
        throw core::ResourceError("not a WAV or OGG sound: '" + file + "'");
}

namespace {

std::string resolve(const std::string& baseDir, const std::string& path) {
    if (baseDir.empty() || path.empty() || path.front() == '/')
        return path;
    return baseDir.back() == '/' ? baseDir + path : baseDir + '/' + path;
}

} // namespace

/// The open mixer. Clips keep it alive so no chunk outlives the device it was converted for.
struct AudioSystem::Device {
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    Device() = default;
    ~Device() {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    /// Opens SDL audio and the mixer; null with `reason` set when that is not possible or not wanted.
    static std::shared_ptr<Device> open(const AudioOptions& options, std::string& reason) {
        if (options.backend == AudioBackend::Silent) {
            reason = "silent backend requested";
            return nullptr;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            reason = std::string("no audio subsystem: ") + SDL_GetError();
            return nullptr;
        }
        const char* driver = SDL_GetCurrentAudioDriver();
        if (options.backend == AudioBackend::Auto && (!driver || std::strcmp(driver, "dummy") == 0)) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            reason = "dummy audio driver";
            return nullptr;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, options.chunkSize) != 0) {
            reason = std::string("cannot open the audio device: ") + Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        return std::make_shared<Device>();
    }
};

AudioClip::AudioClip(std::string path, Mix_Chunk* chunk, std::shared_ptr<void> device)
    : path_(std::move(path)), chunk_(chunk), device_(std::move(device)) {}

AudioClip::~AudioClip() {
    if (chunk_)
        Mix_FreeChunk(chunk_);
}

void AudioSystem::MusicDeleter::operator()(Mix_Music* m) const {
    Mix_FreeMusic(m);
}

AudioSystem::AudioSystem(core::ResourceCache& cache, AudioOptions options)
    : cache_(cache), options_(std::move(options)) {
    device_ = Device::open(options_, fallbackReason_);
    if (!device_)
        spdlog::info("Audio: silent mode ({})", fallbackReason_);
    else
        Mix_AllocateChannels(0);

    // The loader holds only a weak reference, so a cache outliving this system cannot reach a closed mixer.
    const bool silent = !device_;
    cache_.registerLoader<AudioClip>(
        [device = std::weak_ptr<Device>(device_), silent, baseDir = options_.baseDir](const std::string& key) {
            const std::string path = key.substr(key.find(':') + 1);
            const std::string file = resolve(baseDir, path);
            checkSoundFile(file);
            if (silent)
                return std::make_shared<AudioClip>(path, nullptr, nullptr);
            auto dev = device.lock();
            if (!dev)
                throw core::ResourceError("the audio system is gone");
            Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
            if (!chunk)
                throw core::ResourceError("cannot decode '" + file + "': " + Mix_GetError());
            return std::make_shared<AudioClip>(path, chunk, std::static_pointer_cast<void>(dev));
        });
}

AudioSystem::~AudioSystem() {
    if (device_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    music_.reset();
}

GroupId AudioSystem::addGroup(std::string name, int channels) {
    if (channels < 1)
        throw std::invalid_argument("audio group '" + name + "' needs at least one channel");
    if (findGroup(name) >= 0)
        throw std::invalid_argument("audio group '" + name + "' already exists");
    const auto id = static_cast<GroupId>(groups_.size());
    groups_.push_back(Group{std::move(name), channelCount_, channels, 1.0f, 0});
    channelCount_ += channels;
    if (device_) {
        Mix_AllocateChannels(channelCount_);
        Mix_GroupChannels(groups_.back().firstChannel, channelCount_ - 1, id);
        applyGroupVolume(groups_.back());
    }
    return id;
}

GroupId AudioSystem::findGroup(std::string_view name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name)
            return static_cast<GroupId>(i);
    return -1;
}

const AudioSystem::Group* AudioSystem::group(GroupId id) const {
    return id >= 0 && static_cast<std::size_t>(id) < groups_.size() ? &groups_[static_cast<std::size_t>(id)] : nullptr;
}

void AudioSystem::applyGroupVolume(const Group& g) const {
    if (!device_)
        return;
    for (int ch = g.firstChannel; ch < g.firstChannel + g.channels; ++ch)
        Mix_Volume(ch, toMixerVolume(g.volume));
}

void AudioSystem::setGroupVolume(GroupId id, float volume) {
    if (!group(id))
        return;
    Group& g = groups_[static_cast<std::size_t>(id)];
    g.volume = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    applyGroupVolume(g);
}

float AudioSystem::groupVolume(GroupId id) const {
    const Group* g = group(id);
    return g ? g->volume : 0.0f;
}

void AudioSystem::stopGroup(GroupId id, int fadeMs) {
    if (!group(id) || !device_)
        return;
    if (fadeMs > 0)
        Mix_FadeOutGroup(id, fadeMs);
    else
        Mix_HaltGroup(id);
}

std::shared_ptr<AudioClip> AudioSystem::loadClip(const std::string& path) {
    return cache_.acquire<AudioClip>(clipKey(path));
}

bool AudioSystem::unloadClip(const std::string& path) {
    return cache_.release(clipKey(path));
}

void AudioSystem::emit(AudioEventKind kind, std::string_view path, GroupId group, int channel, float volume, int loops,
                       int fadeMs) {
    events_.onNext(AudioEvent{kind, path, group, channel, volume, loops, fadeMs});
}

int AudioSystem::play(const AudioClip& clip, GroupId id, int loops) {
    const Group* g = group(id);
    if (!g)
        return -1;
    int channel = -1;
    if (device_) {
        if (!clip.chunk())
            return -1;
        channel = Mix_GroupAvailable(id);
        if (channel < 0)
            channel = Mix_GroupOldest(id);
        if (channel < 0)
            channel = g->firstChannel;
        channel = Mix_PlayChannel(channel, clip.chunk(), loops);
        if (channel < 0)
            return -1;
    } else {
        Group& mg = groups_[static_cast<std::size_t>(id)];
        channel = mg.firstChannel + mg.nextSilent;
        mg.nextSilent = (mg.nextSilent + 1) % mg.channels;
    }
    emit(AudioEventKind::Sound, clip.path(), id, channel, g->volume, loops, 0);
    return channel;
}

void AudioSystem::playMusic(const std::string& path, int loops, int fadeInMs) {
    const std::string file = resolve(options_.baseDir, path);
    checkSoundFile(file);
    const int mixLoops = loops < 0 ? -1 : loops + 1; // the mixer counts plays, we count repeats
    if (device_) {
        // Halting first avoids the mixer blocking until a running fade-out ends.
        Mix_HaltMusic();
        music_.reset();
        Mix_Music* m = Mix_LoadMUS(file.c_str());
        if (!m)
            throw core::ResourceError("cannot decode music '" + file + "': " + Mix_GetError());
        music_.reset(m);
        Mix_VolumeMusic(toMixerVolume(musicVolume_));
        const int rc = fadeInMs > 0 ? Mix_FadeInMusic(m, mixLoops, fadeInMs) : Mix_PlayMusic(m, mixLoops);
        if (rc != 0)
            spdlog::warn("Audio: cannot play music '{}': {}", file, Mix_GetError());
    }
    musicPath_ = path;
    musicPlaying_ = true;
    musicPaused_ = false;
    emit(AudioEventKind::MusicStart, musicPath_, -1, -1, musicVolume_, loops, std::max(fadeInMs, 0));
}

void AudioSystem::stopMusic(int fadeOutMs) {
    if (musicPath_.empty())
        return;
    if (device_) {
        if (fadeOutMs > 0 && Mix_PlayingMusic() && !Mix_PausedMusic())
            Mix_FadeOutMusic(fadeOutMs);
        else
            Mix_HaltMusic();
    }
    musicPlaying_ = false;
    musicPaused_ = false;
    const std::string stopped = std::exchange(musicPath_, {});
    emit(AudioEventKind::MusicStop, stopped, -1, -1, musicVolume_, 0, std::max(fadeOutMs, 0));
}

void AudioSystem::pauseMusic() {
    if (!musicPlaying_ || musicPaused_)
        return;
    if (device_)
        Mix_PauseMusic();
    musicPaused_ = true;
    emit(AudioEventKind::MusicPause, musicPath_, -1, -1, musicVolume_, 0, 0);
}

void AudioSystem::resumeMusic() {
    if (!musicPlaying_ || !musicPaused_)
        return;
    if (device_)
        Mix_ResumeMusic();
    musicPaused_ = false;
    emit(AudioEventKind::MusicResume, musicPath_, -1, -1, musicVolume_, 0, 0);
}

bool AudioSystem::isMusicPlaying() const {
    if (device_)
        return musicPlaying_ && Mix_PlayingMusic() != 0;
    return musicPlaying_;
}

bool AudioSystem::isMusicPaused() const {
    return musicPlaying_ && musicPaused_;
}

void AudioSystem::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    if (device_)
        Mix_VolumeMusic(toMixerVolume(musicVolume_));
}

} // namespace engine::audio
