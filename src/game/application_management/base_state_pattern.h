#pragma once
// Base of the application patterns: one asynchronous step of the flow that reports itself complete once.
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "game/application_management/i_application_state_pattern.h"

#include <any>
#include <memory>
#include <string>

namespace game {

class ISceneService;

/// Patterns are owned through shared pointers (ApplicationPatternFactory makes them so): a running AsyncUse
/// keeps its pattern alive.
class BaseStatePattern : public IApplicationStatePattern,
                         public engine::di::IDisposable,
                         public std::enable_shared_from_this<BaseStatePattern> {
public:
    explicit BaseStatePattern(std::shared_ptr<engine::tasks::Scheduler> scheduler);
    ~BaseStatePattern() override;
    BaseStatePattern(const BaseStatePattern&) = delete;
    BaseStatePattern& operator=(const BaseStatePattern&) = delete;

    /// Disposes the pattern's subscriptions.
    void dispose() override;
    /// Nothing; called once by the factory right after construction.
    void initialize() override {}
    /// Marks the pattern complete, then publishes it on OnStatePatternComplete.
    virtual void Complete();
    /// Ignores the payload and waits, checking once per frame, until the pattern is complete; a cancellation
    /// ends the wait quietly.
    virtual engine::tasks::Task<void> AsyncUse(std::any payload);

    [[nodiscard]] engine::rx::Observable<std::shared_ptr<BaseStatePattern>> OnStatePatternComplete() const {
        return StatePatternCompleteSubj.asObservable();
    }
    [[nodiscard]] bool IsComplete() const { return _isComplete; }

protected:
    [[nodiscard]] engine::tasks::Scheduler& Scheduler() const { return *m_scheduler; }
    /// Waits, once per frame, until `sceneName` is published by the scene service. Ends with
    /// OperationCanceledException when `load` was cancelled by a newer load, and with an ApplicationError when
    /// `load` ended without the scene (a failed load, already logged by the scene service).
    engine::tasks::Task<void> WaitForScene(ISceneService& sceneService, engine::tasks::Task<void> load,
                                           std::string sceneName);

    engine::rx::Subject<std::shared_ptr<BaseStatePattern>> StatePatternCompleteSubj;
    engine::rx::CompositeDisposable CompositeDisposable;

private:
    static engine::tasks::Task<void> waitForCompletion(std::shared_ptr<BaseStatePattern> self);

    std::shared_ptr<engine::tasks::Scheduler> m_scheduler;
    engine::tasks::CancellationTokenSource _cancellationTokenSource;
    bool _isComplete = false;
};

} // namespace game
