#pragma once
// Marker of application patterns: initialisable steps of the application's flow.
#include "engine/di/lifecycle.h"

namespace game {

class IApplicationStatePattern : public engine::di::IInitializable {};

} // namespace game
