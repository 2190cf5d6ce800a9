#pragma once
// Kinds carried by components. Member names double as keys: element and booster views are pooled, and spawned
// elements named, by the text of their member (see toString).
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class ElementType : std::int32_t {
    None = 0,
    Cat = 100,
    Cat_PIRATE = 150,
    Dog = 200,
    Hamster = 300,
    Raccoon = 350,
    Piggy = 360,
    Panda = 370,
    Parrot = 400,
};

enum class BoosterType : std::int32_t {
    NONE = 0,
    HEALTH = 100,
    FLASH = 200,
    MAGNET = 300,
    ARMOR = 400,
    TIME_DELATION = 500,
};

enum class PetState : std::int32_t {
    Idle = 0,
    Move = 1,
    InWaterIdle = 2,
    InWaterMove = 3,
    Angry = 4,
    Shock = 5,
    Disappear = 6,
    Happy = 7,
    InFlight = 8,
};

/// The member's name ("Cat_PIRATE"); empty for a value that is no member.
std::string_view toString(ElementType type);
std::string_view toString(BoosterType type);
std::string_view toString(PetState state);

/// The member with that exact name, if any.
std::optional<ElementType> elementTypeFromString(std::string_view name);
std::optional<BoosterType> boosterTypeFromString(std::string_view name);
std::optional<PetState> petStateFromString(std::string_view name);

} // namespace game
