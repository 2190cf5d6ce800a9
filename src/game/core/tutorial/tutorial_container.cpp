/*
 * Keeps the tutorials in the order given and filters them by level number.
 */
#include "game/core/tutorial/tutorial_container.h"

#include <stdexcept>

namespace game {

TutorialContainer::TutorialContainer(TutorialList tutorials) : _tutorials(std::move(tutorials)) {
    // Rejecting null here lets GetTutorials dereference entries unchecked.
    for (const auto& tutorial : _tutorials)
        if (tutorial == nullptr)
            throw std::invalid_argument("TutorialContainer: null tutorial");
}

TutorialContainer::TutorialList TutorialContainer::GetTutorials(std::int32_t level) const {
    // Overlapping ranges may yield several entries; no match yields an empty list.
    TutorialList result;
    for (const auto& tutorial : _tutorials)
        if (tutorial->LevelDiapasone().IsContains(level))
            result.push_back(tutorial);
    return result;
}

} // namespace game
