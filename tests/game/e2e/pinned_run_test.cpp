// End-to-end: one seeded run of level 10 with the sweeping player's joystick, pinned to where it ends: the boat's
// place and health, every element's type and place, the score and the gold. A change to the simulation that moves
// any result by more than float rounding shows here, even where the other end-to-end runs still win or lose.
#include "autopilot.h"

#include "game/core/ecs/systems/result/level_outcome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace game;

/// An element on the water, in the air or in a seat when the run stops.
struct Placed {
    ElementType type;
    float x, y, z;
};

struct RunEnd {
    Placed boat{};
    int boatHealth = 0;
    int levelGold = 0;   // what this level paid
    int sessionGold = 0; // what the player holds
    int delivered = 0;   // right deliveries of every type
    bool ended = false;  // the level was won or lost
    std::vector<Placed> elements;
};

constexpr int kFrames = 60 * 30;
constexpr float kTolerance = 1e-3f;

// Where the run ends today, as recorded from it: by then the sweeping boat has bumped through the crowd, seated
// animals, delivered some by the rules and lost health to wrong ones.
constexpr Placed kBoat{ElementType::None, 1.217779f, 0.000000f, -0.753603f};
constexpr int kBoatHealth = 34;
constexpr int kLevelGold = 286;
constexpr int kSessionGold = 286;
constexpr int kDelivered = 13;
// type, x, y (above the water), z; by type, then along X and Z.
constexpr Placed kElements[] = {
    {ElementType::Cat, -2.697713f, 0.000000f, -7.321424f},
    {ElementType::Cat, 0.477774f, 0.000000f, -3.812771f},
    {ElementType::Cat, 2.004275f, 0.000000f, 6.568559f},
    {ElementType::Cat, 2.164526f, 0.000000f, 0.589397f},
    {ElementType::Cat, 3.589660f, 0.000000f, -6.339526f},
    {ElementType::Dog, 0.012815f, 0.000000f, -6.668596f},
    {ElementType::Dog, 0.456381f, 0.000000f, 0.017606f},
    {ElementType::Dog, 1.814870f, 0.000000f, 0.241983f},
    {ElementType::Dog, 4.326558f, 0.000000f, 7.086320f},
    {ElementType::Raccoon, -0.805092f, 0.000000f, -1.681065f},
    {ElementType::Raccoon, 1.073135f, 0.000000f, -1.013996f},
    {ElementType::Parrot, -3.500000f, 0.000000f, 6.500000f},
    {ElementType::Parrot, 2.805531f, 2.000000f, 6.172286f},
};

RunEnd playPinnedRun() {
    HostOptions options;
    options.seed = 20;
    options.level = 10;
    options.online = true;
    options.dataDir = std::filesystem::temp_directory_path() / "boat_rescue_e2e_pinned";
    std::filesystem::remove_all(options.dataDir);
    RunEnd end;
    {
        GameHost host(options);
        SweepingPlayer player(host);
        player.attach();
        host.start();
        host.runFrames(kFrames);
        GameEntity* level = host.levelEntity();
        end.ended = !level || level->isWinCondition() || level->isLoseCondition();
        ElementContext& elements = *host.contexts().element;
        if (ElementEntity* boat = elements.getGroup(ElementMatcher::PlayerMarker()).getSingleEntity()) {
            const engine::Vector3 p = boat->position().Value;
            end.boat = {ElementType::None, p.x, p.y, p.z};
            end.boatHealth = boat->health().Value;
        }
        for (ElementEntity* e :
             elements.getGroup(ElementMatcher::AllOf({ElementMatcher::ElementType(), ElementMatcher::Position()}))) {
            const engine::Vector3 p = e->position().Value;
            end.elements.push_back({e->elementType().Value, p.x, p.y, p.z});
        }
        // The order does not hang on how the entities are stored.
        std::sort(end.elements.begin(), end.elements.end(), [](const Placed& a, const Placed& b) {
            return std::tuple(a.type, a.x, a.z) < std::tuple(b.type, b.x, b.z);
        });
        StatisticContext& statistics = *host.contexts().statistic;
        const LevelOutcomeStatistics outcome(statistics);
        end.levelGold = outcome.LevelGold();
        end.sessionGold = outcome.SessionGold();
        for (StatisticEntity* s : statistics.getGroup(StatisticMatcher::CompletedAmount()))
            end.delivered += s->completedAmount().Value;
        host.shutdown();
    }
    std::filesystem::remove_all(options.dataDir);
    return end;
}

void expectAt(const Placed& actual, const Placed& expected, const std::string& what) {
    EXPECT_EQ(actual.type, expected.type) << what;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

TEST(PinnedRun, LevelTenWithTheSweepingBoatEndsAsRecorded) {
    const RunEnd end = playPinnedRun();
    EXPECT_FALSE(end.ended) << "the level is still being played when the run stops";
    expectAt(end.boat, kBoat, "the boat");
    EXPECT_EQ(end.boatHealth, kBoatHealth);
    EXPECT_EQ(end.levelGold, kLevelGold);
    EXPECT_EQ(end.sessionGold, kSessionGold);
    EXPECT_EQ(end.delivered, kDelivered);
    ASSERT_EQ(end.elements.size(), std::size(kElements));
    for (std::size_t i = 0; i < end.elements.size(); ++i)
        expectAt(end.elements[i], kElements[i],
                 "element " + std::to_string(i) + " (" + std::string(toString(kElements[i].type)) + ")");
}

} // namespace
