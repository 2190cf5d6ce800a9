#pragma once
// Counts heap allocations made through operator new in this test binary, to check hot paths allocate nothing.
#include <cstddef>

namespace engine::testing {

/// Number of operator new calls so far in this process.
std::size_t allocationCount() noexcept;

} // namespace engine::testing
