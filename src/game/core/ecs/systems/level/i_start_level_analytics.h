#pragma once
// The analytics call the level set-up makes; the game's analytics service implements it.
#include "game/core/ecs/systems/level/start_level_payload.h"

namespace game {

/// Receives the start of every level (sent as the "start_level" event).
class IStartLevelAnalytics {
public:
    virtual ~IStartLevelAnalytics() = default;
    virtual void SendStartLevelAnalytics(const StartLevelPayload& payload) = 0;
};

} // namespace game
