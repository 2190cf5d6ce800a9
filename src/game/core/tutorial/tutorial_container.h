#pragma once
// Every tutorial the game ships, in the order they are offered (tutorials.json).
#include "game/core/tutorial/tutorial_data.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

/// The tutorial list. Immutable after construction.
class TutorialContainer {
public:
    using TutorialList = std::vector<std::shared_ptr<const TutorialData>>;

    TutorialContainer() = default;
    /// Takes the tutorials in offering order; null entries are an error (std::invalid_argument).
    explicit TutorialContainer(TutorialList tutorials);

    /// Every tutorial, in container order.
    [[nodiscard]] const TutorialList& Tutorials() const { return _tutorials; }
    /// The tutorials whose level range contains `level`, in container order.
    [[nodiscard]] TutorialList GetTutorials(std::int32_t level) const;

private:
    TutorialList _tutorials;
};

} // namespace game
