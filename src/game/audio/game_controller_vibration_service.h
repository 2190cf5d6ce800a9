#pragma once
// The desktop's vibration: the rumble of the first game controller plugged in, looked for again whenever none is
// open; without one it does nothing.
#include "game/audio/i_vibration_service.h"

#include <SDL_gamecontroller.h>

#include <cstdint>

namespace game {

class GameControllerVibrationService final : public IVibrationService {
public:
    /// The longest rumble SDL holds for one request (milliseconds); a value keeps the controller going this long.
    static constexpr std::uint32_t kRumbleMilliseconds = 0xFFFF;

    /// Starts SDL's game controller support; when that fails, logs it once and never vibrates.
    GameControllerVibrationService();
    /// Stops a running rumble and lets go of the controller.
    ~GameControllerVibrationService() override;
    GameControllerVibrationService(const GameControllerVibrationService&) = delete;
    GameControllerVibrationService& operator=(const GameControllerVibrationService&) = delete;

    void SetVibrationValue(float value) override;
    [[nodiscard]] bool Vibration() const override { return _enabled; }
    void SetVibration(bool enabled) override;

    /// The strength asked for last and still in effect (0..1; 0 while vibration is off).
    [[nodiscard]] float Value() const { return _value; }
    /// Whether a game controller is open for the rumble.
    [[nodiscard]] bool HasController() const { return _controller != nullptr; }

private:
    /// The open controller, reopened from the plugged-in ones when it went away.
    SDL_GameController* Controller();
    void Rumble(float strength);

    bool _sdlReady = false;
    bool _enabled = true;
    float _value = 0.0f;
    SDL_GameController* _controller = nullptr;
};

} // namespace game
