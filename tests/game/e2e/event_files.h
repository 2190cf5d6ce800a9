#pragma once
// The event files a run leaves in its data folder, read back line by line.
#include "game/platform/sdk_settings.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace game_test {

using EventLine = nlohmann::ordered_json;

/// Every line of `file` (one of game::SdkEventFiles) under `dataDir`, parsed; a line that is no JSON fails the
/// parse with an exception, which fails the test.
inline std::vector<EventLine> readEventFile(const std::filesystem::path& dataDir, std::string_view file) {
    std::vector<EventLine> lines;
    std::ifstream in(dataDir / game::SdkEventFiles::kFolder / std::string(file));
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(EventLine::parse(line));
    return lines;
}

/// The event lines called `name`, in file order.
inline std::vector<EventLine> eventsNamed(const std::vector<EventLine>& lines, std::string_view name) {
    std::vector<EventLine> out;
    for (const EventLine& line : lines)
        if (line.value("type", "") == "event" && line.value("name", "") == name)
            out.push_back(line);
    return out;
}

/// The keys of an event's properties, in their order.
inline std::vector<std::string> propertyKeys(const EventLine& event) {
    std::vector<std::string> keys;
    for (auto it = event.at("properties").begin(); it != event.at("properties").end(); ++it)
        keys.push_back(it.key());
    return keys;
}

} // namespace game_test
