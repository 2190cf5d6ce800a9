#pragma once
// A last line of defence for the physics: an element whose position, speed, heading or force is no longer a finite
// number would vanish from the water and stop its level from ending. Such values are put back to something sane.
#include "game/generated/contexts.h"

#include <memory>

namespace spdlog {
class logger;
}

namespace game {

/// Checks every element with motion components once per frame; allocates nothing.
class MotionGuard {
public:
    /// `logger` defaults to the process's default logger.
    explicit MotionGuard(ElementContext& elements, std::shared_ptr<spdlog::logger> logger = {});

    /// Puts non-finite coordinates of a position at the middle of the water (0) and non-finite speeds, headings
    /// and forces at rest (0). Logs the first repair of the run in one line; returns the elements repaired now.
    int Repair();

private:
    /// Whether every motion value of every element is finite: one pass over each component's holders, with no
    /// look at which components an element has.
    bool allFinite();

    ElementContext& _elements;
    engine::ecs::Group<ElementEntity>& _moving;
    engine::ecs::Group<ElementEntity>& _placed;
    engine::ecs::Group<ElementEntity>& _speeding;
    engine::ecs::Group<ElementEntity>& _heading;
    engine::ecs::Group<ElementEntity>& _pushed;
    std::shared_ptr<spdlog::logger> _logger;
    bool _reported = false;
};

} // namespace game
