// Result records start empty, and the level result reads the way the analytics event spells it.
#include "game/core/ecs/systems/result/level_analytic_payload.h"
#include "game/core/ecs/systems/result/level_result_type.h"
#include "game/core/ecs/systems/result/lose_popup_payload.h"
#include "game/core/ecs/systems/result/pirate_popup_payload.h"
#include "game/core/ecs/systems/result/reward_data.h"
#include "game/core/ecs/systems/result/win_popup_payload.h"

#include <gtest/gtest.h>

#include <string_view>
#include <tuple>

using namespace game;

namespace {

// Guards the defaults of the popup and analytics records, which the result systems fill in before
// handing them on. A field that nobody sets must read as zero, false or empty.
TEST(ResultPayloads, FreshRecordsHoldZeroesFalseAndNoReferences) {
    // A const object without an initialiser compiles only when its class provides for all its
    // values, so the declaration is itself part of the check.
    const WinPopupPayload win;
    // An action that was never assigned tests as false, which is how an absent offer can be told
    // from a present one.
    EXPECT_FALSE(win.NextLevelAction());
    EXPECT_EQ(win.Score() + win.Level() + win.LevelHP() + win.SessionHP() + win.SessionScore() +
                  win.WinRewardsShowed() + win.LoseRewardsShowed(),
              0);
    EXPECT_EQ(win.LevelTime(), 0.0f);
    EXPECT_EQ(win.SessionTime(), 0.0f);
    EXPECT_EQ(win.RestoreHealthReward(), nullptr);
    EXPECT_EQ(win.GoldRewardData(), nullptr);
    EXPECT_FALSE(win.IsTutorial());
    EXPECT_FALSE(win.IsTutorialCompleted());

    const LosePopupPayload lose;
    EXPECT_EQ(lose.Level() + lose.Gold() + lose.LevelHP(), 0);
    EXPECT_EQ(lose.LevelTime(), 0.0f);
    EXPECT_FALSE(lose.RestartLevelAction());
    EXPECT_EQ(lose.AdRewardData(), nullptr);
    EXPECT_EQ(lose.PayRewardData(), nullptr);
    EXPECT_EQ(lose.TutorialRewardData(), nullptr);
    EXPECT_FALSE(lose.IsTutorial());

    const PiratePopupPayload pirate;
    EXPECT_FALSE(pirate.PayAction());
    EXPECT_EQ(pirate.RewardData(), nullptr);

    const LevelAnalyticPayload analytic;
    EXPECT_EQ(analytic.Level() + analytic.Score() + analytic.LevelHP() + analytic.BlackCats(), 0);
    EXPECT_EQ(analytic.LevelTime(), 0.0f);
    EXPECT_EQ(analytic.Difficulty(), 0.0f);
    EXPECT_EQ(analytic.ResultType(), LevelResultType::Win); // the zero value

    const RewardData reward;
    // The type of a fresh reward is already a real kind, so only the amount, the text and the
    // action show that nothing was filled in.
    EXPECT_EQ(reward.RewardType(), RewardType::RESTORE_HEALTH);
    EXPECT_EQ(reward.Amount(), 0);
    EXPECT_TRUE(reward.Description().empty());
    EXPECT_FALSE(reward.Action());
}

TEST(ResultPayloads, ResultTypesReadAsTheirLowerCaseNames) {
    const std::tuple<LevelResultType, int, std::string_view> cases[] = {
        {LevelResultType::Win, 0, "win"}, {LevelResultType::Lose, 1, "lose"}, {LevelResultType::Exit, 2, "exit"}};
    for (const auto& [type, value, name] : cases) {
        // Pins the numbers as well as the names, so reordering the enumerators fails here.
        EXPECT_EQ(static_cast<int>(type), value);
        EXPECT_EQ(levelResultTypeName(type), name) << value;
    }
    // A scoped enumeration can hold 7 although no enumerator has that value; the name lookup must
    // then give an empty text.
    EXPECT_EQ(levelResultTypeName(static_cast<LevelResultType>(7)), "");
}

} // namespace
