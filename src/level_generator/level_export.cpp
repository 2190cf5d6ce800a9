#include "level_generator/level_export.h"

#include <fmt/format.h>

#include <set>
#include <string>

namespace game {
namespace {

/// 0.7f is written as 0.7, not as the double nearest to the float.
double shortNumber(float value) {
    return std::stod(fmt::format("{}", value));
}

nlohmann::ordered_json levelToJson(const LevelConfiguration& level) {
    nlohmann::ordered_json elements = nlohmann::ordered_json::array();
    for (const auto& entry : level.levelElements)
        elements.push_back({{"element", toString(entry->elementConfiguration->elementType)},
                            {"amount", entry->amount},
                            {"startedImplulse", shortNumber(entry->startedImplulse)}});
    nlohmann::ordered_json rules = nlohmann::ordered_json::array();
    for (const auto& rule : level.gameRules) {
        nlohmann::ordered_json slots = nlohmann::ordered_json::array();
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

} // namespace

nlohmann::ordered_json levelsToJson(const std::vector<std::shared_ptr<const LevelConfiguration>>& levels) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& level : levels)
        list.push_back(levelToJson(*level));
    return {{"levels", std::move(list)}};
}

void checkGeneratedLevels(std::string_view levelsText, const GameConfiguration& configuration) {
    std::set<std::int32_t> numbers;
    const JsonDocument whole = parseJsonDocument(levelsText, "generated levels");
    for (const JsonNode& entry : JsonNode::root(whole).at("levels").items()) {
        const JsonDocument document{"generated level " + entry.json().value("level", nlohmann::json()).dump(),
                                    whole.root, whole.oversized};
        const JsonNode node(document, entry.json(), nlohmann::json::json_pointer(entry.pointer()));
        const auto level =
            readLevelEntry(node, configuration.elements, configuration.goals, configuration.spawnerConfigurations);
        if (!numbers.insert(level->level).second)
            node.at("level").fail("the level number is generated twice");
    }
}

} // namespace game
