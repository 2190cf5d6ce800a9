#pragma once
// Opens the page where the player can rate the game.

namespace game {

/// The platform's way to the game's store page.
class IRateUsPlatformHandler {
public:
    virtual ~IRateUsPlatformHandler() = default;
    /// Opens the store page of this game.
    virtual void OpenStorePage() = 0;
};

} // namespace game
