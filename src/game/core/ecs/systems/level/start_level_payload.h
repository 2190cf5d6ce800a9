#pragma once
// What the start-of-level analytics event carries.
#include <cstdint>

namespace game {

/// The level number and difficulty of a level that just started.
class StartLevelPayload {
public:
    [[nodiscard]] std::int32_t Level() const { return _level; }
    void SetLevel(std::int32_t value) { _level = value; }
    [[nodiscard]] float Difficulty() const { return _difficulty; }
    void SetDifficulty(float value) { _difficulty = value; }

private:
    std::int32_t _level = 0;
    float _difficulty = 0.0f;
};

} // namespace game
