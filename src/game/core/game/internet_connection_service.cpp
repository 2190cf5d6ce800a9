#include "game/core/game/internet_connection_service.h"

namespace game {

bool InternetConnectionService::HasInternetConnection() const {
    return _reachable;
}

} // namespace game
