#pragma once
// Every booster kind the game offers, by type.
#include "game/components/enums.h"

#include <map>
#include <memory>

namespace game {

struct BoosterData;

/// The booster kinds by type (one record per type). Immutable.
class BoosterContainer {
public:
    using BoosterMap = std::map<BoosterType, std::shared_ptr<const BoosterData>>;

    BoosterContainer() = default;
    /// Takes the records as given; null records are dropped.
    explicit BoosterContainer(BoosterMap boosters);

    /// Every record by type.
    [[nodiscard]] const BoosterMap& Boosters() const { return _boosters; }
    /// The record of `type`, or null when the type is not offered.
    [[nodiscard]] std::shared_ptr<const BoosterData> Find(BoosterType type) const;

private:
    BoosterMap _boosters;
};

} // namespace game
