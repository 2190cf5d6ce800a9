#pragma once
// Which clock a timer follows: scaled time stops when the game's time scale is 0, unscaled time never does.

namespace engine::rx {

enum class TimeKind {
    Scaled,   ///< Game time (delta * time scale): pauses and slow motion affect it.
    Unscaled, ///< Real time: keeps running while the game is paused.
};

} // namespace engine::rx
