/*
 * Turns a sound key into a play on one category's pool: the table supplies the properties, the
 * key's route picks the pool, and LoadClip is handed to the pools as their loader. All pools share
 * the device, tweens, usage records and frame event through _playback, so that record is filled
 * before the first pool is made. Update has to run every frame, because pool preparation, fades
 * and unloading advance there. PlaySound itself does not look at the preparation stage.
 */
#include "game/audio/sounds_manager.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace game {
namespace {
/// The mixer's level before the sound service applies the volumes.
constexpr float kSilence = -80.0f;
} // namespace

// _memory is built while _audio is still null. That works because the callback reads _audio only
// when it runs, which is during Update. It repeats unloadClip for the path until the call returns
// false.
SoundsManager::SoundsManager(SoundsManagerSettings settings, std::shared_ptr<const SoundsManagerContainer> container)
    : _clipsDir(std::move(settings.clipsDir)), _memory([this](const SoundsMemoryManagment::Asset& asset) {
          while (_audio->unloadClip(asset->path())) {
          }
      }) {
    _audio = std::make_unique<engine::audio::AudioSystem>(
        _cache, engine::audio::AudioOptions{settings.backend, _clipsDir.string(), 44100, 1024});
    _audioMixer = std::make_unique<engine::audio::AudioMixer>(*_audio);
    _playback.audio = _audio.get();
    _playback.tweens = &_tweens;
    _playback.memory = &_memory;
    _playback.onUpdate = _onUpdate.asObservable();
    _playback.load = [this](const std::string& key) { return LoadClip(key); };
    // Names and pools are appended in step, so index i means the same category in _soundCategories
    // and _controllers, which AdvancePreparation relies on. The map does not own its pools, and
    // for a name listed twice it keeps the first one.
    for (const SoundCategoryDefinition& category : settings.soundCategories) {
        const engine::audio::GroupId group = _audio->addGroup(category.name, category.channels);
        _soundCategories.push_back(category.name);
        _controllers.push_back(std::make_unique<SoundClipsController>(_playback, group));
        _soundClipsControllers.emplace(category.name, _controllers.back().get());
    }
    for (SoundMixerParameter& parameter : settings.mixerParameters) {
        std::vector<engine::audio::GroupId> groups;
        // Groups are looked up by name, so the loop above must have added them already. A category
        // without a group is left out and the parameter drives the remaining ones.
        for (const std::string& category : parameter.categories)
            if (const auto group = _audio->findGroup(category); group >= 0)
                groups.push_back(group);
        _audioMixer->exposeParameter(parameter.name, std::move(groups));
        _audioMixer->setFloat(parameter.name, kSilence);
    }
    _container = std::move(container);
    // AdvancePreparation uses _container without a null check. The Failed stage keeps it from
    // getting that far, so without a table OnInitialized is never raised.
    if (!_container) {
        spdlog::error("Not founded SoundsManagerContainer");
        _stage = Stage::Failed;
    }
}

SoundsManager::~SoundsManager() {
    // Clips and their descriptors go before the device.
    _controllers.clear();
    _soundClipsControllers.clear();
}

SoundClipsController* SoundsManager::Controller(std::string_view category) const {
    const auto it = _soundClipsControllers.find(category);
    return it == _soundClipsControllers.end() ? nullptr : it->second;
}

std::shared_ptr<const engine::audio::AudioClip> SoundsManager::LoadClip(const std::string& key) {
    // Which of the two files a key names is looked up on disk once: the sound folder does not change in a run.
    auto known = _clipFiles.find(key);
    if (known == _clipFiles.end()) {
        std::string file = key + ".wav";
        if (!std::filesystem::exists(_clipsDir / file))
            file = key + ".ogg";
        // The .ogg name is stored without checking that the file exists, so a key with neither
        // file is left to loadClip.
        known = _clipFiles.emplace(key, std::move(file)).first;
    }
    const std::string& file = known->second;
    try {
        return _audio->loadClip(file);
    } catch (const engine::core::ResourceError& e) {
        // A failed load is tried again at the next play, but insert succeeds only the first time,
        // so each key is warned about once.
        if (_reportedKeys.insert(key).second)
            spdlog::warn("[SoundsManager] The sound \"{}\" cannot be played: {}", key, e.what());
        return nullptr;
    }
}

std::shared_ptr<ISoundDescriptor> SoundsManager::PlaySound(const std::string& key) {
    if (!_container)
        return nullptr;
    const auto properties = _container->PropertiesForSound(key);
    if (!properties)
        return nullptr;
    return PlaySound(key, *properties);
}

// The table is not consulted here, so a key it silences still plays through this overload. The
// route check must come before the pool lookup: "a/b/c" also carries a category, "a", and would
// otherwise land in that pool.
std::shared_ptr<ISoundDescriptor> SoundsManager::PlaySound(const std::string& key, const SoundProperties& properties) {
    const SoundKeyRoute route = RouteSoundKey(key);
    if (!route.routable())
        return nullptr;
    SoundClipsController* controller = Controller(route.category);
    if (!controller)
        return nullptr;
    return controller->PlaySound(key, properties);
}

std::shared_ptr<ISoundDescriptor> SoundsManager::PlaySound(std::shared_ptr<const engine::audio::AudioClip> clip,
                                                           std::string_view category,
                                                           const SoundProperties& properties) {
    SoundClipsController* controller = Controller(category);
    if (!controller)
        return nullptr;
    return controller->PlaySound(std::move(clip), properties);
}

int SoundsManager::PlayedSoundsCount(std::string_view category) const {
    const SoundClipsController* controller = Controller(category);
    return controller ? controller->PlayingSoundsCount() : 0;
}

// A pool whose step returns false ends the loop for this frame and is stepped again in the next.
// One that finishes lets the following pool start within the same call. With no categories at all,
// the first call goes straight through to Prepared.
void SoundsManager::AdvancePreparation() {
    if (_stage == Stage::StartingPools) {
        _stage = Stage::PreparingPools;
        _preparing = 0;
        if (!_controllers.empty()) {
            const CategorySettings* settings = _container->FindCategorySettings(_soundCategories[0]);
            _controllers[0]->PreparePool(settings ? settings->InitialPoolSize() : DefaultInitialCategoryPoolSize,
                                         settings ? settings->MaxPoolSize() : DefaultMaxCategoryPoolSize);
        }
    }
    if (_stage != Stage::PreparingPools)
        return;
    // Each pool is prepared to its end before the next one starts.
    while (_preparing < _controllers.size() && _controllers[_preparing]->StepPreparePool()) {
        // Leaving here after the last pool keeps the lines below from indexing past the end of
        // _soundCategories.
        if (++_preparing == _controllers.size())
            break;
        const CategorySettings* settings = _container->FindCategorySettings(_soundCategories[_preparing]);
        _controllers[_preparing]->PreparePool(settings ? settings->InitialPoolSize() : DefaultInitialCategoryPoolSize,
                                              settings ? settings->MaxPoolSize() : DefaultMaxCategoryPoolSize);
    }
    if (_preparing < _controllers.size())
        return;
    // The stage changes before the event, so a handler that asks IsPrepared already gets true.
    _stage = Stage::Prepared;
    _onInitialized.onNext({});
}

// Unloading follows gameTime, so no file becomes due while that time stands still. OnUpdate comes
// last, after the tweens and pools have moved on, so its subscribers act on this frame's state.
void SoundsManager::Update(double scaledDelta, double unscaledDelta, double gameTime) {
    _audio->update(unscaledDelta);
    _tweens.tick(scaledDelta, unscaledDelta);
    AdvancePreparation();
    for (const auto& controller : _controllers)
        controller->Update();
    _memory.Update(gameTime);
    _onUpdate.onNext(static_cast<float>(scaledDelta));
}

} // namespace game
