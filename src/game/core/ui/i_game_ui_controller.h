#pragma once
// What the gameplay systems ask of the game scene's interface: hit and coin effects, the start screen, tips.
#include "engine/math/vector.h"

#include <string>

namespace game {

class IGameUIController {
public:
    virtual ~IGameUIController() = default;
    /// A damage number where the hit happened.
    virtual void ShowDamage(engine::Vector3 worldPosition, int amount) = 0;
    /// A coin effect flying from the world position to the gold readout.
    virtual void ShowCoin(engine::Vector3 worldPosition, int amount) = 0;
    /// The level is ready and waits for the player's first move.
    virtual void ShowStartedScreen() = 0;
    virtual void ShowRuleTutorial(const std::string& text) = 0;
    virtual void ShowWinEffect() = 0;
    /// Shows or hides the whole in-level interface.
    virtual void SetActive(bool active) = 0;
};

} // namespace game
