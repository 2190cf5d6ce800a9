#pragma once
// AudioMixer: named volume parameters in decibels, each driving the volume of one or more channel groups of an
// AudioSystem, so a settings screen can turn "all effects" or "the music" down by one name.
#include "engine/audio/audio_system.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

/// Exposed parameters over groups. 0 dB is a group's full volume and every 20 dB less divides it by ten; groups
/// cannot amplify, so values above 0 dB play at full volume. Must not outlive its AudioSystem.
class AudioMixer {
public:
    explicit AudioMixer(AudioSystem& system) : system_(system) {}

    /// Adds (or redefines) parameter `name` over `groups`. It reads 0 dB until set; the groups are not touched.
    void exposeParameter(std::string name, std::vector<GroupId> groups);
    /// Stores `decibels` and sets the volume of the parameter's groups; false (nothing changes) for an unknown name.
    bool setFloat(std::string_view name, float decibels);
    /// The parameter's value; nothing for an unknown name.
    [[nodiscard]] std::optional<float> getFloat(std::string_view name) const;

    /// 10^(dB/20), limited to 0..1 (NaN is silence).
    [[nodiscard]] static float decibelsToVolume(float decibels);

private:
    struct Parameter {
        std::string name;
        std::vector<GroupId> groups;
        float decibels = 0.0f;
    };
    [[nodiscard]] Parameter* find(std::string_view name);
    [[nodiscard]] const Parameter* find(std::string_view name) const;

    AudioSystem& system_;
    std::vector<Parameter> parameters_;
};

} // namespace engine::audio
