#pragma once
// A tween's settings for one state: the state's name as key ("" serves every state without a strategy of its
// own) and the settings record.
#include "game/core/ui/tweens/ui_tween_settings.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

template <class T> class BaseTweenStrategy {
public:
    using SettingsType = T;

    /// `settings` may be null: a strategy without settings animates nothing.
    BaseTweenStrategy(std::string key, std::shared_ptr<const T> settings)
        : key(std::move(key)), _settings(std::move(settings)) {}

    [[nodiscard]] const std::string& Key() const { return key; }
    [[nodiscard]] const std::shared_ptr<const T>& Settings() const { return _settings; }

private:
    std::string key;
    std::shared_ptr<const T> _settings;
};

using ScaleUITweenStrategy = BaseTweenStrategy<ScaleUITweenSettings>;
using OpacityUITweenStrategy = BaseTweenStrategy<OpacityUiTweenSettings>;
using OffsetUITweenStrategy = BaseTweenStrategy<OffsetUITweenSettings>;
using AnimatorUITweenStrategy = BaseTweenStrategy<AnimatorUITweenSettings>;

/// Index of the strategy for `state` among `strategies` (in the order they were added): the first whose key is
/// exactly `state`, else the first with the empty key, else none.
template <class T>
std::optional<std::size_t> ChooseStrategy(const std::vector<BaseTweenStrategy<T>>& strategies,
                                          const std::string& state) {
    std::optional<std::size_t> fallback;
    for (std::size_t i = 0; i < strategies.size(); ++i) {
        if (strategies[i].Key() == state)
            return i;
        if (!fallback && strategies[i].Key().empty())
            fallback = i;
    }
    return fallback;
}

} // namespace game
