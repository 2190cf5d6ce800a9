#pragma once
// Which view class a view template builds.

namespace game {

enum class ViewKind {
    Pet,     ///< PetElementView
    Cat,     ///< CatElementView
    Dog,     ///< DogElementView
    Parrot,  ///< ParrotElementView
    Booster, ///< BoosterViewController
    Boat,    ///< BoatElementView with its slots
};

} // namespace game
