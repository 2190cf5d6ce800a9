#pragma once
// The game's system group: an ordered set of systems; the name is only for reading the code.
#include "engine/di/container.h"
#include "engine/ecs/systems.h"

#include <string>

namespace game {

class Feature : public engine::ecs::Systems {
public:
    Feature() = default;
    explicit Feature(const std::string& /*name*/) {}
};

/// Systems that need services get them here, from the scene's container, when they are registered.
class IConstructable {
public:
    virtual ~IConstructable() = default;
    virtual void Construct(engine::di::Container& container) = 0;
};

} // namespace game
