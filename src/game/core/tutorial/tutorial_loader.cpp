/*
 * Turns the parsed JSON into tutorial objects, checking as it goes and stopping at the first
 * problem. Keys are checked before values are read, and a container is returned only if the whole
 * list passed.
 */
#include "game/core/tutorial/tutorial_loader.h"

#include "game/core/tutorial/infinity_health_tutorial_data.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace game {

namespace {

LevelDiapasone readLevelDiapasone(const JsonNode& node) {
    node.allowOnly({"minLevel", "maxLevel"});
    LevelDiapasone range;
    range.minLevel = node.at("minLevel").asInt(1);
    // The minimum just read is the lower bound here: with minLevel 3, a maxLevel of 3 is accepted
    // and 2 is refused.
    range.maxLevel = node.at("maxLevel").asInt(range.minLevel);
    return range;
}

} // namespace

TutorialContainer readTutorials(const JsonDocument& document) {
    const JsonNode root = JsonNode::root(document);
    root.allowOnly({"tutorials"});
    TutorialContainer::TutorialList tutorials;
    std::set<std::string, std::less<>> names;
    for (const JsonNode& node : root.at("tutorials").items()) {
        node.allowOnly({"kind", "levelDiapasone"});
        const JsonNode kindNode = node.at("kind");
        const std::string kind = kindNode.asName();
        const LevelDiapasone range = readLevelDiapasone(node.at("levelDiapasone"));
        std::shared_ptr<const TutorialData> tutorial;
        // A new kind needs its own branch here. Failing on unknown kinds also ensures that the
        // pointer is set before TutorialName is called below.
        if (kind == "infinityHealth")
            tutorial = std::make_shared<InfinityHealthTutorialData>(range);
        else
            kindNode.fail("unknown tutorial kind \"" + kind + "\"");
        // Two entries with one name would share a single saved completion flag.
        if (!names.insert(tutorial->TutorialName()).second)
            kindNode.fail("tutorial \"" + tutorial->TutorialName() + "\" is listed twice");
        // Moved last, since the duplicate check still reads the name.
        tutorials.push_back(std::move(tutorial));
    }
    return TutorialContainer(std::move(tutorials));
}

TutorialContainer loadTutorials(const std::filesystem::path& configDir) {
    return readTutorials(readJsonDocument(configDir, kTutorialsFileName));
}

} // namespace game
