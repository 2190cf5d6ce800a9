/*
 * Converts element, booster and pet state values to their names and back, using one table per enum
 * for both directions. The two lookup templates scan a table from the start and report a miss with
 * an empty view or an empty optional. The tables are written by hand, so a new enum member needs
 * its pair here, or it has no name and cannot be read back.
 */
#include "game/components/enums.h"

#include <array>
#include <utility>

namespace game {

namespace {

constexpr std::array kElementTypes{
    std::pair{ElementType::None, "None"},       std::pair{ElementType::Cat, "Cat"},
    std::pair{ElementType::Cat_PIRATE, "Cat_PIRATE"}, std::pair{ElementType::Dog, "Dog"},
    std::pair{ElementType::Hamster, "Hamster"}, std::pair{ElementType::Raccoon, "Raccoon"},
    std::pair{ElementType::Piggy, "Piggy"},     std::pair{ElementType::Panda, "Panda"},
    std::pair{ElementType::Parrot, "Parrot"},
};
constexpr std::array kBoosterTypes{
    std::pair{BoosterType::NONE, "NONE"},     std::pair{BoosterType::HEALTH, "HEALTH"},
    std::pair{BoosterType::FLASH, "FLASH"},   std::pair{BoosterType::MAGNET, "MAGNET"},
    std::pair{BoosterType::ARMOR, "ARMOR"},   std::pair{BoosterType::TIME_DELATION, "TIME_DELATION"},
};
constexpr std::array kPetStates{
    std::pair{PetState::Idle, "Idle"},           std::pair{PetState::Move, "Move"},
    std::pair{PetState::InWaterIdle, "InWaterIdle"}, std::pair{PetState::InWaterMove, "InWaterMove"},
    std::pair{PetState::Angry, "Angry"},         std::pair{PetState::Shock, "Shock"},
    std::pair{PetState::Disappear, "Disappear"}, std::pair{PetState::Happy, "Happy"},
    std::pair{PetState::InFlight, "InFlight"},
};

// The returned view points at a string literal, so it stays valid for the whole run.
template <class Table, class E> std::string_view nameOf(const Table& table, E value) {
    for (const auto& [v, n] : table)
        if (v == value) return n;
    return {};
}

// E comes first because it cannot be deduced from the arguments, so callers name it. The
// comparison is case-sensitive: "Cat" is found, "cat" is not.
template <class E, class Table> std::optional<E> valueOf(const Table& table, std::string_view name) {
    for (const auto& [v, n] : table)
        if (name == n) return v;
    return std::nullopt;
}

} // namespace

// A number between members, such as 101, gives an empty name, and since no table holds an empty
// name, converting that back gives no value either.
std::string_view toString(ElementType type) { return nameOf(kElementTypes, type); }
std::string_view toString(BoosterType type) { return nameOf(kBoosterTypes, type); }
std::string_view toString(PetState state) { return nameOf(kPetStates, state); }

std::optional<ElementType> elementTypeFromString(std::string_view name) {
    return valueOf<ElementType>(kElementTypes, name);
}
std::optional<BoosterType> boosterTypeFromString(std::string_view name) {
    return valueOf<BoosterType>(kBoosterTypes, name);
}
std::optional<PetState> petStateFromString(std::string_view name) { return valueOf<PetState>(kPetStates, name); }

} // namespace game
