#pragma once
// The figures of one "level_analytic" event.
#include "game/core/ecs/systems/result/level_result_type.h"

#include <cstdint>

namespace game {

/// One level attempt as reported to analytics: level, gold gained, time, health lost, result, difficulty and
/// black cats. Built by the win, lose and pirate outcomes and by the exit handler.
class LevelAnalyticPayload {
public:
    /// Level number ("level").
    [[nodiscard]] std::int32_t Level() const { return _level; }
    void SetLevel(std::int32_t value) { _level = value; }
    /// Gold gained in the level ("gold").
    [[nodiscard]] std::int32_t Score() const { return _score; }
    void SetScore(std::int32_t value) { _score = value; }
    /// Seconds played in the level ("level_time").
    [[nodiscard]] float LevelTime() const { return _levelTime; }
    void SetLevelTime(float value) { _levelTime = value; }
    /// Health lost in the level ("hp_lost").
    [[nodiscard]] std::int32_t LevelHP() const { return _levelHP; }
    void SetLevelHP(std::int32_t value) { _levelHP = value; }
    /// How the attempt ended ("result_type", sent as "win", "lose" or "exit").
    [[nodiscard]] LevelResultType ResultType() const { return _resultType; }
    void SetResultType(LevelResultType value) { _resultType = value; }
    /// The level's difficulty ("difficulty").
    [[nodiscard]] float Difficulty() const { return _difficulty; }
    void SetDifficulty(float value) { _difficulty = value; }
    /// Pirate boardings in the level ("black_cats").
    [[nodiscard]] std::int32_t BlackCats() const { return _blackCats; }
    void SetBlackCats(std::int32_t value) { _blackCats = value; }

private:
    std::int32_t _level = 0;
    std::int32_t _score = 0;
    float _levelTime = 0.0f;
    std::int32_t _levelHP = 0;
    LevelResultType _resultType = LevelResultType::Win;
    float _difficulty = 0.0f;
    std::int32_t _blackCats = 0;
};

} // namespace game
