/*
 * Translates the two spawner placement enums to and from their names. Each enum has its own table,
 * and two templates do the scanning for both. The four public functions merely pick the table.
 */
#include "game/core/configuration/spawner_configuration.h"

#include <array>
#include <utility>

namespace game {
namespace {

// A new member needs a row and a larger size; without the row its name comes back empty and its
// text is not recognised.
constexpr std::array<std::pair<YSpawnerType, std::string_view>, 5> kYNames{{
    {YSpawnerType::MIDDLE, "MIDDLE"},
    {YSpawnerType::UPPER_MIDDLE, "UPPER_MIDDLE"},
    {YSpawnerType::TOP, "TOP"},
    {YSpawnerType::LOWER_MIDDLE, "LOWER_MIDDLE"},
    {YSpawnerType::BOTTOM, "BOTTOM"},
}};

constexpr std::array<std::pair<XSpawnerType, std::string_view>, 3> kXNames{{
    {XSpawnerType::MIDDLE, "MIDDLE"},
    {XSpawnerType::LEFT, "LEFT"},
    {XSpawnerType::RIGHT, "RIGHT"},
}};

// The returned view points at a string literal from the table, so it stays valid for the whole
// run.
template <class E, std::size_t N>
std::string_view nameOf(const std::array<std::pair<E, std::string_view>, N>& names, E value) {
    for (const auto& [member, name] : names)
        if (member == value) return name;
    return {};
}

// The comparison is exact, including case: "top" finds nothing.
template <class E, std::size_t N>
std::optional<E> memberOf(const std::array<std::pair<E, std::string_view>, N>& names, std::string_view text) {
    for (const auto& [member, name] : names)
        if (name == text) return member;
    return std::nullopt;
}

} // namespace

std::string_view toString(YSpawnerType type) { return nameOf(kYNames, type); }
std::string_view toString(XSpawnerType type) { return nameOf(kXNames, type); }
// "MIDDLE" is in both tables, so the caller must choose the axis by choosing the function.
std::optional<YSpawnerType> ySpawnerTypeFromString(std::string_view name) { return memberOf(kYNames, name); }
std::optional<XSpawnerType> xSpawnerTypeFromString(std::string_view name) { return memberOf(kXNames, name); }

} // namespace game
