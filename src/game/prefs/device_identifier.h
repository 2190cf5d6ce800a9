#pragma once
// The identifier of this machine, which ties secured settings to the device that wrote them.
#include <filesystem>
#include <span>
#include <string>

namespace spdlog {
class logger;
}

namespace game {

/// The machine files consulted by default, in order.
inline constexpr const char* DefaultMachineIdFiles[] = {"/etc/machine-id", "/var/lib/dbus/machine-id"};

/// The first non-empty line of the first readable file of `candidates` (the system's machine id). When none
/// exists, a random identifier for this run only, with a logged warning: secured values written then cannot be
/// read after a restart. The identifier itself is never logged.
[[nodiscard]] std::string readDeviceIdentifier(std::span<const std::filesystem::path> candidates,
                                               spdlog::logger* logger = nullptr);
/// Same, over DefaultMachineIdFiles.
[[nodiscard]] std::string readDeviceIdentifier(spdlog::logger* logger = nullptr);

} // namespace game
