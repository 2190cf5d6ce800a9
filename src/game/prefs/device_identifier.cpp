#include "game/prefs/device_identifier.h"

#include "engine/crypto/crypto.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <vector>

namespace game {

std::string readDeviceIdentifier(std::span<const std::filesystem::path> candidates, spdlog::logger* logger) {
    for (const auto& path : candidates) {
        std::ifstream in(path);
        std::string line;
        if (in && std::getline(in, line)) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
                line.pop_back();
            if (!line.empty())
                return line;
        }
    }
    (logger ? logger : spdlog::default_logger_raw())
        ->warn("[SecuredPrefs] no machine id found; secured settings written in this run cannot be read after a "
               "restart");
    return engine::crypto::toHex(engine::crypto::randomBytes(16));
}

std::string readDeviceIdentifier(spdlog::logger* logger) {
    const std::vector<std::filesystem::path> candidates(std::begin(DefaultMachineIdFiles),
                                                        std::end(DefaultMachineIdFiles));
    return readDeviceIdentifier(candidates, logger);
}

} // namespace game
