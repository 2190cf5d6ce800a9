/*
 * Scores a level from its element entries, size, scale and first rule, derives the speed factor
 * from that score, and tolerates missing rules, elements or goal.
 */
#include "game/core/configuration/level_configuration.h"

namespace game {

float LevelConfiguration::LevelDifficulty() const {
    float elementSum = 0.0f;
    for (const auto& element : levelElements) elementSum += element->Difficulty();
    const float firstRule = gameRules.empty() ? 0.0f : gameRules.front()->Difficulty();
    // Element sum 100, size 0.7, scale 1, four entries and a first rule of 10 give 70 + 10 = 80,
    // hence a speed of 1.8.
    return elementSum * levelElementSize / (mapScale * mapScale) +
           static_cast<float>(levelElements.size()) * 0.25f * firstRule;
}

float LevelConfiguration::SpeedMultiplier() const { return LevelDifficulty() / 100.0f + 1.0f; }

const LevelElementConfiguration* LevelConfiguration::FindLevelElement(ElementType type) const {
    for (const auto& element : levelElements)
        if (element->elementConfiguration && element->elementConfiguration->elementType == type) return element.get();
    return nullptr;
}

const std::shared_ptr<const game::LevelGoal>& LevelConfiguration::Goal() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::shared_ptr<const game::LevelGoal> none;
    return levelGoalSo ? levelGoalSo->levelGoal : none;
}

} // namespace game
