// End-to-end: the health readout's countdown to the next regenerated point shows the real time left from the
// first frame the boat is below its maximum, and follows the clock from there.
#include "autopilot.h"
#include "manual_clock.h"
#include "saved_run.h"

#include "engine/ui/widgets.h"
#include "game/core/configuration/boat_configuration.h"
#include "game/core/ui/game_ui_controller.h"
#include "game/ui/health_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using namespace game;
using namespace std::chrono_literals;

TEST(HealthCountdown, ShowsTheTimeLeftFromTheFirstFrameAfterDamage) {
    game_test::SavedRun run("countdown_after_damage");
    auto clock = std::make_shared<game::testing::ManualClock>(); // stands still unless moved
    HostOptions options = run.options(6);
    options.clock = clock;
    GameHost host(options);
    // The careless player: the animals the rule does not ask for cost health.
    host.setInputScript([&host](long long) {
        return game_test::steerToNearest(host, [](ElementType, bool wanted) { return !wanted; });
    });
    host.start();
    const int maxHealth = host.projectContainer().resolve<BoatConfiguration>()->maxHealth;
    auto health = [&] {
        ElementEntity* boat = host.contexts().element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
        return boat && boat->hasHealth() ? boat->health().Value : maxHealth;
    };
    ASSERT_TRUE(host.runUntil([&] { return host.gameUI() != nullptr; }, 10));
    const engine::ui::Text& countdown = host.gameUI()->Health().TimerText();
    ASSERT_TRUE(game_test::playUntil(host, 60 * 120, [&] {
        if (health() >= maxHealth) {
            EXPECT_EQ(countdown.text(), HealthController::kFullText);
        }
        return health() < maxHealth;
    })) << "the boat took damage";
    EXPECT_EQ(countdown.text(), "10:00") << "the frame the boat lost health";
    host.runFrames(90);
    EXPECT_EQ(countdown.text(), "10:00") << "the clock stood still";
    clock->now += 4min + 7s;
    host.runFrames(61); // the next tick of the countdown
    EXPECT_EQ(countdown.text(), "05:53");
    host.shutdown();
}

} // namespace
