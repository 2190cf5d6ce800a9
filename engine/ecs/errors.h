#pragma once
// Errors of the entity framework: misuse is reported loudly, never turned into silent corruption.
#include <stdexcept>
#include <string>

namespace engine::ecs {

/// Thrown on misuse of entities, components, groups or indices (message names the component or index).
class EcsError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace engine::ecs

// Checks on component reads cost a branch in the tightest loops, so they are on in debug builds (and tests)
// and off in release unless ENGINE_ECS_CHECK_READS is defined. Add, replace and remove are always checked.
#if !defined(NDEBUG) || defined(ENGINE_ECS_CHECK_READS)
#define ENGINE_ECS_READ_CHECKS 1
#else
#define ENGINE_ECS_READ_CHECKS 0
#endif
