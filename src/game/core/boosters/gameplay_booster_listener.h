#pragma once
// The game scene's end of the booster service: every received booster becomes a booster element waiting to be
// placed on the water.
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"

#include <memory>

namespace game {

class BoosterService;
class GameElementFactory;

/// One per game scene (initialisable and disposable through the scene's container).
class GameplayBoosterListener final : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    /// Neither pointer may be null.
    GameplayBoosterListener(std::shared_ptr<BoosterService> boosterService,
                            std::shared_ptr<GameElementFactory> gameElementFactory);
    /// Ends the subscription.
    ~GameplayBoosterListener() override;
    GameplayBoosterListener(const GameplayBoosterListener&) = delete;
    GameplayBoosterListener& operator=(const GameplayBoosterListener&) = delete;

    /// Subscribes to OnBoosterDataReceived: each record is handed to GenerateBooster with its booster type.
    /// A second call replaces the first subscription.
    void initialize() override;
    /// Ends the subscription if there is one; later boosters are not generated.
    void dispose() override;

private:
    std::shared_ptr<BoosterService> _boosterService;
    std::shared_ptr<GameElementFactory> _gameElementFactory;
    engine::rx::Disposable _disposable;
};

} // namespace game
