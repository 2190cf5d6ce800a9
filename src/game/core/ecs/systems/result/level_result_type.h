#pragma once
// How a level attempt ended, as reported to analytics.
#include <cstdint>
#include <string_view>

namespace game {

/// The end of one level attempt: won, lost, or left through the exit.
enum class LevelResultType : std::int32_t {
    Win = 0,
    Lose = 1,
    Exit = 2,
};

/// The lower-case member name the analytics event carries: "win", "lose" or "exit" ("" for an unknown value).
[[nodiscard]] constexpr std::string_view levelResultTypeName(LevelResultType type) {
    switch (type) {
    case LevelResultType::Win:
        return "win";
    case LevelResultType::Lose:
        return "lose";
    case LevelResultType::Exit:
        return "exit";
    }
    return {};
}

} // namespace game
