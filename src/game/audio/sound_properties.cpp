/*
 * Range limits for chained property changes, plus the lookup that hides the stored group while
 * customMixer is off.
 */
#include "game/audio/sound_properties.h"

#include <algorithm>

namespace game {

const std::string& SoundProperties::MixerGroup() const {
    // Static because a reference is returned, so the empty string must outlive the call.
    static const std::string none;
    return customMixer ? mixerGroup : none;
}

SoundProperties& SoundProperties::SetLoop(bool value) {
    loop = value;
    return *this;
}

SoundProperties& SoundProperties::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    return *this;
}

SoundProperties& SoundProperties::SetPriority(int value) {
    priority = std::clamp(value, 0, 256);
    return *this;
}

SoundProperties& SoundProperties::SetPitch(float value) {
    pitch = std::clamp(value, -3.0f, 3.0f);
    return *this;
}

SoundProperties& SoundProperties::SetStereoPan(float value) {
    stereoPan = std::clamp(value, -1.0f, 1.0f);
    return *this;
}

SoundProperties& SoundProperties::SetSpatialBlend(int value) {
    spatialBlend = std::clamp(static_cast<float>(value), 0.0f, 1.0f);
    return *this;
}

SoundProperties& SoundProperties::SetReverbZoneMix(int value) {
    // Whole-number input has three outcomes: 0 for 0 and below, 1 for 1, and 1.1 for 2 and above.
    reverbZoneMix = std::clamp(static_cast<float>(value), 0.0f, 1.1f);
    return *this;
}

} // namespace game
