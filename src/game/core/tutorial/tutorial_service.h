#pragma once
// Which tutorials a level still offers, and the saved completion of a tutorial whose own check passes.
#include "game/core/tutorial/tutorial_container.h"
#include "game/core/util/lazy_resolve.h"

#include <memory>

namespace game {

class GameStatService;
class IEcsContextHandler;
struct LevelConfiguration;

/// One instance for the whole run. Reaches the current scene's entities through the context handle.
class TutorialService {
public:
    /// All three must be non-null (std::invalid_argument otherwise).
    TutorialService(std::shared_ptr<const TutorialContainer> tutorialContainer,
                    std::shared_ptr<GameStatService> gameStatService,
                    std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler);

    /// The container's tutorials for the level's number that are not saved as completed, in container order.
    [[nodiscard]] TutorialContainer::TutorialList GetLevelTutorials(const LevelConfiguration& levelConfiguration) const;
    /// Asks the tutorial's CheckReadyForComplete with the current context handler; when it passes, saves the
    /// tutorial as completed under its name. Returns the answer. (Undoing its set-up is the caller's business.)
    bool TryCompleteTutorial(const TutorialData& tutorialData);

private:
    std::shared_ptr<const TutorialContainer> _tutorialContainer;
    std::shared_ptr<GameStatService> _gameStatService;
    std::shared_ptr<LazyResolve<IEcsContextHandler>> _contextHandler;
};

} // namespace game
