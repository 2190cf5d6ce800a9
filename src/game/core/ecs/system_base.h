#pragma once
// What every gameplay system includes: the entity framework, the generated contexts and the context handle.
#include "engine/ecs/systems.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/ecs/feature.h"
#include "game/core/util/lazy_resolve.h"

#include <memory>
#include <vector>
