#pragma once
// TimedUITween: what the scale, opacity and offset tweens share: a play time that waits out the chosen settings'
// delay, and the progress after it.
#include "game/core/ui/tweens/strategy_ui_tween.h"

namespace game {

/// `TSettings` has `delay` and `duration` in seconds.
template <class TSettings> class TimedUITween : public StrategyUITween<TSettings> {
protected:
    /// A strategy is chosen and its settings are set.
    [[nodiscard]] bool HasActualStrategy() const {
        const auto* strategy = this->ActualStrategy();
        return strategy && strategy->Settings();
    }
    /// The chosen settings (only with HasActualStrategy()).
    [[nodiscard]] const TSettings& Settings() const { return *this->ActualStrategy()->Settings(); }

    /// The timing half of PrepareEmulate: the play time starts at `fromTime` (never below 0), and the delay counts
    /// as passed when `fromTime` is beyond it.
    void PrepareTiming(float fromTime) {
        playTime = fromTime > 0.0f ? fromTime : 0.0f;
        wasTrgiggeredDely = fromTime > Settings().delay;
    }
    /// The first steps of Emulate: advances the play time; false while the delay has not passed.
    bool AdvanceTiming(float deltaTime) {
        playTime += deltaTime;
        if (!wasTrgiggeredDely)
            wasTrgiggeredDely = playTime > Settings().delay;
        return wasTrgiggeredDely;
    }
    /// Progress after the delay, not clamped: 1 when jumping to the end or for a duration of 0.
    [[nodiscard]] float Progress() const {
        const TSettings& s = Settings();
        if (this->IsImmediately() || s.duration <= 0.0f)
            return 1.0f;
        return (playTime - s.delay) / s.duration;
    }

private:
    float playTime = 0.0f;
    bool wasTrgiggeredDely = false;
};

} // namespace game
