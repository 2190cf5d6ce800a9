#pragma once
// Boarding settings of a pirate.
#include <cstdint>

namespace game {

/// Held by a pirate's behaviour element (Pirate component); read by the pirate systems and the pirate configurer.
struct PirateConfiguration {
    /// Gold the player pays when the pirate boards; a pirate only appears when the session gold reaches it (>= 0).
    std::int32_t abardageCost = 0;
    /// Pirates need a score multiplier of base + delta × this, and as many rule moves since the last one (>= 0).
    std::int32_t neededScoreCountMultiplier = 0;
    /// Order of pirates in a last rule (lowest first); the default puts them after every other element.
    std::int32_t lastRulePriority = 100;
};

} // namespace game
