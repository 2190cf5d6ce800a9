#pragma once
// StrategyUITween: a tween with one strategy per state, chosen by ApplyState.
#include "game/core/ui/tweens/base_tween_strategy.h"
#include "game/core/ui/tweens/tween_ui_component.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

template <class TSettings> class StrategyUITween : public TweenUIComponent {
public:
    using Strategy = BaseTweenStrategy<TSettings>;

    /// Adds a strategy for the state `key` ("" for every state without one of its own); order counts.
    void AddStrategy(std::string key, std::shared_ptr<const TSettings> settings) {
        m_strategies.emplace_back(std::move(key), std::move(settings));
    }
    void ApplyState(const std::string& state) override { actualStrategy = ChooseStrategy(m_strategies, state); }

    /// The strategy chosen by the latest ApplyState, or null.
    [[nodiscard]] const Strategy* ActualStrategy() const {
        return actualStrategy ? &m_strategies[*actualStrategy] : nullptr;
    }

private:
    std::vector<Strategy> m_strategies;
    std::optional<std::size_t> actualStrategy;
};

} // namespace game
