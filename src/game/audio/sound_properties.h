#pragma once
// How one sound plays: output group, loop, volume, pan and whether its clip stays loaded. Copied for every play.
#include <string>

namespace game {

struct SoundProperties {
    bool customMixer = false;
    /// Output group (a category's group) used when customMixer is set.
    std::string mixerGroup;
    bool loop = false;
    int priority = 128;
    /// The clip's full volume, 0..1.
    float volume = 1.0f;
    float pitch = 1.0f;
    float stereoPan = 0.0f;
    float spatialBlend = 0.0f;
    float reverbZoneMix = 1.0f;
    /// Keep the loaded clip for later plays instead of unloading it once unused.
    bool keepInMemory = false;

    [[nodiscard]] bool IsCustomMixer() const { return customMixer; }
    /// The output group, empty (the category's own) unless customMixer is set.
    [[nodiscard]] const std::string& MixerGroup() const;
    [[nodiscard]] bool Loop() const { return loop; }
    [[nodiscard]] int Priority() const { return priority; }
    [[nodiscard]] float Volume() const { return volume; }
    [[nodiscard]] float Pitch() const { return pitch; }
    [[nodiscard]] float StereoPan() const { return stereoPan; }
    [[nodiscard]] float SpatialBlend() const { return spatialBlend; }
    [[nodiscard]] float ReverbZoneMix() const { return reverbZoneMix; }
    [[nodiscard]] bool KeepInMemory() const { return keepInMemory; }

    /// Chainable setters that clamp to the playable range.
    SoundProperties& SetLoop(bool value);
    SoundProperties& SetVolume(float value);      ///< 0..1
    SoundProperties& SetPriority(int value);      ///< 0..256
    SoundProperties& SetPitch(float value);       ///< -3..3
    SoundProperties& SetStereoPan(float value);   ///< -1..1
    SoundProperties& SetSpatialBlend(int value);  ///< 0..1
    SoundProperties& SetReverbZoneMix(int value); ///< 0..1.1
};

/// A named set of properties in the sound table. A silent provider is one whose entry could not be read: the
/// sounds it would serve play nothing.
struct SoundPropertyProvider {
    SoundProperties properties;
    bool silent = false;

    /// A fresh copy.
    [[nodiscard]] SoundProperties Properties() const { return properties; }
};

} // namespace game
