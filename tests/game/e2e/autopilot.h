#pragma once
// The end-to-end tests' scripted joysticks (shared with the soak runner and the benchmarks) and a step loop.
#include "game/host/scripted_player.h"

namespace game_test {

using game::steerToNearest;
using game::steerToNearestTarget;
using game::TargetPicker;

/// Steps until `done` or the frame budget runs out; true when `done` was reached.
template <class Fn> bool playUntil(game::GameHost& host, int frames, Fn&& done) {
    for (int f = 0; f < frames; ++f) {
        host.runFrames(1);
        if (done()) return true;
    }
    return false;
}

} // namespace game_test
