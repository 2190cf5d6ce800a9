#pragma once
// The view of an animal: a visual part plus an animated character whose animator parameters the pet systems set.
#include "game/components/enums.h"
#include "game/core/elements/base_element_view.h"

#include <array>
#include <cstddef>
#include <string>

namespace game {

class CharacterViewController;

/// Number of PetState members (Idle .. InFlight).
inline constexpr std::size_t kPetStateCount = 9;

/// An animal on the water. The animation state it shows is read back from its animator (DisplayedState), and
/// each state may name its own clip for the renderer.
class PetElementView : public BaseElementView {
public:
    /// Builds the view with a visual part (sprite, size) and a character controller as children.
    PetElementView(std::string name, engine::tasks::Scheduler* scheduler, std::string sprite = {},
                   engine::Vector2 spriteSize = {1.0f, 1.0f});

    /// The animated character (never null for views built this way).
    [[nodiscard]] game::CharacterViewController* CharacterViewController() const { return m_characterViewController; }

    /// The state the animator shows now: the newest of the triggers "angry", "shock", "disapear" fired since the
    /// last "reset", else what the booleans "inFlight", "inWater" and "move" say.
    [[nodiscard]] PetState DisplayedState() const;
    /// The clip to draw for `state`: its own clip when one is set, else the visual's sprite.
    [[nodiscard]] const std::string& ClipFor(PetState state) const;
    /// ClipFor(DisplayedState()).
    [[nodiscard]] const std::string& CurrentClip() const { return ClipFor(DisplayedState()); }
    /// Sets the clip drawn in `state` (empty: the visual's sprite).
    void SetClip(PetState state, std::string clip);

private:
    game::CharacterViewController* m_characterViewController = nullptr;
    std::array<std::string, kPetStateCount> m_clips{};
    std::string m_noClip;
};

} // namespace game
