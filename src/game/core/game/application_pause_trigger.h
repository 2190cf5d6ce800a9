#pragma once
// The application's own pause as a pause trigger of the level: while the platform reports the application paused
// (on the desktop: the window lost its focus or was minimised) the level holds as under a popup, and it goes on
// when the application resumes.
#include "engine/core/application.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "game/core/game/pause_service.h"

#include <memory>

namespace game {

class ApplicationPauseTrigger final : public IPauseTrigger,
                                      public engine::di::IInitializable,
                                      public engine::di::IDisposable {
public:
    ApplicationPauseTrigger(const engine::core::Application& application, std::shared_ptr<PauseService> pauseService);

    /// Follows the application's pause events; an application already paused holds the level at once.
    void initialize() override;
    /// Stops following (the scene and its pause set end with it).
    void dispose() override;

private:
    void apply(bool paused);

    const engine::core::Application& m_application;
    std::shared_ptr<PauseService> m_pauseService;
    engine::rx::CompositeDisposable m_subscriptions;
};

} // namespace game
