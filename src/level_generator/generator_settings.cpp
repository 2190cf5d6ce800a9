/*
 * Reads the level generator's settings from JSON and refuses, with an error at the setting to
 * blame, those that cannot give rules to their levels. readGeneratorSettings loads the rules into
 * a dictionary keyed by their total number of elements, then reads the sections in turn, compares
 * each enabled one with those before it for shared levels and tests it against the dictionary. The
 * rules must therefore be complete before the first section is checked. checkLevelsSettled is the
 * counterpart for finished levels: it reports one that still came out without rules, using the
 * file name and pointers kept in the settings.
 */
#include "level_generator/generator_settings.h"

#include "level_generator/element_types.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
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
    // A name that maps to None is refused like an unknown one. Callers dereference the result, so
    // fail must not return.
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
        // Positions are compared as floats, so 16777216 and 16777217 in the file count as the same
        // position.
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
    entry->startedImplulse = node.at("startedImplulse").asFloat(kMinStartedImpulse, 100.0f);
    return entry;
}

std::shared_ptr<const LevelGoalSo> readGoal(const JsonNode& nameNode, const GameConfiguration& configuration) {
    const std::string name = nameNode.asName();
    // The goal is shared with the configuration, not copied, and the first one with the name wins.
    // The function ends in fail and has no value to return after it.
    for (const auto& goal : configuration.goals)
        if (goal->name == name)
            return goal;
    nameNode.fail("unknown goal " + inQuotes(name));
}

using RulesDictionary = std::map<std::int32_t, std::vector<std::shared_ptr<const GameRuleSo>>>;

void addTypes(std::vector<ElementType>& types, const GameRule& rule) {
    for (const auto& condition : rule.scoreConditions)
        addUnique(types, condition.first);
}

/// What the draws of one section can give a level.
struct Drawable {
    /// The rule difficulties a draw can pick (weight above 0; with no weight at all the walk ends on the last one).
    std::vector<std::int32_t> drawn;
    /// Those of them that hold a rule the section keeps when drawn.
    std::vector<std::int32_t> kept;
    /// The animals the kept rules ask for.
    std::vector<ElementType> types;
};

// Works in two passes: first the difficulties the weights allow, then the rules behind each of
// them. With weights 1, 0 and 1 for the difficulties 2, 3 and 4, drawn is {2, 4}; if no rule of 4
// elements passes the tests, kept is {2}.
Drawable drawable(const LevelGenerationSettings& section, const std::vector<ElementType>& animals,
                  const RulesDictionary& rules) {
    Drawable result;
    for (const auto& entry : section.ruleDifficulties)
        if (entry.weight > 0.0f &&
            std::find(result.drawn.begin(), result.drawn.end(), entry.difficultyValue) == result.drawn.end())
            result.drawn.push_back(entry.difficultyValue);
    if (result.drawn.empty() && !section.ruleDifficulties.empty())
        result.drawn.push_back(section.ruleDifficulties.back().difficultyValue);
    // kept is filled in this order too, and checkSectionCanBeGenerated takes its last entry as the
    // largest rule.
    std::sort(result.drawn.begin(), result.drawn.end());
    for (std::int32_t difficulty : result.drawn) {
        // The dictionary is keyed by a rule's total number of elements, so a difficulty is such a
        // total. One without an entry stays in drawn, for the error text, but does not reach kept.
        const auto entry = rules.find(difficulty);
        if (entry == rules.end())
            continue;
        bool any = false;
        for (const auto& rule : entry->second) {
            const GameRule& conditions = *rule->gameRule;
            // A drawn rule is kept only when the section places everything it asks for (its additional elements
            // are never asked for) and, with simpleRules, when it names one animal.
            const bool placed = std::all_of(conditions.scoreConditions.begin(), conditions.scoreConditions.end(),
                                            [&](const ScoreCondition& c) { return contains(animals, c.first); });
            if (!placed || (section.simpleRules && !conditions.IsSimpleRule()))
                continue;
            any = true;
            addTypes(result.types, conditions);
        }
        if (any)
            result.kept.push_back(difficulty);
    }
    return result;
}

// The values 2, 3 and 5 with last set to " or " give "2, 3 or 5"; a single value comes out alone
// and an empty list as an empty text.
std::string joined(const std::vector<std::int32_t>& values, const char* last) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += i + 1 == values.size() ? last : ", ";
        text += std::to_string(values[i]);
    }
    return text;
}

/// Fails with the setting to blame when some level of the enabled `section` cannot come out of the generator
/// with rules: nothing to draw and nothing mandatory, or animals that can never be balanced within the
/// difficultyTolerance (an animal no rule asks for keeps a share of 0, and so does one the rules of a level have
/// no room for). The generator would otherwise try every such level a hundred times and leave it without rules.
void checkSectionCanBeGenerated(const JsonNode& root, const JsonNode& node, const LevelGenerationSettings& section,
                                const RulesDictionary& rules) {
    // animals[i] matches item i of elementConfigurationSo; the error for a single element further
    // down depends on that.
    std::vector<ElementType> animals;
    for (const auto& element : section.elementConfigurationSo)
        animals.push_back(element->elementType);
    const Drawable draws = drawable(section, animals, rules);
    std::vector<ElementType> mandatoryTypes;
    double mandatorySlots = 0.0;
    for (const auto& rule : section.mandatoryRules) {
        addTypes(mandatoryTypes, *rule->gameRule);
        mandatorySlots += rule->gameRule->TotalAmount();
    }
    // A mandatory rule may ask for a kind from additionalElements, which animals does not hold; it
    // then shares in the slots and has to be counted.
    std::vector<ElementType> kinds = animals;
    for (ElementType type : mandatoryTypes)
        addUnique(kinds, type);
    const bool mandatory = !section.mandatoryRules.empty();
    const std::string noRule = "no level of the section would get a rule";
    // Without mandatory rules a level depends on draws alone. The tests go from no difficulties,
    // to no rules at all, to none that fits, so the error names the most basic cause.
    if (!mandatory) {
        if (section.ruleDifficulties.empty())
            settingNode(node, "ruleDifficulties")
                .fail("there are no ruleDifficulties to draw rules by and no mandatoryRules: " + noRule);
        if (rules.empty())
            settingNode(root, "rules")
                .fail("there are no rules to draw, and " + node.pointer() + " has no mandatoryRules: " + noRule);
        if (draws.kept.empty())
            settingNode(node, "ruleDifficulties")
                .fail("no rule of \"rules\" with " + joined(draws.drawn, " or ") +
                      " elements can be drawn here: each asks for an animal that is not in elementConfigurationSo" +
                      (section.simpleRules ? ", or for more than one animal while simpleRules is set" : "") +
                      "; with no mandatoryRules " + noRule);
    }
    const double largestRule = draws.kept.empty() ? 0.0 : draws.kept.back();
    for (std::int32_t level = section.startLevel; level <= section.endLevel; ++level) {
        // The curve runs on the distance from startLevel: in a section that starts at level 11,
        // level 13 reads position 2.
        const float amount = section.amountCurve.Evaluate(static_cast<float>(level - section.startLevel));
        const bool drawing = amount > 0.0f && !draws.kept.empty();
        if (!drawing && !mandatory)
            settingNode(node, "amountCurve")
                .fail(fmt::format("amountCurve is {} at level {} and the section has no mandatoryRules: the level "
                                  "would get no rule",
                                  amount, level));
        // The shares are taken over the section's animals and whatever the mandatory rules add to them.
        if (kinds.size() < 2)
            continue; // one kind always has the whole share
        std::vector<ElementType> asked = mandatoryTypes;
        if (drawing)
            for (ElementType type : draws.types)
                addUnique(asked, type);
        // Draws go on while their sum is below the amount; the last one may add the largest rule.
        const double slots =
            mandatorySlots +
            (drawing ? std::min(std::ceil(static_cast<double>(amount)) - 1.0 + largestRule, 1000.0 * largestRule)
                     : 0.0);
        // An example for the slots: with amount 4.5 and a largest rule of 3, the drawn sum can
        // stand at 4 and still be below 4.5; one more rule brings it to 7, which is ceil(4.5) - 1
        // + 3. The other term caps this at a thousand times the largest rule.
        const auto count = static_cast<double>(kinds.size());
        // asked holds distinct kinds that are all in kinds, so equal sizes mean equal sets. With a
        // slot for each of them no kind is forced to a share of 0, and the level may settle.
        if (asked.size() >= kinds.size() && slots >= count)
            continue;
        // Some kind is left at a share of 0 while the others share the whole among at most this many kinds, so the
        // largest share, and with it the spread, is at least its inverse.
        const float spread = 1.0f / static_cast<float>(std::min({static_cast<double>(asked.size()), slots, count - 1}));
        // Take four kinds of which two are asked for, and five slots: the least of 2, 5 and 3 is
        // 2, so the spread is at least 0.5 and a tolerance of 0.3 fails. Passing shows merely that
        // this bound does not rule the level out; the attempts may still miss the tolerance, which
        // checkLevelsSettled reports.
        if (spread <= section.difficultyTolerance)
            continue;
        const std::string apart = fmt::format("the shares of the animals stay at least {} apart, above "
                                              "difficultyTolerance {}",
                                              spread, section.difficultyTolerance);
        for (std::size_t i = 0; i < animals.size(); ++i) {
            if (contains(asked, animals[i]))
                continue;
            // A drawable kind is missing from asked just when this level draws nothing, so the
            // curve is to blame and not the element.
            if (contains(draws.types, animals[i]))
                settingNode(node, "amountCurve")
                    .fail(fmt::format("amountCurve is {} at level {}: no rule is drawn for it and the mandatoryRules "
                                      "leave out {}, so {}",
                                      amount, level, inQuotes(toString(animals[i])), apart));
            // Neither the drawable nor the mandatory rules ask for this kind, so no curve could
            // help; the error goes to the element's own entry in the list.
            node.at("elementConfigurationSo")
                .items()[i]
                .fail("no rule the section can draw or must take asks for " + inQuotes(toString(animals[i])) +
                      ", so it never joins a level and " + apart);
        }
        // Reached when each animal is asked for. Kinds added by mandatory rules are in asked as
        // well, so the one cause left is too few slots.
        settingNode(node, "amountCurve")
            .fail(fmt::format("amountCurve is {} at level {}: the rules drawn for it fill at most {} boat slots, "
                              "fewer than the {} kinds to share them, so {}",
                              amount, level, slots, kinds.size(), apart));
    }
}

// Fills a section that starts with the defaults of its type, so an absent optional member keeps
// its default. The element lists are read before mandatoryRules, whose check needs the finished
// placeable list.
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
    // Either limit may be a default, so they are compared once both are settled; a disabled
    // section is let through.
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
    section.MinElementSpeed = node.floatOr("minElementSpeed", section.MinElementSpeed, kMinStartedImpulse, 100.0f);

    if (auto list = node.find("ruleDifficulties"))
        for (const JsonNode& entry : list->items()) {
            entry.allowOnly({"difficultyValue", "weight"});
            WeightedRuleDifficulty weighted;
            // Looked up later as the total number of elements in a rule, hence the limit
            // kMaxElementsInRule.
            weighted.difficultyValue = entry.at("difficultyValue").asInt(1, kMaxElementsInRule);
            weighted.weight = entry.floatOr("weight", weighted.weight, 0.0f, 1e6f);
            section.ruleDifficulties.push_back(weighted);
        }

    // Kinds placed so far, from elementConfigurationSo and then additionalElements; one list for
    // both catches a kind that appears twice across them.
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
            // An additional element satisfies a mandatory rule here, whereas a drawn rule is kept
            // for the animals of elementConfigurationSo alone.
            for (const auto& [type, amount] : rule->gameRule->scoreConditions)
                if (std::find(placeable.begin(), placeable.end(), type) == placeable.end())
                    entry.at("elements").fail("the section places no " + inQuotes(toString(type)));
            section.mandatoryRules.push_back(std::move(rule));
        }
    return section;
}

} // namespace

GeneratorSettings readGeneratorSettings(const JsonDocument& document, const GameConfiguration& configuration,
                                        const RuleEdit& editRule) {
    const JsonNode root = JsonNode::root(document);
    root.allowOnly({"rules", "generationSections"});
    GeneratorSettings settings;
    // Rules are optional at this point; checkSectionCanBeGenerated complains about their absence
    // when an enabled section depends on them.
    if (auto list = root.find("rules"))
        for (const JsonNode& entry : list->items()) {
            auto rule = readGameRule(entry, configuration.elements);
            // The edit may change the amounts, so it comes before the total is taken as the
            // dictionary key.
            if (editRule)
                rule = editRule(std::move(rule));
            settings.rulesDictionary[rule->gameRule->TotalAmount()].push_back(std::move(rule));
        }

    settings.file = document.file;
    const JsonNode sections = root.at("generationSections");
    // Pointer of each section read so far, at the index it has in generationSections, for naming
    // the other section in an overlap.
    std::vector<std::string> pointers;
    for (const JsonNode& node : sections.items(1)) {
        LevelGenerationSettings section = readSection(node, configuration);
        if (section.isEnabled) {
            for (std::size_t i = 0; i < settings.generationSections.size(); ++i) {
                const auto& other = settings.generationSections[i];
                // Both ends belong to a section: 1 to 10 and 10 to 20 share level 10, while 1 to
                // 10 and 11 to 20 are apart. Disabled sections take no part.
                if (other.isEnabled && section.startLevel <= other.endLevel && other.startLevel <= section.endLevel)
                    settingNode(node, "startLevel")
                        .fail("levels " + std::to_string(std::max(section.startLevel, other.startLevel)) + " to " +
                              std::to_string(std::min(section.endLevel, other.endLevel)) + " are also generated by " +
                              pointers[i]);
            }
            checkSectionCanBeGenerated(root, node, section, settings.rulesDictionary);
        }
        // Disabled sections are added too, so that the three lists keep the same indexes.
        pointers.push_back(node.pointer());
        settings.tolerancePointers.push_back(settingNode(node, "difficultyTolerance").pointer());
        settings.generationSections.push_back(std::move(section));
    }
    const bool anyEnabled = std::any_of(settings.generationSections.begin(), settings.generationSections.end(),
                                        [](const LevelGenerationSettings& s) { return s.isEnabled; });
    if (!anyEnabled)
        sections.fail("no section has \"isEnabled\": true, so there are no levels to generate");
    return settings;
}

// Stops at the first level without rules that an enabled section covers. Enabled sections do not
// overlap, since readGeneratorSettings refuses that, so at most one section can match a level.
void checkLevelsSettled(const GeneratorSettings& settings,
                        const std::vector<std::shared_ptr<const LevelConfigurationSo>>& levels) {
    for (const auto& asset : levels) {
        const LevelConfiguration& level = *asset->LevelConfiguration();
        if (!level.gameRules.empty())
            continue;
        for (std::size_t i = 0; i < settings.generationSections.size(); ++i) {
            const LevelGenerationSettings& section = settings.generationSections[i];
            if (!section.isEnabled || level.level < section.startLevel || level.level > section.endLevel)
                continue;
            throw ConfigError(settings.file, settings.tolerancePointers[i],
                              fmt::format("level {}: none of the attempts kept the shares of the animals within "
                                          "difficultyTolerance {} of each other (the attempts are logged above), so "
                                          "it got no rules; a larger tolerance, or rules that ask for the animals "
                                          "more evenly, let it settle",
                                          level.level, section.difficultyTolerance));
        }
    }
}

} // namespace game
