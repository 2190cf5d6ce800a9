/*
 * Turns the parsed document into a BoosterContainer entry by entry. The type is settled first,
 * since it is both the map key and the fallback view key, and the other fields then fill a fresh
 * record. Loading from a folder only puts the file read in front of the same checks.
 */
#include "game/core/boosters/booster_loader.h"

#include "game/core/boosters/booster_data.h"
#include "game/core/configuration/game_configuration.h"

#include <memory>
#include <string>

namespace game {

BoosterContainer readBoosters(const JsonDocument& document) {
    const JsonNode root = JsonNode::root(document);
    root.allowOnly({"boosters"});
    BoosterContainer::BoosterMap boosters;
    for (const JsonNode& node : root.at("boosters").items()) {
        node.allowOnly({"boosterType", "cost", "icon", "fullDuration", "physicsConfiguration", "boosterViewTemplate"});
        const JsonNode typeNode = node.at("boosterType");
        const std::string typeName = typeNode.asName();
        const auto type = boosterTypeFromString(typeName);
        // NONE is the value an unset BoosterData carries, so a name that resolves to it is refused
        // like an unknown one.
        if (!type || *type == BoosterType::NONE)
            typeNode.fail("unknown booster type \"" + typeName + "\"");
        // emplace keeps an existing entry, so without this check a second HEALTH entry would be
        // dropped silently.
        if (boosters.contains(*type))
            typeNode.fail("booster \"" + typeName + "\" is listed twice");

        auto data = std::make_shared<BoosterData>();
        data->boosterType = *type;
        data->cost = node.at("cost").asInt(0, 1000000);
        data->icon = node.at("icon").asName();
        data->fullDuration = node.at("fullDuration").asFloat(0.0f, 3600.0f);
        data->physicsConfiguration = readElementPhysicsConfiguration(node.at("physicsConfiguration"));
        const auto view = node.find("boosterViewTemplate");
        data->boosterViewController = view ? view->asName() : typeName;
        boosters.emplace(*type, std::move(data));
    }
    return BoosterContainer(std::move(boosters));
}

BoosterContainer loadBoosters(const std::filesystem::path& configDir) {
    return readBoosters(readJsonDocument(configDir, kBoostersFileName));
}

} // namespace game
