/*
 * Keeps a list of named decibel values and passes each change on to the audio system as a linear
 * volume for every group under that name. Names are found by linear search and stay unique,
 * because exposing a known name updates its entry.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::audio {

float AudioMixer::decibelsToVolume(float decibels) {
    // Tested first because std::clamp would let NaN through.
    if (std::isnan(decibels))
        return 0.0f;
    return std::clamp(std::pow(10.0f, decibels / 20.0f), 0.0f, 1.0f);
}

AudioMixer::Parameter* AudioMixer::find(std::string_view name) {
    const auto it =
        std::find_if(parameters_.begin(), parameters_.end(), [&](const Parameter& p) { return p.name == name; });
    return it == parameters_.end() ? nullptr : &*it;
}

const AudioMixer::Parameter* AudioMixer::find(std::string_view name) const {
    return const_cast<AudioMixer*>(this)->find(name);
}

void AudioMixer::exposeParameter(std::string name, std::vector<GroupId> groups) {
    if (Parameter* existing = find(name)) {
        // Only the groups change; the stored decibels survive a redefinition.
        existing->groups = std::move(groups);
        return;
    }
    parameters_.push_back(Parameter{std::move(name), std::move(groups), 0.0f});
}

bool AudioMixer::setFloat(std::string_view name, float decibels) {
    Parameter* p = find(name);
    if (!p)
        return false;
    // Stored unclamped: after setting 6 dB, getFloat() returns 6 although the groups play at 1.
    p->decibels = decibels;
    const float volume = decibelsToVolume(decibels);
    for (const GroupId g : p->groups)
        system_.setGroupVolume(g, volume);
    return true;
}

std::optional<float> AudioMixer::getFloat(std::string_view name) const {
    const Parameter* p = find(name);
    if (!p)
        return std::nullopt;
    return p->decibels;
}

} // namespace engine::audio
