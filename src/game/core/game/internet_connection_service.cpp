/*
 * A fixed answer wins over the probe; with neither, the network counts as reachable.
 */
#include "game/core/game/internet_connection_service.h"

namespace game {

bool InternetConnectionService::HasInternetConnection() const {
    if (_forced)
        return *_forced;
    return !_probe || _probe();
}

} // namespace game
