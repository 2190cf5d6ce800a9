/*
 * Builds an animal's view and derives what to draw from its animator. The animator's triggers and
 * booleans give a state, and that state selects a clip, with the visual's sprite as fallback. No
 * state is stored here, so the result follows the animator at each call.
 */
#include "game/core/elements/pet_element_view.h"

#include "game/core/elements/character_view_controller.h"
#include "game/core/elements/element_visual.h"

#include <utility>

namespace game {
namespace {

// Out-of-range values, including negative ones that wrap to huge sizes, share slot 0 instead of
// indexing past the array.
std::size_t slotOf(PetState state) {
    const auto i = static_cast<std::size_t>(state);
    return i < kPetStateCount ? i : 0;
}

} // namespace

PetElementView::PetElementView(std::string name, engine::tasks::Scheduler* scheduler, std::string sprite,
                               engine::Vector2 spriteSize)
    : BaseElementView(std::move(name), scheduler) {
    SetVisual(&emplaceChild<ElementVisual>(std::move(sprite), spriteSize));
    m_characterViewController = &emplaceChild<game::CharacterViewController>();
}

PetState PetElementView::DisplayedState() const {
    using C = game::CharacterViewController;
    const Animator& a = m_characterViewController->animator();
    const std::uint64_t reset = a.TriggerStamp(C::AnimationKeyReset);
    struct Candidate {
        const char* key;
        PetState state;
    };
    constexpr Candidate triggers[] = {
        {C::AnimationKeyangry, PetState::Angry},
        {C::AnimationKeyShock, PetState::Shock},
        {C::AnimationKeyDisappear, PetState::Disappear},
    };
    // Starting from the reset stamp filters and ranks in one comparison: with reset 5, angry 3 and
    // shock 7, only shock counts.
    std::uint64_t newest = reset;
    PetState fired = PetState::Idle;
    bool anyFired = false;
    for (const auto& t : triggers) {
        const std::uint64_t stamp = a.TriggerStamp(t.key);
        if (stamp > newest) {
            newest = stamp;
            fired = t.state;
            anyFired = true;
        }
    }
    if (anyFired)
        return fired;
    // Flight outranks water and movement, so those flags are ignored while it is set.
    if (a.GetBool(C::AnimationKeyInFlight))
        return PetState::InFlight;
    const bool move = a.GetBool(C::AnimationKeyMove);
    if (a.GetBool(C::AnimationKeyinWater))
        return move ? PetState::InWaterMove : PetState::InWaterIdle;
    return move ? PetState::Move : PetState::Idle;
}

const std::string& PetElementView::ClipFor(PetState state) const {
    const std::string& clip = m_clips[slotOf(state)];
    if (!clip.empty())
        return clip;
    // m_noClip gives the returned reference something lasting to refer to when there is no visual.
    return Visual() ? Visual()->sprite : m_noClip;
}

void PetElementView::SetClip(PetState state, std::string clip) { m_clips[slotOf(state)] = std::move(clip); }

} // namespace game
