#pragma once
// The device's vibration: how strongly it vibrates now, and whether the game may vibrate at all.

namespace game {

class IVibrationService {
public:
    virtual ~IVibrationService() = default;
    /// Vibrates at `value` of full strength while vibration is on: 0 stops, 1 is the strongest; values beyond are
    /// held to 0..1, and one that is not a number counts as 0.
    virtual void SetVibrationValue(float value) = 0;
    /// Whether the game may vibrate (on at first). Switching it off stops a vibration that runs.
    [[nodiscard]] virtual bool Vibration() const = 0;
    virtual void SetVibration(bool enabled) = 0;
};

} // namespace game
