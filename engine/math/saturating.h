#pragma once
// Integer arithmetic that stops at the type's limits instead of wrapping: for counters and balances that may start
// from any saved value.
#include <concepts>
#include <limits>

namespace engine {

/// a + b, clamped to the range of T.
template <std::signed_integral T> [[nodiscard]] constexpr T saturatingAdd(T a, T b) noexcept {
    T result{};
    if (!__builtin_add_overflow(a, b, &result)) return result;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

/// a - b, clamped to the range of T.
template <std::signed_integral T> [[nodiscard]] constexpr T saturatingSub(T a, T b) noexcept {
    T result{};
    if (!__builtin_sub_overflow(a, b, &result)) return result;
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

/// a * b, clamped to the range of T.
template <std::signed_integral T> [[nodiscard]] constexpr T saturatingMul(T a, T b) noexcept {
    T result{};
    if (!__builtin_mul_overflow(a, b, &result)) return result;
    return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

} // namespace engine
