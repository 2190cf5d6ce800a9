/*
 * Turns a strength from 0 to 1 into rumble on one SDL game controller. Each request passes through
 * Controller(), which drops an unplugged device and looks for another, so controllers may come and
 * go while the game runs.
 */
#include "game/audio/game_controller_vibration_service.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace game {

GameControllerVibrationService::GameControllerVibrationService() {
    _sdlReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_sdlReady)
        spdlog::warn("[Vibration] No game controller support: {}", SDL_GetError());
}

GameControllerVibrationService::~GameControllerVibrationService() {
    if (!_sdlReady)
        return;
    if (_controller) {
        SDL_GameControllerRumble(_controller, 0, 0, 0);
        SDL_GameControllerClose(_controller);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* GameControllerVibrationService::Controller() {
    if (!_sdlReady)
        return nullptr;
    if (_controller && !SDL_GameControllerGetAttached(_controller)) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    // Stops at the first controller that opens; a failed open leaves null, and the search goes on
    // with the next index.
    for (int i = 0, n = SDL_NumJoysticks(); !_controller && i < n; ++i)
        if (SDL_IsGameController(i))
            _controller = SDL_GameControllerOpen(i);
    return _controller;
}

void GameControllerVibrationService::Rumble(float strength) {
    SDL_GameController* controller = Controller();
    if (!controller)
        return;
    // Scales to SDL's 16-bit range: 0.5 gives 32767.5, which rounds to 32768. Rumble relies on its
    // callers for a strength within 0..1.
    const auto motor = static_cast<Uint16>(std::lround(strength * 0xFFFF));
    SDL_GameControllerRumble(controller, motor, motor, motor > 0 ? kRumbleMilliseconds : 0);
}

void GameControllerVibrationService::SetVibrationValue(float value) {
    if (!_enabled)
        return;
    // NaN is caught first because std::clamp would let it through.
    _value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    Rumble(_value);
}

void GameControllerVibrationService::SetVibration(bool enabled) {
    _enabled = enabled;
    // Calls Rumble directly, as SetVibrationValue now returns early. Switching on again restores
    // no earlier strength.
    if (!enabled && _value > 0.0f) {
        _value = 0.0f;
        Rumble(0.0f);
    }
}

} // namespace game
