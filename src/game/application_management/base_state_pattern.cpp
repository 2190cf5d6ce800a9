/*
 * Gives application patterns their completion flag and the waits they share. Complete() sets the
 * flag, and the default AsyncUse polls it through the scheduler, so completion may come before or
 * after the wait begins. WaitForScene holds a derived pattern until its scene is announced or the
 * load ends.
 */
#include "game/application_management/base_state_pattern.h"

#include "game/application_management/application_error.h"
#include "game/core/util/observable_extensions.h"
#include "game/scene_management/i_scene_service.h"

#include <stdexcept>

namespace game {

// Awaitables in these coroutines are named locals: g++ 12 mishandles temporaries inside a co_await expression.

BaseStatePattern::BaseStatePattern(std::shared_ptr<engine::tasks::Scheduler> scheduler)
    : m_scheduler(std::move(scheduler)) {
    if (!m_scheduler)
        throw std::invalid_argument("an application pattern needs the scheduler");
}

BaseStatePattern::~BaseStatePattern() = default;

void BaseStatePattern::dispose() {
    CompositeDisposable.dispose();
}

void BaseStatePattern::Complete() {
    // Set before publishing, so a subscriber already finds IsComplete() true.
    _isComplete = true;
    StatePatternCompleteSubj.onNext(shared_from_this());
}

engine::tasks::Task<void> BaseStatePattern::AsyncUse(std::any /*payload*/) {
    // The coroutine is static and takes the pointer by value, so its own frame owns the pattern
    // while suspended.
    return waitForCompletion(shared_from_this());
}

engine::tasks::Task<void> BaseStatePattern::waitForCompletion(std::shared_ptr<BaseStatePattern> self) {
    try {
        // A bare pointer is enough in the predicate, because self lives in this frame for as long
        // as the wait does.
        auto wait = self->m_scheduler->waitUntil([pattern = self.get()] { return pattern->_isComplete; },
                                                 self->_cancellationTokenSource.token());
        co_await wait;
    } catch (const engine::tasks::OperationCanceledException&) {
        // A cancelled wait ends quietly.
    }
}

engine::tasks::Task<void> BaseStatePattern::WaitForScene(ISceneService& sceneService, engine::tasks::Task<void> load,
                                                         std::string sceneName) {
    // Shared between the subscription's callback and the wait's predicate.
    auto loaded = std::make_shared<bool>(false);
    engine::rx::ScopedDisposable subscription = ObservableExtensions::SubscribeOnce<std::string>(
        sceneService.OnSceneLoaded().filter([sceneName](const std::string& name) { return name == sceneName; }),
        [loaded](const std::string&) { *loaded = true; });
    // The load is watched too, so that a load that ends without the scene does not leave this wait hanging.
    auto wait = m_scheduler->waitUntil([loaded, &load] { return *loaded || load.isDone(); });
    co_await wait;
    // Tested before the flag, so a cancelled load counts as cancelled even if the scene's name was
    // heard.
    if (load.isCanceled())
        throw engine::tasks::OperationCanceledException();
    if (!*loaded) {
        // Awaiting the faulted load passes its own error on; the ApplicationError below covers a
        // load that ended with neither an error nor the scene.
        if (load.isFaulted())
            co_await load;
        throw ApplicationError("Scene '" + sceneName + "' was not loaded");
    }
}

} // namespace game
