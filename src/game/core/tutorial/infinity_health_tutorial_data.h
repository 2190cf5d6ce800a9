#pragma once
// The first-levels tutorial: the boat cannot break while it runs, and finishing it cleanly pays a gift of gold.
#include "game/core/tutorial/tutorial_data.h"

#include <cstdint>
#include <string>

namespace game {

/// Marks the level entity InfinityHPTutorial while it runs (the damage hints, the win and lose outcomes read it).
/// It completes at a win outside its levels, or at a win from level 4 on in which the boat lost no health; the
/// completion clears the flag and, when the level has its in-level interface, adds kGiftGold to the level's and
/// the session's gold.
struct InfinityHealthTutorialData final : TutorialData {
    /// Saved-settings key of this tutorial.
    static constexpr const char* kName = "Initial_Tutorial";
    /// Gold given on completion.
    static constexpr std::int32_t kGiftGold = 3000;
    /// Below this level number the tutorial cannot complete inside its range.
    static constexpr std::int32_t kFirstCompletableLevel = 4;

    explicit InfinityHealthTutorialData(game::LevelDiapasone levelDiapasone) : TutorialData(levelDiapasone) {}

    /// Sets InfinityHPTutorial on the level entity.
    void ConfigureGameEntity(GameEntity& gameEntity) const override;
    /// Clears InfinityHPTutorial; with a GameUiController on the level entity and a level statistic with
    /// ScoreAmount, replaces that ScoreAmount and then the session's (SessionStatistic + ScoreAmount) with +kGiftGold.
    void Complete(GameEntity& gameEntity, IEcsContextHandler& contextHandlerValue) const override;
    [[nodiscard]] const std::string& TutorialName() const override { return _name; }
    /// True outside the range (the base check); false inside it below level kFirstCompletableLevel; otherwise true
    /// exactly when the level statistic (LevelStatistic + LosedHP) exists and shows 0 health lost.
    [[nodiscard]] bool CheckReadyForComplete(IEcsContextHandler& contextHandler) const override;

private:
    std::string _name = kName;
};

} // namespace game
