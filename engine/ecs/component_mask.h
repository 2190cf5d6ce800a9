#pragma once
// A fixed-size bit set of component indices (up to 128 per context), cheap to test and hash.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine::ecs {

inline constexpr int kMaxComponents = 128;

class ComponentMask {
public:
    constexpr void set(int i) { m_words[word(i)] |= bit(i); }
    constexpr void reset(int i) { m_words[word(i)] &= ~bit(i); }
    constexpr void setAll() { m_words = {~std::uint64_t{0}, ~std::uint64_t{0}}; }
    [[nodiscard]] constexpr bool test(int i) const { return (m_words[word(i)] & bit(i)) != 0; }
    [[nodiscard]] constexpr bool none() const { return (m_words[0] | m_words[1]) == 0; }
    [[nodiscard]] constexpr bool any() const { return !none(); }
    /// True when every bit of `other` is set here.
    [[nodiscard]] constexpr bool containsAll(const ComponentMask& other) const {
        return ((m_words[0] & other.m_words[0]) == other.m_words[0]) &&
               ((m_words[1] & other.m_words[1]) == other.m_words[1]);
    }
    /// True when at least one bit of `other` is set here.
    [[nodiscard]] constexpr bool intersects(const ComponentMask& other) const {
        return ((m_words[0] & other.m_words[0]) | (m_words[1] & other.m_words[1])) != 0;
    }
    [[nodiscard]] int count() const { return std::popcount(m_words[0]) + std::popcount(m_words[1]); }
    constexpr ComponentMask& operator|=(const ComponentMask& o) {
        m_words[0] |= o.m_words[0];
        m_words[1] |= o.m_words[1];
        return *this;
    }
    constexpr bool operator==(const ComponentMask&) const = default;
    [[nodiscard]] std::size_t hash() const {
        return std::hash<std::uint64_t>{}(m_words[0] * 0x9E3779B97F4A7C15ull ^ (m_words[1] + 0x7F4A7C15ull));
    }
    /// Calls fn(index) for every set bit in ascending order.
    template <class Fn> void forEach(Fn&& fn) const {
        for (int w = 0; w < 2; ++w) {
            std::uint64_t bits = m_words[w];
            while (bits) {
                const int b = std::countr_zero(bits);
                fn(w * 64 + b);
                bits &= bits - 1;
            }
        }
    }

private:
    static constexpr int word(int i) { return i >> 6; }
    static constexpr std::uint64_t bit(int i) { return std::uint64_t{1} << (i & 63); }
    std::array<std::uint64_t, 2> m_words{};
};

} // namespace engine::ecs
