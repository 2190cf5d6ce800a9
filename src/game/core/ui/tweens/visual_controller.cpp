#include "game/core/ui/tweens/visual_controller.h"

#include <stdexcept>

namespace game {

namespace {
// Longer than any delay a settings record may hold: one step of this jumps every tween to its end.
constexpr float kPastEveryDelay = 1.0e6f;
} // namespace

VisualController::VisualController(engine::tween::TweenManager& tweens, bool useUnscaledDeltaTime)
    : m_tweens(tweens), useUnscaledDeltaTime(useUnscaledDeltaTime) {}

VisualController::~VisualController() {
    m_step.kill();
}

VisualController& VisualController::AddController(std::unique_ptr<VisualController> controller) {
    if (!controller)
        throw std::invalid_argument("VisualController: null child controller");
    controllers.push_back(std::move(controller));
    return *controllers.back();
}

engine::tasks::Task<> VisualController::PlayState(const std::string& state, bool isImmediately) {
    // The new state is in place before the replaced play ends: whoever waited for that one resumes right here
    // and must see what replaced it (a menu hidden "once hidden" stays up when it is shown meanwhile).
    m_state = state;
    EndPlay();
    actualItem.emplace();
    shouldUpdate = true;
    ApplyState(state);
    AffectImmediately(isImmediately);
    PrepareEmulate(0.0f);
    engine::tasks::Task<> played = actualItem->task();
    m_step =
        m_tweens.step([this](float dt) { return Step(dt); })
            .setTimeKind(useUnscaledDeltaTime ? engine::tween::TimeKind::Unscaled : engine::tween::TimeKind::Scaled)
            .setId(this);
    return played;
}

void VisualController::JumpToState(const std::string& state) {
    m_state = state;
    EndPlay();
    ApplyState(state);
    AffectImmediately(true);
    PrepareEmulate(0.0f);
    Emulate(kPastEveryDelay);
}

void VisualController::EndPlay() {
    shouldUpdate = false;
    m_step.kill();
    if (!actualItem)
        return;
    engine::tasks::TaskCompletionSource<> played = std::move(*actualItem);
    actualItem.reset();
    played.trySetResult();
}

bool VisualController::Step(float deltaTime) {
    if (!shouldUpdate)
        return true;
    const bool finished = Emulate(deltaTime);
    shouldUpdate = !finished;
    if (finished) {
        // Whoever waits for the state may play the next one from here; nothing of this object is touched after.
        engine::tasks::TaskCompletionSource<> played = std::move(*actualItem);
        actualItem.reset();
        played.trySetResult();
    }
    return finished;
}

void VisualController::ApplyState(const std::string& state) {
    itemsToUpdate.clear();
    for (const auto& controller : controllers)
        itemsToUpdate.push_back(controller.get());
    for (const auto& tweener : tweeners)
        itemsToUpdate.push_back(tweener.get());
    for (IUIShowable* item : itemsToUpdate)
        item->ApplyState(state);
}

void VisualController::PrepareEmulate(float fromTime) {
    for (IUIShowable* item : itemsToUpdate)
        item->PrepareEmulate(fromTime);
}

void VisualController::AffectImmediately(bool isImmediately) {
    for (IUIShowable* item : itemsToUpdate)
        item->AffectImmediately(isImmediately);
}

bool VisualController::Emulate(float time) {
    bool finished = true;
    for (IUIShowable* item : itemsToUpdate)
        finished = item->Emulate(time) && finished;
    return finished;
}

} // namespace game
