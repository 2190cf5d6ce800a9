#pragma once
// A point in time as saved by the game: 100-nanosecond ticks since 0001-01-01 00:00:00, with a kind.
#include <chrono>
#include <cstdint>
#include <optional>

namespace game {

/// What a DateTime's ticks are relative to.
enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

/// Ticks of 100 ns since 0001-01-01 00:00:00 plus their kind. No time-zone arithmetic is done here.
struct DateTime {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    /// Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    /// Ticks of 9999-12-31 23:59:59.9999999, the last representable moment.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    /// The 64-bit saved form: the kind in the top two bits, the ticks below.
    [[nodiscard]] constexpr std::int64_t ToBinary() const noexcept {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(kind) << 62) | static_cast<std::uint64_t>(ticks));
    }
    /// Reads the saved form back; nothing when the ticks are out of range.
    [[nodiscard]] static constexpr std::optional<DateTime> FromBinary(std::int64_t binary) noexcept {
        const auto bits = static_cast<std::uint64_t>(binary);
        const auto ticks = static_cast<std::int64_t>(bits & 0x3FFF'FFFF'FFFF'FFFFull);
        if (ticks > MaxTicks)
            return std::nullopt;
        const auto kindBits = bits >> 62;
        return DateTime{ticks, kindBits == 0 ? DateTimeKind::Unspecified
                                             : (kindBits == 1 ? DateTimeKind::Utc : DateTimeKind::Local)};
    }
    /// The UTC DateTime of a system-clock time (whole 100-ns ticks, rounded down).
    [[nodiscard]] static constexpr DateTime FromSystemTime(std::chrono::system_clock::time_point time) noexcept {
        using Tick = std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
        return DateTime{UnixEpochTicks + std::chrono::floor<Tick>(time.time_since_epoch()).count(), DateTimeKind::Utc};
    }

    constexpr bool operator==(const DateTime&) const = default;
};

} // namespace game
