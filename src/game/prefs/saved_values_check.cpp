/*
 * Builds the callback that inspects one loaded setting at a time and proposes a repair when its
 * value is out of range. The key selects the rule, and an empty result means the value stays as it
 * is. Keys without a rule pass, and so do counts, times and volumes stored as another type than
 * the rule looks for; only the regeneration time is also faulted for its type.
 */
#include "game/prefs/saved_values_check.h"

#include "game/prefs/date_time.h"
#include "game/prefs/number_text.h"
#include "game/prefs/prefs_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace game {
namespace {

using Store = engine::storage::SettingsStore;
using Repair = Store::Repair;

/// Counts and totals: the game only ever adds to them (gold is paid only from what is there).
constexpr std::array kCounts = {PrefsKeys::CompletedLevel, PrefsKeys::GoldAmount,       PrefsKeys::BlackCatCount,
                                PrefsKeys::TotalHPLose,    PrefsKeys::LoseRewardShowed, PrefsKeys::WinRewardShowed,
                                PrefsKeys::DeclineRateUs};
/// Volumes from silent (0) to full (1).
constexpr std::array kVolumes = {PrefsKeys::Music, PrefsKeys::Sound};

template <std::size_t N> bool oneOf(std::string_view key, const std::array<std::string_view, N>& keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The time is stored as decimal text, so it must be a string that parses as a 64-bit integer
// within the range of DateTime. Both ends are allowed: "0" passes, "-1" and "soon" do not. Neither
// repair carries a replacement value, only the reason.
std::optional<Repair> checkLastHpUpdateTime(const Store::Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    if (!text)
        return Repair{std::nullopt, "not the text of a time; health regeneration counts from now"};
    const auto ticks = number_text::ParseInt64(*text);
    if (ticks && *ticks >= 0 && *ticks <= DateTime::MaxTicks)
        return std::nullopt;
    // Limits what a long damaged text adds to the message: 41 characters or more are cut to 40
    // plus "...", while exactly 40 are shown whole.
    std::string shown = text->size() > 40 ? text->substr(0, 40) + "..." : *text;
    return Repair{std::nullopt,
                  "\"" + shown + "\" is no time from the year 1 to 9999; health regeneration counts from now"};
}

} // namespace

Store::LoadCheck SavedValuesCheck() {
    // Captures nothing, so the callback can outlive this call.
    return [](std::string_view key, const Store::Value& value) -> std::optional<Repair> {
        if (key == PrefsKeys::LastHpUpdateTime)
            return checkLastHpUpdateTime(value);
        if (oneOf(key, kCounts)) {
            if (const auto* count = std::get_if<std::int32_t>(&value); count && *count < 0)
                return Repair{std::int32_t{0}, "below 0"};
        } else if (key == PrefsKeys::TotalTime) {
            if (const auto* seconds = std::get_if<float>(&value); seconds && *seconds < 0.0f)
                return Repair{0.0f, "below 0"};
        } else if (oneOf(key, kVolumes)) {
            // Clamping picks the nearer end: 1.4 becomes 1 and -0.2 becomes 0.
            if (const auto* volume = std::get_if<float>(&value); volume && (*volume < 0.0f || *volume > 1.0f))
                return Repair{std::clamp(*volume, 0.0f, 1.0f), "a volume is from 0 to 1"};
        }
        return std::nullopt;
    };
}

} // namespace game
