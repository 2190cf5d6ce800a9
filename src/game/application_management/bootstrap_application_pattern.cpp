/*
 * Runs the start-up step: applies the device settings, plays a FirstTimePlayingPattern through and
 * then marks itself complete. AsyncUse only hands a shared pointer to run, which does the work and
 * keeps the pattern alive while suspended.
 */
#include "game/application_management/bootstrap_application_pattern.h"

#include "game/application_management/first_time_playing_pattern.h"

namespace game {

namespace {
constexpr int kTargetFrameRate = 60;
}

BootstrapApplicationPattern::BootstrapApplicationPattern(
    std::shared_ptr<ApplicationPatternFactory> applicationPatternFactory,
    std::shared_ptr<GameStatService> gameStatService, std::shared_ptr<engine::tasks::Scheduler> scheduler,
    std::shared_ptr<engine::core::Application> application)
    : BaseStatePattern(std::move(scheduler)), _applicationPatternFactory(std::move(applicationPatternFactory)),
      _gameStatService(std::move(gameStatService)), m_application(std::move(application)) {}

engine::tasks::Task<void> BootstrapApplicationPattern::AsyncUse(std::any /*payload*/) {
    return run(std::static_pointer_cast<BootstrapApplicationPattern>(shared_from_this()));
}

engine::tasks::Task<void> BootstrapApplicationPattern::run(std::shared_ptr<BootstrapApplicationPattern> self) {
    self->m_application->setKeepScreenAwake(true);
    self->m_application->setTargetFrameRate(kTargetFrameRate);
    self->m_application->setVSyncCount(0);
    // Every start plays: there is no separate path for a player who has played before.
    auto firstTimePlaying = self->_applicationPatternFactory->CreatePattern<FirstTimePlayingPattern>();
    engine::tasks::Task<void> firstTime = firstTimePlaying->AsyncUse({});
    co_await firstTime;
    // Reached only when the child's task ends normally; an exception from it leaves run here and
    // reaches whoever awaits this pattern, with the flag still unset.
    self->Complete();
    // The qualified name matters: a plain AsyncUse would call this class's override and start
    // everything again. The flag is already set, so the base wait has nothing left to wait for.
    engine::tasks::Task<void> completion = self->BaseStatePattern::AsyncUse({});
    co_await completion;
}

} // namespace game
