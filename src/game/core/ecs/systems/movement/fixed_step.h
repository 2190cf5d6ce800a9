#pragma once
// The simulation's fixed step: everything that moves or changes speed advances by this much per tick.

namespace game {

/// One tick in seconds (1/60, as the single-precision value every physics step uses).
inline constexpr float kFixedStep = 0.016666668f;

} // namespace game
