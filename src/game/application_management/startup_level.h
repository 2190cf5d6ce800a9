#pragma once
// A level chosen on the command line for the start of the run, in place of the next uncompleted one.
#include <cstdint>

namespace game {

struct StartupLevel {
    /// 0 (or less): start at the next uncompleted level.
    std::int32_t level = 0;
};

} // namespace game
