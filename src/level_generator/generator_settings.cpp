#include "level_generator/generator_settings.h"

#include <algorithm>
#include <string>
#include <utility>

namespace game {
namespace {

constexpr std::int32_t kMaxLevel = 100000;

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

/// The member `key` when the file sets it, else the object itself (for errors about a default value).
JsonNode settingNode(const JsonNode& node, std::string_view key) {
    auto member = node.find(key);
    return member ? *member : node;
}

std::shared_ptr<const ElementConfiguration> readElement(const JsonNode& nameNode,
                                                        const GameConfiguration& configuration) {
    const std::string name = nameNode.asName();
    const auto type = elementTypeFromString(name);
    auto element = type && *type != ElementType::None ? configuration.FindElement(*type) : nullptr;
    if (!element)
        nameNode.fail("unknown element " + inQuotes(name));
    return element;
}

/// [[position, value], ...] with distinct positions and values in [minValue, ∞).
AnimationCurve readCurve(const JsonNode& node, float minValue) {
    std::vector<AnimationCurve::Key> keys;
    for (const JsonNode& key : node.items(1)) {
        const auto pair = key.items();
        if (pair.size() != 2)
            key.fail("expected [position, value], found " + key.json().dump());
        const float time = pair[0].asFloat();
        for (const auto& earlier : keys)
            if (earlier.time == time)
                pair[0].fail("the curve has two keys at position " + pair[0].json().dump());
        keys.push_back({time, pair[1].asFloat(minValue)});
    }
    return AnimationCurve(std::move(keys));
}

std::shared_ptr<const LevelElementConfiguration> readAdditionalElement(const JsonNode& node,
                                                                       const GameConfiguration& configuration) {
    node.allowOnly({"element", "amount", "startedImplulse"});
    auto entry = std::make_shared<LevelElementConfiguration>();
    entry->elementConfiguration = readElement(node.at("element"), configuration);
    entry->amount = node.at("amount").asInt(1, 1000);
    entry->startedImplulse = node.at("startedImplulse").asFloat(0.0f, 100.0f);
    return entry;
}

std::shared_ptr<const LevelGoalSo> readGoal(const JsonNode& nameNode, const GameConfiguration& configuration) {
    const std::string name = nameNode.asName();
    for (const auto& goal : configuration.goals)
        if (goal->name == name)
            return goal;
    nameNode.fail("unknown goal " + inQuotes(name));
}

LevelGenerationSettings readSection(const JsonNode& node, const GameConfiguration& configuration) {
    node.allowOnly({"isEnabled", "startLevel", "endLevel", "difficultyCurve", "difficultyTolerance", "ruleDifficulties",
                    "mandatoryRules", "elementConfigurationSo", "levelElementSize", "mapScale", "amountCurve",
                    "levelGoalSo", "distributionFactor", "additionalElements", "simpleRules", "minElementSpeed"});
    LevelGenerationSettings section;
    section.isEnabled = node.boolOr("isEnabled", section.isEnabled);
    if (auto value = node.find("startLevel"))
        section.startLevel = value->asInt(1, kMaxLevel);
    if (auto value = node.find("endLevel"))
        section.endLevel = value->asInt(1, kMaxLevel);
    if (section.isEnabled && section.startLevel > section.endLevel)
        settingNode(node, "endLevel")
            .fail("endLevel " + std::to_string(section.endLevel) + " is below startLevel " +
                  std::to_string(section.startLevel) + ": the section has no levels");
    section.difficultyCurve = readCurve(node.at("difficultyCurve"), 0.0f);
    section.amountCurve = readCurve(node.at("amountCurve"), 0.0f);
    // A spread of shares lies between 0 and 1.
    section.difficultyTolerance = node.floatOr("difficultyTolerance", section.difficultyTolerance, 0.0f, 1.0f);
    section.distributionFactor = node.floatOr("distributionFactor", section.distributionFactor, 0.0f, 1.0f);
    section.levelElementSize = node.at("levelElementSize").asFloatAbove(0.0f, kMaxLevelElementSize);
    section.mapScale = node.at("mapScale").asFloat(kMinMapScale, kMaxMapScale);
    section.levelGoalSo = readGoal(node.at("levelGoalSo"), configuration);
    section.simpleRules = node.boolOr("simpleRules", section.simpleRules);
    section.MinElementSpeed = node.floatOr("minElementSpeed", section.MinElementSpeed, 0.0f, 100.0f);

    if (auto list = node.find("ruleDifficulties"))
        for (const JsonNode& entry : list->items()) {
            entry.allowOnly({"difficultyValue", "weight"});
            WeightedRuleDifficulty weighted;
            weighted.difficultyValue = entry.at("difficultyValue").asInt(1, kMaxElementsInRule);
            weighted.weight = entry.floatOr("weight", weighted.weight, 0.0f, 1e6f);
            section.ruleDifficulties.push_back(weighted);
        }

    std::vector<ElementType> placeable;
    for (const JsonNode& nameNode : node.at("elementConfigurationSo").items(1)) {
        auto element = readElement(nameNode, configuration);
        if (std::find(placeable.begin(), placeable.end(), element->elementType) != placeable.end())
            nameNode.fail("element " + inQuotes(nameNode.asString()) + " is listed twice");
        placeable.push_back(element->elementType);
        section.elementConfigurationSo.push_back(std::move(element));
    }
    if (auto list = node.find("additionalElements"))
        for (const JsonNode& entry : list->items()) {
            auto additional = readAdditionalElement(entry, configuration);
            const ElementType type = additional->elementConfiguration->elementType;
            if (std::find(placeable.begin(), placeable.end(), type) != placeable.end())
                entry.at("element").fail("element " + inQuotes(toString(type)) +
                                         " is already placed by this section (a level places each element once)");
            placeable.push_back(type);
            section.additionalElements.push_back(std::move(additional));
        }

    if (auto list = node.find("mandatoryRules"))
        for (const JsonNode& entry : list->items()) {
            auto rule = readGameRule(entry, configuration.elements);
            for (const auto& [type, amount] : rule->gameRule->scoreConditions)
                if (std::find(placeable.begin(), placeable.end(), type) == placeable.end())
                    entry.at("elements").fail("the section places no " + inQuotes(toString(type)));
            section.mandatoryRules.push_back(std::move(rule));
        }
    return section;
}

} // namespace

GeneratorSettings readGeneratorSettings(const JsonDocument& document, const GameConfiguration& configuration) {
    const JsonNode root = JsonNode::root(document);
    root.allowOnly({"rules", "generationSections"});
    GeneratorSettings settings;
    if (auto list = root.find("rules"))
        for (const JsonNode& entry : list->items()) {
            auto rule = readGameRule(entry, configuration.elements);
            settings.rulesDictionary[rule->gameRule->TotalAmount()].push_back(std::move(rule));
        }

    const JsonNode sections = root.at("generationSections");
    std::vector<std::string> pointers;
    for (const JsonNode& node : sections.items(1)) {
        LevelGenerationSettings section = readSection(node, configuration);
        if (section.isEnabled)
            for (std::size_t i = 0; i < settings.generationSections.size(); ++i) {
                const auto& other = settings.generationSections[i];
                if (other.isEnabled && section.startLevel <= other.endLevel && other.startLevel <= section.endLevel)
                    settingNode(node, "startLevel")
                        .fail("levels " + std::to_string(std::max(section.startLevel, other.startLevel)) + " to " +
                              std::to_string(std::min(section.endLevel, other.endLevel)) + " are also generated by " +
                              pointers[i]);
            }
        pointers.push_back(node.pointer());
        settings.generationSections.push_back(std::move(section));
    }
    const bool anyEnabled = std::any_of(settings.generationSections.begin(), settings.generationSections.end(),
                                        [](const LevelGenerationSettings& s) { return s.isEnabled; });
    if (!anyEnabled)
        sections.fail("no section has \"isEnabled\": true, so there are no levels to generate");
    return settings;
}

} // namespace game
