/*
 * Drives an animator once per state, in PrepareEmulate, and leaves the motion to it, so Emulate
 * has nothing to advance.
 */
#include "game/core/ui/tweens/animator_ui_tween.h"

#include "game/core/ui/tweens/i_ui_animator.h"

#include <algorithm>
#include <stdexcept>

namespace game {

void AnimatorUITween::AddStrategy(std::string key, std::shared_ptr<const AnimatorUITweenSettings> settings) {
    if (!settings)
        throw std::invalid_argument("AnimatorUITween: the strategy for \"" + key + "\" has no settings");
    StrategyUITween::AddStrategy(std::move(key), std::move(settings));
}

void AnimatorUITween::PrepareEmulate(float fromTime) {
    const AnimatorUITweenStrategy* strategy = ActualStrategy();
    if (!strategy)
        return;
    // The dereference relies on AddStrategy having refused null settings.
    const AnimatorUITweenSettings& settings = *strategy->Settings();
    if (const auto state = settings.StateName())
        ani->Play(*state);
    if (const AnimatorUITweenSettings::Params* params = settings.AffectedParams()) {
        // Resets come before sets, so a trigger named in both lists ends up set.
        for (const std::string& trigger : params->resetTriggers)
            ani->ResetTrigger(trigger);
        for (const std::string& trigger : params->setTriggers)
            ani->SetTrigger(trigger);
        for (const auto& p : params->setBool)
            ani->SetBool(p.Title(), p.Value());
        for (const auto& p : params->setInt)
            ani->SetInteger(p.Title(), p.Value());
        for (const auto& p : params->setFloat)
            ani->SetFloat(p.Title(), p.Value());
    }
    // Catches up in small steps: 0.04 seconds becomes 0.015, 0.015 and about 0.01. For zero or a
    // negative time the loop is not entered and the animator is not advanced.
    while (fromTime > 0.0f) {
        const float step = std::min(fromTime, kPrepareStep);
        ani->Update(step);
        fromTime -= step;
    }
}

bool AnimatorUITween::Emulate(float /*deltaTime*/) {
    return true;
}

} // namespace game
