#pragma once
// The desktop build's way to the store page: it has no store of its own, so it hands the store link to the
// host's link handler, or only logs it.
#include "game/core/game/i_rate_us_platform_handler.h"

#include <functional>
#include <memory>
#include <string>

namespace spdlog {
class logger;
}

namespace game {

/// Builds the store link from the application's package identifier and passes it to `linkHandler`; without a
/// handler (headless runs, tests) the link is written to the log.
class DesktopRateUsPlatformHandler final : public IRateUsPlatformHandler {
public:
    /// The store link is this prefix followed by the package identifier.
    static constexpr const char* kStoreLinkPrefix = "market://details?id=";

    /// `linkHandler` opens a link (e.g. the host's URL opener); `logger` defaults to the process's default logger.
    explicit DesktopRateUsPlatformHandler(std::string packageIdentifier,
                                          std::function<void(const std::string&)> linkHandler = {},
                                          std::shared_ptr<spdlog::logger> logger = {});

    void OpenStorePage() override;
    /// The link OpenStorePage opens.
    [[nodiscard]] std::string StorePageLink() const { return kStoreLinkPrefix + _packageIdentifier; }

private:
    std::string _packageIdentifier;
    std::function<void(const std::string&)> _linkHandler;
    std::shared_ptr<spdlog::logger> _logger;
};

} // namespace game
