/*
 * Plays clips on mixer channels and one music track through SDL_mixer, or keeps the same
 * bookkeeping by itself when no device is open. Construction settles the mode and registers the
 * clip loader; each group then owns a run of consecutive channels, and every new sound gets its
 * channel from takeChannel(). A source and its channel point at each other through channel_ and
 * owner, so code that breaks one link has to break the other. Pause flags are kept apart from the
 * global hold, which lets the release of a hold resume just the sounds that were not paused one by
 * one. Without a device, time passes only through update().
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::audio {

int toMixerVolume(float volume) {
    // Written as a negated test so that NaN gives 0 too; a plain "volume <= 0" would let NaN
    // through to the rounding.
    if (!(volume > 0.0f))
        return 0;
    // MIX_MAX_VOLUME is 128, so 0.3 gives 38.4 and rounds to 38, while 2.0 is capped to 128.
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * static_cast<float>(MIX_MAX_VOLUME)));
}

void checkSoundFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw core::ResourceError("sound file not found: '" + file + "'");
    std::array<char, 12> head{};
    in.read(head.data(), head.size());
    // Bytes 4 to 7 hold the RIFF size and are not compared. A WAV needs all 12 bytes, an Ogg
    // stream only the first 4, hence the two different read counts.
    const bool wav =
        in.gcount() == 12 && std::memcmp(head.data(), "RIFF", 4) == 0 && std::memcmp(head.data() + 8, "WAVE", 4) == 0;
    const bool ogg = in.gcount() >= 4 && std::memcmp(head.data(), "OggS", 4) == 0;
    if (!wav && !ogg)
        throw core::ResourceError("not a WAV or OGG sound: '" + file + "'");
}

namespace {

// Little-endian whatever the host's byte order or the pointer's alignment: the bytes 44 AC 00 00
// (hex) give 44100. The casts come before the shifts so that a high top byte cannot overflow a
// signed int.
std::uint32_t readU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

double wavDuration(std::ifstream& in) {
    // RIFF chunks after the 12-byte header: "fmt " gives the byte rate, "data" the length.
    std::uint32_t byteRate = 0;
    // The caller has already read the 4 magic bytes, so the position is set absolutely rather than
    // moved on.
    in.seekg(12);
    std::array<unsigned char, 8> head{};
    while (in.read(reinterpret_cast<char*>(head.data()), 8)) {
        const std::uint32_t size = readU32(head.data() + 4);
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 12> fmt{};
            // The byte rate ends at byte 12 of the chunk, so a shorter "fmt " chunk cannot supply
            // it.
            if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size()))
                return 0.0;
            byteRate = readU32(fmt.data() + 8);
            // RIFF pads chunks to an even length without counting the pad byte in the size. With a
            // size of 18, 12 bytes are read and 6 skipped; an odd size skips one more.
            in.seekg(static_cast<std::streamoff>(size - fmt.size() + (size & 1)), std::ios::cur);
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            // For example 352800 bytes at 176400 bytes per second last 2 seconds. A "data" chunk
            // that comes before "fmt " finds the rate still 0 and gives 0.
            return byteRate > 0 ? static_cast<double>(size) / byteRate : 0.0;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return 0.0;
}

double oggDuration(std::ifstream& in) {
    // The sample rate is in the Vorbis identification header on the first page; the last page's granule
    // position counts the samples of the whole stream.
    std::array<char, 256> first{};
    in.seekg(0);
    in.read(first.data(), first.size());
    // A file shorter than 256 bytes is acceptable here, so the view covers only what was really
    // read.
    const std::string_view start(first.data(), static_cast<std::size_t>(in.gcount()));
    const auto id = start.find("\x01vorbis");
    // From the match on there are 7 bytes of marker, 4 of version and 1 of channel count, so the
    // rate occupies bytes 12 to 15 and 16 bytes must be present.
    if (id == std::string_view::npos || id + 16 > start.size())
        return 0.0;
    const std::uint32_t rate = readU32(reinterpret_cast<const unsigned char*>(start.data() + id + 12));
    // Reading past the end of a short file sets the fail bit, and the seeks below would do nothing
    // until it is cleared.
    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // An Ogg page is at most 65307 bytes long, so the last 64 KiB contain the header of the final
    // page without reading the whole file.
    const std::streamoff tail = std::min<std::streamoff>(size, 65536);
    std::vector<char> last(static_cast<std::size_t>(tail));
    in.seekg(size - tail);
    in.read(last.data(), tail);
    const std::string_view end(last.data(), last.size());
    const auto page = end.rfind("OggS");
    if (rate == 0 || page == std::string_view::npos || page + 14 > end.size())
        return 0.0;
    // The granule is a 64-bit little-endian number at byte 6 of the page, so it is built from its
    // highest byte down. A value of 480000 at a rate of 48000 gives 10 seconds.
    std::uint64_t granule = 0;
    for (int i = 7; i >= 0; --i)
        granule = granule << 8 | static_cast<unsigned char>(end[page + 6 + static_cast<std::size_t>(i)]);
    return static_cast<double>(granule) / rate;
}

// Absolute paths pass unchanged; others are joined with exactly one slash between, so "assets" and
// "assets/" both turn "a.wav" into "assets/a.wav".
std::string resolve(const std::string& baseDir, const std::string& path) {
    if (baseDir.empty() || path.empty() || path.front() == '/')
        return path;
    return baseDir.back() == '/' ? baseDir + path : baseDir + '/' + path;
}

} // namespace

// A length that cannot be read is not an error here: the result is 0, and checkSoundFile() is the
// one that throws.
double soundFileDuration(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 4> magic{};
    if (!in.read(magic.data(), magic.size()))
        return 0.0;
    if (std::memcmp(magic.data(), "RIFF", 4) == 0)
        return wavDuration(in);
    if (std::memcmp(magic.data(), "OggS", 4) == 0)
        return oggDuration(in);
    return 0.0;
}

/// The open mixer. Clips keep it alive so no chunk outlives the device it was converted for.
struct AudioSystem::Device {
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    Device() = default;
    // Undoes open() in reverse order. It runs when the last holder lets go, which may be a clip
    // rather than the audio system.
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
            // No Device exists yet to undo the initialisation, so each failing path after it has
            // to balance the SDL_InitSubSystem() call itself.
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
        // Created only once both the subsystem and the mixer are open, because the destructor
        // closes both unconditionally.
        return std::make_shared<Device>();
    }
};

AudioClip::AudioClip(std::string path, Mix_Chunk* chunk, std::shared_ptr<void> device, double duration)
    : path_(std::move(path)), chunk_(chunk), device_(std::move(device)), duration_(duration) {}

// The body runs before the members are destroyed, so the chunk is freed while device_ still keeps
// the mixer open. Silent clips have no chunk.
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
    // The mixer starts with channels of its own; dropping them to 0 keeps its numbering equal to
    // the indexes of channels_ as groups are added.
    if (!device_)
        spdlog::info("Audio: silent mode ({})", fallbackReason_);
    else
        Mix_AllocateChannels(0);

    // The loader holds only a weak reference, so a cache outliving this system cannot reach a closed mixer.
    const bool silent = !device_;
    cache_.registerLoader<AudioClip>(
        [device = std::weak_ptr<Device>(device_), silent, baseDir = options_.baseDir](const std::string& key) {
            // Cuts at the first colon, so "audio:a:b.wav" gives "a:b.wav" and colons in the path
            // survive.
            const std::string path = key.substr(key.find(':') + 1);
            const std::string file = resolve(baseDir, path);
            checkSoundFile(file);
            if (silent)
                return std::make_shared<AudioClip>(path, nullptr, nullptr, soundFileDuration(file));
            // This can still succeed after the system's destruction if a living clip holds the
            // device.
            auto dev = device.lock();
            if (!dev)
                throw core::ResourceError("the audio system is gone");
            Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
            if (!chunk)
                throw core::ResourceError("cannot decode '" + file + "': " + Mix_GetError());
            int frequency = 0;
            int channels = 0;
            Uint16 format = 0;
            double duration = 0.0;
            // The chunk has been converted to the output format, so its length is measured with
            // the mixer's spec, not the file's. At 44100 Hz, 2 channels and 16 bits, 176400 bytes
            // make 1 second.
            if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency > 0 && channels > 0)
                duration = static_cast<double>(chunk->alen) /
                           (static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8));
            return std::make_shared<AudioClip>(path, chunk, std::static_pointer_cast<void>(dev), duration);
        });
}

AudioSystem::~AudioSystem() {
    for (Channel& c : channels_)
        if (c.owner)
            c.owner->channel_ = -1;
    // Clips may keep the device open beyond this point, so playback has to be stopped explicitly
    // instead of relying on the mixer closing.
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
    // The current total becomes the first channel: groups of 4 and then 2 channels get 0 to 3 and
    // 4 to 5. Ranges never move afterwards.
    groups_.push_back(Group{std::move(name), channelCount_, channels, 1.0f});
    channelCount_ += channels;
    // Only the appended entries take the new id; existing channels keep their owner and playback
    // state.
    channels_.resize(static_cast<std::size_t>(channelCount_), Channel{id});
    if (device_) {
        Mix_AllocateChannels(channelCount_);
        // The mixer's group tag is the GroupId itself, which is what lets stopGroup() pass its id
        // straight on.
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

// The pointer goes into groups_, so it must not be kept across an addGroup(), which may reallocate
// the vector.
const AudioSystem::Group* AudioSystem::group(GroupId id) const {
    return id >= 0 && static_cast<std::size_t>(id) < groups_.size() ? &groups_[static_cast<std::size_t>(id)] : nullptr;
}

void AudioSystem::applyGroupVolume(const Group& g) const {
    for (int ch = g.firstChannel; ch < g.firstChannel + g.channels; ++ch)
        applyChannelVolume(ch);
}

void AudioSystem::applyChannelVolume(int channel) const {
    if (!device_)
        return;
    const Channel& c = channels_[static_cast<std::size_t>(channel)];
    // A sound without a source counts as level 1. Muting leaves volume_ untouched, so unmuting
    // restores it: group 0.5 times source 0.5 gives mixer volume 32.
    const float own = c.owner ? (c.owner->mute_ ? 0.0f : c.owner->volume_) : 1.0f;
    Mix_Volume(channel, toMixerVolume(groups_[static_cast<std::size_t>(c.group)].volume * own));
}

// Paused sounds count as busy in both modes; otherwise takeChannel() would hand their channels out
// as free.
bool AudioSystem::channelBusy(int channel) const {
    if (device_)
        return Mix_Playing(channel) != 0;
    return channels_[static_cast<std::size_t>(channel)].silentBusy;
}

int AudioSystem::takeChannel(const Group& g, AudioSource* owner) {
    int chosen = -1;
    for (int ch = g.firstChannel; ch < g.firstChannel + g.channels && chosen < 0; ++ch)
        if (!channelBusy(ch))
            chosen = ch;
    if (chosen < 0) {
        // With start numbers 7, 5 and 9 the second channel is taken. Paused sounds compete by the
        // same number, and resuming does not renew it.
        chosen = g.firstChannel;
        for (int ch = g.firstChannel; ch < g.firstChannel + g.channels; ++ch)
            if (channels_[static_cast<std::size_t>(ch)].started < channels_[static_cast<std::size_t>(chosen)].started)
                chosen = ch;
    }
    Channel& c = channels_[static_cast<std::size_t>(chosen)];
    // The displaced source must forget the channel, or its later calls would act on the new sound.
    if (c.owner && c.owner != owner)
        c.owner->channel_ = -1;
    if (device_) {
        Mix_HaltChannel(chosen);
        // Panning belongs to the channel, so it is put back to full on both sides; startSource()
        // then applies the source's own pan.
        Mix_SetPanning(chosen, 255, 255);
    }
    c.owner = owner;
    c.started = ++startCount_;
    c.paused = false;
    setSilent(c, false, 0.0);
    return chosen;
}

void AudioSystem::update(double seconds) {
    // The negated test also rejects NaN.
    if (device_ || held_ || !(seconds > 0.0) || silentTimed_ == 0) // looping silent sounds never run out
        return;
    for (Channel& c : channels_) {
        if (!c.silentBusy || c.paused)
            continue;
        const double left = c.silentLeft - seconds;
        // With 1.5 seconds left, a step of 0.5 leaves 1.0 and a step of 1.5 ends the sound. An
        // infinite step makes a looping sound's remainder NaN, which counts as still running.
        setSilent(c, left > 0.0 || std::isnan(left), left);
    }
}

void AudioSystem::setHeld(bool held) {
    if (held == held_)
        return;
    held_ = held;
    if (!device_)
        return;
    if (held) {
        // The channels' paused flags stay as they are: they record individual pauses, and the
        // release below depends on them.
        Mix_Pause(-1);
        if (musicPlaying_)
            Mix_PauseMusic();
        return;
    }
    // Only what nobody paused meanwhile goes on.
    for (int ch = 0; ch < channelCount_; ++ch)
        if (!channels_[static_cast<std::size_t>(ch)].paused)
            Mix_Resume(ch);
    if (musicPlaying_ && !musicPaused_)
        Mix_ResumeMusic();
}

void AudioSystem::startSource(AudioSource& source) {
    if (source.channel_ >= 0 && channels_[static_cast<std::size_t>(source.channel_)].paused) {
        // During a hold only the flag is cleared, and setHeld(false) does the actual resuming.
        // Resuming emits no event.
        if (device_ && !held_)
            Mix_Resume(source.channel_);
        channels_[static_cast<std::size_t>(source.channel_)].paused = false;
        return;
    }
    // Gives back the old channel first, so that a restart does not occupy two and may reuse the
    // same one. It also means that play() without a usable clip or group still ends the previous
    // sound.
    stopSource(source);
    const Group* g = group(source.group_);
    if (!g || !source.clip_ || (device_ && !source.clip_->chunk()))
        return;
    const int ch = takeChannel(*g, &source);
    // Must precede the volume and pan calls: setStereoPan() reaches the mixer only when the source
    // holds a channel.
    source.channel_ = ch;
    applyChannelVolume(ch);
    source.setStereoPan(source.pan_);
    Channel& c = channels_[static_cast<std::size_t>(ch)];
    if (device_) {
        if (Mix_PlayChannel(ch, source.clip_->chunk(), source.loop_ ? -1 : 0) < 0) {
            // Both ends of the link are cleared when the mixer refuses, and no event is sent.
            c.owner = nullptr;
            source.channel_ = -1;
            return;
        }
        if (held_)
            Mix_Pause(ch);
    } else {
        // A clip of length 0 stays busy until the next update() with a positive step.
        setSilent(c, true, source.loop_ ? std::numeric_limits<double>::infinity() : source.clip_->duration());
    }
    emit(AudioEventKind::Sound, source.clip_->path(), source.group_, ch, g->volume, source.loop_ ? -1 : 0, 0);
}

void AudioSystem::pauseSource(AudioSource& source) {
    if (!source.isPlaying())
        return;
    if (device_)
        Mix_Pause(source.channel_);
    channels_[static_cast<std::size_t>(source.channel_)].paused = true;
}

void AudioSystem::stopSource(AudioSource& source) {
    if (source.channel_ < 0)
        return;
    // Clears the source's side first; the channel itself is touched only if it still names this
    // source as its owner.
    const int ch = std::exchange(source.channel_, -1);
    Channel& c = channels_[static_cast<std::size_t>(ch)];
    if (c.owner != &source)
        return;
    if (device_)
        Mix_HaltChannel(ch);
    c.owner = nullptr;
    c.paused = false;
    setSilent(c, false, c.silentLeft);
    // With the owner gone, this returns the channel to the plain group volume.
    applyChannelVolume(ch);
}

AudioSource::AudioSource(AudioSystem& system, GroupId group) : system_(system), group_(group) {}

AudioSource::~AudioSource() {
    // Removes the channel's owner pointer, which would otherwise dangle.
    stop();
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    // The mixer plays straight from the clip's chunk, so the sound has to end before the clip may
    // be released.
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    // NaN is replaced first because std::clamp would pass it through.
    volume_ = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    if (channel_ >= 0)
        system_.applyChannelVolume(channel_);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    if (channel_ >= 0)
        system_.applyChannelVolume(channel_);
}

void AudioSource::setStereoPan(float pan) {
    pan_ = std::clamp(std::isnan(pan) ? 0.0f : pan, -1.0f, 1.0f);
    if (channel_ < 0 || system_.isSilent())
        return;
    // Only the side away from the pan is lowered: 0.5 gives left 128 and right 255, and -1 gives
    // left 255 and right 0.
    const auto left = static_cast<Uint8>(std::lround(255.0f * (pan_ > 0.0f ? 1.0f - pan_ : 1.0f)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * (pan_ < 0.0f ? 1.0f + pan_ : 1.0f)));
    Mix_SetPanning(channel_, left, right);
}

void AudioSource::play() {
    system_.startSource(*this);
}

void AudioSource::pause() {
    system_.pauseSource(*this);
}

void AudioSource::stop() {
    system_.stopSource(*this);
}

bool AudioSource::isPlaying() const {
    if (channel_ < 0)
        return false;
    const auto& c = system_.channels_[static_cast<std::size_t>(channel_)];
    // A finished sound keeps its channel link until the channel is reused or the source stopped,
    // so the link alone does not prove that it sounds.
    return c.owner == this && !c.paused && system_.channelBusy(channel_);
}

bool AudioSource::isPaused() const {
    if (channel_ < 0)
        return false;
    const auto& c = system_.channels_[static_cast<std::size_t>(channel_)];
    return c.owner == this && c.paused && system_.channelBusy(channel_);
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
    // A fading channel stays busy until its fade ends, so new sounds prefer other channels
    // meanwhile.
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
    // Callers emit after updating their state, so a subscriber that queries the system sees the
    // result of the change.
    events_.onNext(AudioEvent{kind, path, group, channel, volume, loops, fadeMs});
}

int AudioSystem::play(const AudioClip& clip, GroupId id, int loops) {
    const Group* g = group(id);
    if (!g)
        return -1;
    if (device_ && !clip.chunk())
        return -1;
    // No owner is recorded, so this sound follows the group volume alone. The clip is not retained
    // either; the caller has to hold it for as long as it should sound.
    const int channel = takeChannel(*g, nullptr);
    applyChannelVolume(channel);
    if (device_) {
        if (Mix_PlayChannel(channel, clip.chunk(), loops) < 0)
            return -1;
        if (held_)
            Mix_Pause(channel);
    } else {
        Channel& c = channels_[static_cast<std::size_t>(channel)];
        // Repeats come on top of the first play: a 2-second clip with loops 2 lasts 6 seconds.
        setSilent(c, true, loops < 0 ? std::numeric_limits<double>::infinity() : clip.duration() * (loops + 1));
    }
    emit(AudioEventKind::Sound, clip.path(), id, channel, g->volume, loops, 0);
    return channel;
}

void AudioSystem::playMusic(const std::string& path, int loops, int fadeInMs) {
    const std::string file = resolve(options_.baseDir, path);
    // Checked before anything is halted, so a missing or foreign file throws and leaves the
    // current track playing.
    checkSoundFile(file);
    // No repeats (0) become 1 play, and 2 repeats become 3.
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
        else if (held_)
            Mix_PauseMusic();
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
        // Paused music would not progress through a fade, so it is halted at once; this includes
        // music paused by a hold.
        if (fadeOutMs > 0 && Mix_PlayingMusic() && !Mix_PausedMusic())
            Mix_FadeOutMusic(fadeOutMs);
        else
            Mix_HaltMusic();
    }
    musicPlaying_ = false;
    musicPaused_ = false;
    // Moved into a local because the event only views the path, while currentMusic() must already
    // be empty when subscribers run.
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
    // While the mix is held only the flag changes, and the track goes on when the hold is
    // released.
    if (device_ && !held_)
        Mix_ResumeMusic();
    musicPaused_ = false;
    emit(AudioEventKind::MusicResume, musicPath_, -1, -1, musicVolume_, 0, 0);
}

bool AudioSystem::isMusicPlaying() const {
    // The mixer still counts paused music as playing, so this stays true during a pause, but turns
    // false once the track has run out.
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
