#pragma once
// The animated animal inside a pet view: its animator and the names of the animator's parameters.
#include "engine/core/node.h"
#include "game/core/elements/animator.h"

namespace game {

/// Holds a pet's animator. Each Anim* method sets one parameter and does nothing else.
class CharacterViewController final : public engine::core::Node {
public:
    static constexpr const char* AnimationKeyMove = "move";
    static constexpr const char* AnimationKeyinWater = "inWater";
    static constexpr const char* AnimationKeyangry = "angry";
    static constexpr const char* AnimationKeyShock = "shock";
    static constexpr const char* AnimationKeyReset = "reset";
    /// Spelled as the animator defines it.
    static constexpr const char* AnimationKeyDisappear = "disapear";
    /// Set by the pet animation system; the controller has no method for it.
    static constexpr const char* AnimationKeyInFlight = "inFlight";

    CharacterViewController() : Node("Character") {}

    [[nodiscard]] game::Animator& animator() { return m_animator; }
    [[nodiscard]] const game::Animator& animator() const { return m_animator; }

    void AnimWaterMovement(bool enable) { m_animator.SetBool(AnimationKeyMove, enable); }
    void AnimInWater(bool enable) { m_animator.SetBool(AnimationKeyinWater, enable); }
    void AnimAngry(bool enable) { m_animator.SetBool(AnimationKeyangry, enable); }
    void AnimShock() { m_animator.SetTrigger(AnimationKeyShock); }
    void AnimReset() { m_animator.SetTrigger(AnimationKeyReset); }
    void AnimDisappear() { m_animator.SetTrigger(AnimationKeyDisappear); }

private:
    game::Animator m_animator;
};

} // namespace game
