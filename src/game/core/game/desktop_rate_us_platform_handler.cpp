/*
 * Builds the store link on each request and gives it to the link handler, or logs it when there is
 * none.
 */
#include "game/core/game/desktop_rate_us_platform_handler.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace game {

// A null logger is swapped for the default one here, so OpenStorePage can log without checking.
DesktopRateUsPlatformHandler::DesktopRateUsPlatformHandler(std::string packageIdentifier,
                                                           std::function<void(const std::string&)> linkHandler,
                                                           std::shared_ptr<spdlog::logger> logger)
    : _packageIdentifier(std::move(packageIdentifier)), _linkHandler(std::move(linkHandler)),
      _logger(logger ? std::move(logger) : spdlog::default_logger()) {}

void DesktopRateUsPlatformHandler::OpenStorePage() {
    const std::string link = StorePageLink();
    if (_linkHandler) {
        _linkHandler(link);
        return;
    }
    _logger->info("[RateUs] No link handler on this platform; store page: {}", link);
}

} // namespace game
