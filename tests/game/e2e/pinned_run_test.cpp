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
constexpr Placed kBoat{ElementType::None, -1.371163f, 0.000000f, 6.718895f};
constexpr int kBoatHealth = 40;
constexpr int kLevelGold = 234;
constexpr int kSessionGold = 234;
constexpr int kDelivered = 9;
// type, x, y (above the water), z; by type, then along X and Z.
constexpr Placed kElements[] = {
    {ElementType::Cat, -1.724001f, 0.000000f, 6.360810f},
    {ElementType::Cat, -1.338015f, 0.000000f, 6.678638f},
    {ElementType::Cat, -0.189176f, 0.000000f, -3.884217f},
    {ElementType::Cat, -0.161888f, 0.000000f, 6.763962f},
    {ElementType::Cat, 1.914414f, 0.000000f, 4.781966f},
    {ElementType::Cat, 3.492274f, 0.000000f, -0.615753f},
    {ElementType::Dog, -3.552083f, 0.000000f, 2.246401f},
    {ElementType::Dog, -3.345382f, 0.000000f, 0.904149f},
    {ElementType::Dog, -2.109986f, 0.000000f, 6.042981f},
    {ElementType::Dog, -0.952029f, 0.000000f, 6.996467f},
    {ElementType::Dog, 3.611693f, 0.000000f, -2.431018f},
    {ElementType::Raccoon, -3.311352f, 0.000000f, -2.754740f},
    {ElementType::Raccoon, -1.366550f, 0.000000f, 6.713400f},
    {ElementType::Parrot, -1.960555f, 2.000000f, 3.123177f},
};

RunEnd playPinnedRun() {
    HostOptions options;
    options.seed = 5;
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
