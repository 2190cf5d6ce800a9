#pragma once
// A particle effect as the game drives it: started and stopped. The renderer emits particles while it plays.
#include <cstdint>
#include <string>

namespace game {

/// Play state of one particle effect.
class ParticleEffect {
public:
    explicit ParticleEffect(std::string effect = {}) : m_effect(std::move(effect)) {}

    /// Starts emitting (again); each call counts as one start.
    void Play() {
        m_playing = true;
        ++m_playCount;
    }
    /// Stops emitting; particles already out fade on their own.
    void Stop() { m_playing = false; }

    [[nodiscard]] bool IsPlaying() const { return m_playing; }
    /// How many times Play() was called.
    [[nodiscard]] std::uint32_t PlayCount() const { return m_playCount; }
    /// Name of the effect the renderer draws.
    [[nodiscard]] const std::string& Effect() const { return m_effect; }

private:
    std::string m_effect;
    bool m_playing = false;
    std::uint32_t m_playCount = 0;
};

} // namespace game
