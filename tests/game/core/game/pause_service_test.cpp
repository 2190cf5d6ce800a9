// The pause holds while any trigger holds it; each trigger counts once, however often it paused.
#include "game/core/configuration/level_configuration.h"
#include "game/core/game/pause_service.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

// Plays pause and resume steps against a PauseService and a real set of ECS contexts. After each
// step the level entity's pause flag and the service's own IsPaused must both match the expected
// state. Triggers have no content and are told apart by their address alone. The context handler
// is put into the lazy handle before the service is built, and the last test leaves out the level
// entity to show that the service still remembers its triggers.
struct Trigger final : IPauseTrigger {};

TEST(PauseService, HoldsWhileAnyTriggerHoldsItAndCountsEachTriggerOnce) {
    struct Step {
        bool pause; // else resume
        const Trigger* trigger;
        bool pausedAfter;
    };
    // The steps below store pointers to these objects, so they are declared before the table and
    // outlive it.
    const Trigger a, b, stranger;
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"two triggers: the pause lasts until the second resumes",
         {{true, &a, true}, {true, &b, true}, {false, &a, true}, {false, &b, false}}},
        {"the same trigger paused twice is cleared by one resume",
         {{true, &a, true}, {true, &a, true}, {false, &a, false}}},
        {"resuming a trigger that never paused changes nothing", {{true, &a, true}, {false, &stranger, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New contexts and a new service for each case, so no trigger or pause flag carries over
        // from the case before.
        Contexts contexts;
        auto lazy = std::make_shared<LazyResolve<IEcsContextHandler>>();
        lazy->WithInstance(std::make_shared<EcsContextHandler>(contexts));
        GameEntity* level = contexts.game->createEntity();
        level->AddLevelConfiguration(std::make_shared<LevelConfiguration>());
        PauseService service(lazy);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (step.pause)
                service.PauseGame(step.trigger);
            else
                service.ResumeGame(step.trigger);
            EXPECT_EQ(level->isPause(), step.pausedAfter) << "after step " << i;
            EXPECT_EQ(service.IsPaused(), step.pausedAfter) << "after step " << i;
        }
    }
}

TEST(PauseService, WithoutALevelOnlyTheTriggersAreKept) {
    Contexts contexts;
    auto lazy = std::make_shared<LazyResolve<IEcsContextHandler>>();
    lazy->WithInstance(std::make_shared<EcsContextHandler>(contexts));
    PauseService service(lazy);
    // No level entity exists here, so there is no flag to set; IsPaused has to answer from the
    // held triggers alone.
    const Trigger popup;
    EXPECT_NO_THROW(service.PauseGame(&popup));
    EXPECT_TRUE(service.IsPaused());
    EXPECT_NO_THROW(service.ResumeGame(&popup));
    EXPECT_FALSE(service.IsPaused());
}

} // namespace
} // namespace game
