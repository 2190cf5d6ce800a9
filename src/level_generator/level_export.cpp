/*
 * Turns finished levels into JSON, lays that JSON out as file text, and reads such text back
 * through the game's own level reader. The JSON stays in ordered_json until it is written, so keys
 * come out in the order levelToJson adds them. checkGeneratedLevels takes the text and not the
 * JSON objects, so a mistake in the hand-written layout shows up as well.
 */
#include "level_generator/level_export.h"

#include <fmt/format.h>

#include <set>
#include <string>

namespace game {
namespace {

/// 0.7f is written as 0.7, not as the double nearest to the float.
double shortNumber(float value) {
    // fmt gives the shortest digits that read back to the same float, and the JSON writer then
    // prints the parsed double just as short; 0.7f cast straight to double would print as
    // 0.699999988079071.
    return std::stod(fmt::format("{}", value));
}

/// A value on one line, with a space after each colon and comma as the shipped files write it.
std::string oneLine(const nlohmann::ordered_json& value) {
    std::string text;
    if (value.is_object()) {
        // An empty `text` marks the first entry, which works because a written key has at least
        // its quotes.
        for (auto it = value.begin(); it != value.end(); ++it)
            text += (text.empty() ? "" : ", ") + nlohmann::ordered_json(it.key()).dump() + ": " + oneLine(*it);
        return "{" + text + "}";
    }
    if (value.is_array()) {
        for (const auto& item : value)
            text += (text.empty() ? "" : ", ") + oneLine(item);
        return "[" + text + "]";
    }
    // For a string, dump adds the quotes and escapes and throws if the text is not valid UTF-8.
    return value.dump();
}

} // namespace

nlohmann::ordered_json levelToJson(const LevelConfiguration& level) {
    // nlohmann turns a braced list into an object when each member is a pair that starts with a
    // string, so each push_back below adds one object.
    nlohmann::ordered_json elements = nlohmann::ordered_json::array();
    for (const auto& entry : level.levelElements)
        elements.push_back({{"element", toString(entry->elementConfiguration->elementType)},
                            {"amount", entry->amount},
                            {"startedImplulse", shortNumber(entry->startedImplulse)}});
    nlohmann::ordered_json rules = nlohmann::ordered_json::array();
    for (const auto& rule : level.gameRules) {
        nlohmann::ordered_json slots = nlohmann::ordered_json::array();
        // An amount becomes that many repeated names: two of A and one of B give ["A", "A", "B"].
        for (const auto& [type, amount] : rule->gameRule->scoreConditions)
            for (std::int32_t i = 0; i < amount; ++i)
                slots.push_back(toString(type));
        rules.push_back({{"name", rule->name}, {"elements", std::move(slots)}});
    }
    return {{"level", level.level},
            {"levelName", level.levelName},
            {"goal", level.levelGoalSo ? level.levelGoalSo->name : std::string()},
            {"levelElements", std::move(elements)},
            {"rules", std::move(rules)},
            {"levelElementSize", shortNumber(level.levelElementSize)},
            {"mapScale", shortNumber(level.mapScale)}};
}

nlohmann::ordered_json levelsToJson(const std::vector<std::shared_ptr<const LevelConfigurationSo>>& levels) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& asset : levels)
        list.push_back(levelToJson(*asset->LevelConfiguration()));
    return {{"levels", std::move(list)}};
}

std::string levelsFileText(const std::vector<nlohmann::ordered_json>& levels) {
    std::string text = "{\n  \"levels\": [";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        text += i == 0 ? "\n    {" : ",\n    {";
        bool first = true;
        for (auto it = levels[i].begin(); it != levels[i].end(); ++it) {
            text += first ? "\n      " : ",\n      ";
            first = false;
            text += nlohmann::ordered_json(it.key()).dump() + ": ";
            // A non-empty list is the one kind of value spread over several lines; an empty one
            // stays on its key's line as [].
            if (!it->is_array() || it->empty()) {
                text += oneLine(*it);
                continue;
            }
            text += "[";
            for (std::size_t j = 0; j < it->size(); ++j)
                text += (j == 0 ? "\n        " : ",\n        ") + oneLine((*it)[j]);
            text += "\n      ]";
        }
        text += "\n    }";
    }
    text += levels.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}

void checkGeneratedLevels(std::string_view levelsText, const GameConfiguration& configuration) {
    std::set<std::int32_t> numbers;
    const JsonDocument whole = parseJsonDocument(levelsText, "generated levels");
    for (const JsonNode& entry : JsonNode::root(whole).at("levels").items()) {
        // Each entry gets a document named after its level number, so an error names the level; an
        // entry without the key is named "generated level null". The node keeps the entry's
        // pointer into the whole text.
        const JsonDocument document{"generated level " + entry.json().value("level", nlohmann::json()).dump(),
                                    whole.root, whole.oversized};
        const JsonNode node(document, entry.json(), nlohmann::json::json_pointer(entry.pointer()));
        const auto level =
            readLevelEntry(node, configuration.elements, configuration.goals, configuration.spawnerConfigurations);
        // The repeat is reported at the later of the two entries, once that entry has been read
        // successfully.
        if (!numbers.insert(level->level).second)
            node.at("level").fail("level " + std::to_string(level->level) + " is listed twice");
    }
}

} // namespace game
