#pragma once
// An effect object of a view (the boat's fight cloud, the positive sparkle of the boat and its slots).
#include "engine/core/node.h"
#include "game/core/elements/particle_effect.h"

#include <string>

namespace game {

/// A node that carries one particle effect; the effect shows only while the node is active and it plays.
class VfxViewController final : public engine::core::Node {
public:
    explicit VfxViewController(std::string name = "Vfx", std::string effect = {})
        : Node(std::move(name)), m_particleSystem(std::move(effect)) {}

    [[nodiscard]] ParticleEffect& ParticleSystem() { return m_particleSystem; }
    [[nodiscard]] const ParticleEffect& ParticleSystem() const { return m_particleSystem; }

    /// Plays the effect and returns; it stops nothing despite the name.
    void PlayAndStopVFX() { m_particleSystem.Play(); }

private:
    ParticleEffect m_particleSystem;
};

} // namespace game
