/*
 * Builds the game configuration from seven JSON documents, checking values against ranges and
 * names against the assets read earlier. Order matters: behaviours come before elements, and
 * elements, goals and spawners before levels, because the later readers turn names into shared
 * pointers to those assets. Two checks that need several documents at once, boat size against
 * animal size and top speed against level difficulty, run last. A fault is thrown as a ConfigError
 * from the node that holds it, so loading stops at the first one and the caller gets no partial
 * result.
 */
#include "game/core/configuration/game_configuration.h"

#include "game/core/configuration/parrot_behaviour_configurer.h"
#include "game/core/configuration/pirate_behaviour_configurer.h"
#include "game/core/elements/element_holder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace game {
namespace {

constexpr std::int32_t kMaxTicks = 60 * 60 * 10; // ten minutes of simulation

// Sizes: an element as wide as the water could never pass another one; one a tenth of a cat's is a speck nobody
// can see to catch.
constexpr float kMinBodySize = 0.1f;
// The boat shares this upper limit; its lower one is kMinBoatSize.
constexpr float kMaxBodySize = 3.0f;
// Speeds (units per second): one tick's move must stay shorter than a wall is thick plus the smallest animal's
// radius, or an animal at top speed goes through a wall; the element top speed is up to about three times
// maxSpeed once a level speeds up, and the boat's speed is its own.
constexpr float kMaxElementSpeed = 10.0f;
constexpr float kMaxBoatSpeed = 15.0f;
// Faster than a unit a tick, an animal passes through a wall.
constexpr float kMaxTopSpeed = 60.0f;
// A boat slower than this takes more than twenty seconds to cross the water: the stick hardly moves it.
constexpr float kMinBoatSpeed = 0.5f;
constexpr float kMaxExploseForce = 100.0f;
// A parrot is startled from (or waits to land for) this far at most, and flies this long at most when startled:
// beyond that it takes off from, or waits out, animals across half the water, or stays up for half a minute and
// more each time, and a rule that asks for it is hardly ever filled.
constexpr float kMaxParrotSpace = 4.0f;
constexpr std::int32_t kMaxParrotFlightTicks = 60 * 30;
// Spawn blockers longer than this would leave no free spawn point on the water.
constexpr float kMaxSpawnBlocker = 6.0f;

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

/// Looks named assets up and reports an unknown name at the node that holds it.
template <class T>
std::shared_ptr<const T> findNamed(const std::vector<std::shared_ptr<const T>>& assets, const JsonNode& nameNode,
                                   std::string_view what) {
    // The scan returns the first match. The readers of behaviours, goals and spawners refuse
    // repeated names, so there is at most one match in the lists they build.
    const std::string name = nameNode.asName();
    for (const auto& asset : assets)
        if (asset->name == name) return asset;
    // fail never returns, which is why the function can end without a return statement.
    nameNode.fail("unknown " + std::string(what) + " " + inQuotes(name));
}

/// Fails at `nameNode` when `name` was already used by an earlier entry.
void checkUnique(std::map<std::string, std::string>& seen, const std::string& name, const JsonNode& nameNode,
                 std::string_view what) {
    // emplace leaves an existing entry alone, so on a repeat `it->second` still holds the pointer
    // of the first definition. Two goals with one name at entries 0 and 3 are reported at
    // /goals/3/name with "first at /goals/0/name".
    const auto [it, inserted] = seen.emplace(name, nameNode.pointer());
    if (!inserted) nameNode.fail(std::string(what) + " " + inQuotes(name) + " is defined twice (first at " +
                                 it->second + ")");
}

std::shared_ptr<const ElementConfiguration>
findElement(const std::vector<std::shared_ptr<const ElementConfiguration>>& elements, const JsonNode& nameNode) {
    const std::string name = nameNode.asName();
    const auto type = elementTypeFromString(name);
    // A name can be a valid type and still fail here: the type must also have an entry in
    // `elements`. None is refused even if the name parses to it, so a rule or level never refers
    // to it.
    if (type && *type != ElementType::None)
        for (const auto& element : elements)
            if (element->elementType == *type) return element;
    nameNode.fail("unknown element " + inQuotes(name));
}

std::shared_ptr<const SpawnerConfiguration>
readLevelSpawner(const JsonNode& node, const std::vector<std::shared_ptr<const SpawnerConfigurationSO>>& spawners) {
    node.allowOnly({"spawner", "overrideSpawnPosition", "overrideSpawnReloadTicks", "overrideStartedTicks",
                    "overrideReadyOnStart"});
    auto spawner = std::make_shared<SpawnerConfiguration>();
    spawner->spawnerConfigurationSO = findNamed(spawners, node.at("spawner"), "spawner");
    // An override that is left out is not assigned, so the field keeps the state
    // SpawnerConfiguration gives it. The tick limits are the same as those in readSpawners, so an
    // override cannot reach a value that the spawner's own entry could not hold.
    if (auto value = node.find("overrideSpawnPosition")) spawner->overrideSpawnPosition = value->asVector3();
    if (auto value = node.find("overrideSpawnReloadTicks")) spawner->overrideSpawnReloadTicks = value->asInt(1, kMaxTicks);
    if (auto value = node.find("overrideStartedTicks")) spawner->overrideStartedTicks = value->asInt(0, kMaxTicks);
    if (auto value = node.find("overrideReadyOnStart")) spawner->overrideReadyOnStart = value->asBool();
    return spawner;
}

/// How far from the middle a spawn point may lie along x and along z at `mapScale`: inside the walls.
engine::Vector2 insideWalls(float mapScale) {
    // The limits are distances from the middle, so the left and bottom edges are expected to be
    // negative. The nearer of two opposite edges counts, which makes one limit hold on both sides.
    // With edges at -10 and 8, a wall 1 thick and map scale 2, the limit would be (8 - 0.5) x 2 =
    // 15.
    const ElementHolderSettings water;
    const float halfWall = water.wallThickness * 0.5f;
    return {(std::min(-water.leftX, water.rightX) - halfWall) * mapScale,
            (std::min(-water.bottomZ, water.topZ) - halfWall) * mapScale};
}

/// A level's own spawn point must lie inside the walls its map scale gives the water, or what it spawns is out of
/// reach from the start.
void checkInsideWalls(const SpawnerConfiguration& spawner, float mapScale, const JsonNode& entry) {
    const auto [maxX, maxZ] = insideWalls(mapScale);
    // The position is asked of the level's spawner, not of the shared asset, so the overrides must
    // have been read before this check.
    const engine::Vector3 p = spawner.BasicSpawnPosition();
    // Both comparisons are strict: a point exactly on the limit is refused. The height y is not
    // looked at.
    if (std::fabs(p.x) < maxX && std::fabs(p.z) < maxZ) return;
    // The fault goes to the override if the level wrote one, otherwise to the spawner's name, as
    // the position then comes from the named asset.
    std::ostringstream message;
    message << "spawn point (" << p.x << ", " << p.z << ") lies outside the walls of this level (x within " << maxX
            << ", z within " << maxZ << " at map scale " << mapScale << ")";
    (entry.find("overrideSpawnPosition") ? entry.at("overrideSpawnPosition") : entry.at("spawner")).fail(message.str());
}

std::shared_ptr<const LevelConfiguration>
readLevel(const JsonNode& node, const std::vector<std::shared_ptr<const ElementConfiguration>>& elements,
          const std::vector<std::shared_ptr<const LevelGoalSo>>& goals,
          const std::vector<std::shared_ptr<const SpawnerConfigurationSO>>& spawners) {
    node.allowOnly({"level", "levelName", "levelElements", "spawners", "rules", "goal", "levelElementSize", "mapScale",
                    "additionalSpaceBetweenLevelElements"});
    auto level = std::make_shared<LevelConfiguration>();
    // The lower bound of 1 also matters to readLevels, which expects the numbering to start there.
    level->level = node.at("level").asInt(1, 100000);
    level->levelName = node.at("levelName").asName();
    level->levelElementSize =
        node.floatOr("levelElementSize", level->levelElementSize, kMinLevelElementSize, kMaxLevelElementSize);
    // Must be read before the spawners, whose points are checked against the walls at this scale.
    level->mapScale =
        node.find("mapScale") ? node.at("mapScale").asFloat(kMinMapScale, kMaxMapScale) : level->mapScale;
    level->additionalSpaceBetweenLevelElements =
        node.floatOr("additionalSpaceBetweenLevelElements", level->additionalSpaceBetweenLevelElements, 0.0f, 20.0f);
    // Must be set before the rules are read, because the goal decides whether the placed amounts
    // limit them.
    level->levelGoalSo = findNamed(goals, node.at("goal"), "goal");

    std::map<ElementType, std::string> placedAt;
    for (const JsonNode& entry : node.at("levelElements").items(1)) {
        entry.allowOnly({"element", "amount", "startedImplulse"});
        auto levelElement = std::make_shared<LevelElementConfiguration>();
        const JsonNode nameNode = entry.at("element");
        levelElement->elementConfiguration = findElement(elements, nameNode);
        // Keyed by type, so a level has one amount per kind. If a kind could appear twice, the
        // rule check below would compare with one of the amounts and not with their sum.
        const auto [it, inserted] = placedAt.emplace(levelElement->elementConfiguration->elementType, nameNode.pointer());
        if (!inserted) nameNode.fail("element " + inQuotes(nameNode.asString()) + " is placed twice (first at " +
                                     it->second + ")");
        levelElement->amount = entry.at("amount").asInt(1, 1000);
        levelElement->startedImplulse = entry.at("startedImplulse").asFloat(kMinStartedImpulse, 100.0f);
        // One element is added per JSON entry and in the same order; checkBoatSeatsAnimals relies
        // on this to get from an index back to the entry.
        level->levelElements.push_back(std::move(levelElement));
    }

    // The list may be missing or empty, unlike the elements and the rules, which need at least one
    // entry each.
    if (auto list = node.find("spawners"))
        for (const JsonNode& entry : list->items()) {
            level->spawners.push_back(readLevelSpawner(entry, spawners));
            checkInsideWalls(*level->spawners.back(), level->mapScale, entry);
        }

    // With infinitySpawn the placed amount is no upper limit for what a rule may ask, so only the
    // presence of the kind is checked.
    const bool endless = level->levelGoalSo->levelGoal->infinitySpawn;
    for (const JsonNode& ruleNode : node.at("rules").items(1)) {
        // The check runs once per slot while readGameRule walks the rule, with the number of slots
        // of that kind so far. The level's elements must therefore be complete by now, and the
        // fault lands on the exact slot that breaks the limit.
        auto asset = readGameRule(ruleNode, elements, [&](const JsonNode& slot, const ElementConfiguration& element,
                                                          std::int32_t count) {
            const LevelElementConfiguration* placed = level->FindLevelElement(element.elementType);
            if (placed == nullptr) slot.fail("the level does not place element " + inQuotes(slot.asString()));
            // If a level places 2 of a kind and a rule names it three times, the first two slots
            // pass with counts 1 and 2 and the third fails with 3. Each rule is measured alone;
            // the demands of several rules are not added up.
            if (!endless && count > placed->amount)
                slot.fail("the rule asks for " + std::to_string(count) + " " + inQuotes(slot.asString()) +
                          " but the level places only " + std::to_string(placed->amount));
        });
        level->gameRules.push_back(std::move(asset));
    }
    return level;
}

/// The entry of levels.json that holds level `number` (read and checked before).
JsonNode levelNode(const JsonDocument& levelsDocument, std::int32_t number) {
    // The entry is searched by its number and not by index, since levels.json may list the levels
    // in any order while readLevels returns them sorted.
    const JsonNode list = JsonNode::root(levelsDocument).at("levels");
    for (const JsonNode& node : list.items())
        if (node.at("level").asInt() == number)
            return node;
    list.fail("no level " + std::to_string(number));
}

/// Every animal a level places must be one the boat can seat. The fault is reported at the boat's size when
/// boat.json gives one, else (the default boat) at the animal's entry in the level.
void checkBoatSeatsAnimals(const BoatConfiguration& boat, const JsonDocument& boatDocument,
                           const std::vector<std::shared_ptr<const LevelConfiguration>>& levels,
                           const JsonDocument& levelsDocument) {
    for (const auto& level : levels)
        for (std::size_t i = 0; i < level->levelElements.size(); ++i) {
            const LevelElementConfiguration& placed = *level->levelElements[i];
            const ElementConfiguration& element = *placed.elementConfiguration;
            const float size = element.elementPhysicsConfiguration->size;
            // The level's element size scales the animal, so the same kind can fit in one level
            // and not in another. An animal of size 1.5 at element size 2 has a radius of 1.5 x 2
            // x 0.5 = 1.5.
            const float radius = size * level->levelElementSize * 0.5f;
            // Equality passes. The boat's size is taken as configured, without the level's element
            // size, whereas the radius includes it.
            if (boat.size >= kMinBoatSizePerAnimalRadius * radius)
                continue;
            std::ostringstream message;
            message << "a boat of size " << boat.size << " cannot seat the " << toString(element.elementType)
                    << " of level " << level->level << " (its radius " << radius << " is its size " << size
                    << " x the level's element size " << level->levelElementSize << " / 2): the boat must be at least "
                    << kMinBoatSizePerAnimalRadius << " x the radius of every animal, here "
                    << kMinBoatSizePerAnimalRadius * radius;
            // A boat.json without a size leaves nothing to point at there, so the default boat's
            // fault is reported in levels.json instead.
            if (const auto boatSize = JsonNode::root(boatDocument).find("size"))
                boatSize->fail(message.str());
            // Index i is valid in the JSON list too, because readLevel keeps one element per entry
            // in file order.
            levelNode(levelsDocument, level->level).at("levelElements").items()[i].at("element").fail(message.str());
        }
}

/// A level's difficulty speeds its animals up (top speed: the game's maxSpeed x 2 x (difficulty / 100 + 1)); past
/// a unit a tick they pass through the walls and the level never clears.
void checkTopSpeeds(const BasicGameConfiguration& basic,
                    const std::vector<std::shared_ptr<const LevelConfiguration>>& levels,
                    const JsonDocument& levelsDocument) {
    for (const auto& level : levels) {
        const float difficulty = level->LevelDifficulty();
        // With maxSpeed 10 and a speed multiplier of 3 the result is 10 x 2 x 3 = 60, which still
        // passes; a multiplier of 3.5 gives 70 and fails.
        const float topSpeed = basic.maxSpeed * 2.0f * level->SpeedMultiplier();
        if (topSpeed <= kMaxTopSpeed)
            continue;
        std::ostringstream message;
        message << "the level's difficulty " << difficulty << " drives its animals up to " << topSpeed
                << " units a second (maxSpeed " << basic.maxSpeed << " x 2 x (difficulty / 100 + 1)), more than the "
                << kMaxTopSpeed << " the walls hold: lower its animals' amounts, impulses or base difficulties";
        // The difficulty comes from the level as a whole, so the fault is put at the level's entry
        // and not at a single animal.
        levelNode(levelsDocument, level->level).fail(message.str());
    }
}

} // namespace

// Goes by the type of the behaviour asset, not by its name or the element's type. A special
// configuration without an asset gives a null pointer, for which dynamic_cast yields null, so such
// an element is no pirate.
bool isPirate(const ElementConfiguration& element) {
    return element.elementSpecialConfiguration &&
           dynamic_cast<const PirateSpecialBehaviourConfigurationSo*>(
               element.elementSpecialConfiguration->behaviourConfigurationSo.get()) != nullptr;
}

std::shared_ptr<const GameRuleSo>
readGameRule(const JsonNode& node, const std::vector<std::shared_ptr<const ElementConfiguration>>& elements,
             const RuleSlotCheck& checkSlot) {
    // The slots are a flat list of names that is folded into one condition per kind, in order of
    // first appearance: A, B, A becomes A with 2 and B with 1.
    node.allowOnly({"name", "elements"});
    auto rule = std::make_shared<GameRule>();
    const JsonNode elementList = node.at("elements");
    const auto slots = elementList.items(1);
    // The limit applies to slots, not to different kinds, so naming one kind repeatedly uses it up
    // as well.
    if (slots.size() > static_cast<std::size_t>(kMaxElementsInRule))
        elementList.fail("a rule asks for at most " + std::to_string(kMaxElementsInRule) + " elements, found " +
                         std::to_string(slots.size()));
    for (const JsonNode& slot : slots) {
        const auto element = findElement(elements, slot);
        auto condition = std::find_if(rule->scoreConditions.begin(), rule->scoreConditions.end(),
                                      [&](const ScoreCondition& c) { return c.first == element->elementType; });
        // insert returns the position of the new entry, which must replace the end iterator before
        // the count is raised through it. A new kind starts at 0 and the increment below makes it
        // 1.
        if (condition == rule->scoreConditions.end())
            condition = rule->scoreConditions.insert(rule->scoreConditions.end(), {element->elementType, 0});
        ++condition->second;
        // The caller's check sees the count with this slot included, and it runs before the pirate
        // test. For a pirate the level does not place, the caller's message therefore comes first.
        // An empty check is skipped.
        if (checkSlot) checkSlot(slot, *element, condition->second);
        if (isPirate(*element)) slot.fail("a rule cannot ask for the pirate " + inQuotes(slot.asString()));
    }
    auto asset = std::make_shared<GameRuleSo>();
    // The fallback name is made from the finished conditions, so it must be taken before the rule
    // is moved into the asset below; after the move `rule` is null.
    asset->name = node.find("name") ? node.at("name").asName() : GameRuleSo::ToNameString(rule->scoreConditions);
    asset->gameRule = std::move(rule);
    return asset;
}

// Reads and checks a single level by itself. Repeated or missing level numbers are found only by
// readLevels, and the boat and top speed checks only run in loadGameConfiguration, so a caller
// that uses this alone gets none of them.
std::shared_ptr<const LevelConfiguration>
readLevelEntry(const JsonNode& node, const std::vector<std::shared_ptr<const ElementConfiguration>>& elements,
               const std::vector<std::shared_ptr<const LevelGoalSo>>& goals,
               const std::vector<std::shared_ptr<const SpawnerConfigurationSO>>& spawners) {
    return readLevel(node, elements, goals, spawners);
}

// Null when the configuration has no element of this type. The result shares ownership, so it
// stays valid after the configuration is gone.
std::shared_ptr<const ElementConfiguration> GameConfiguration::FindElement(ElementType type) const {
    for (const auto& element : elements)
        if (element->elementType == type) return element;
    return nullptr;
}

BasicGameConfiguration readBasicGameConfiguration(const JsonDocument& document) {
    const JsonNode root = JsonNode::root(document);
    // All nine keys are required here, unlike in boat.json: each is read with at, which fails when
    // the key is missing.
    root.allowOnly({"exploseForce", "exploseDeltaSpeedIncrease", "baseMaxSpeed", "maxSpeed", "boatSpawnerBlocker",
                    "elementSpawnerBlocker", "baseScoreMultiplier", "maxScoreMultiplier", "deltaScoreMultiplier"});
    BasicGameConfiguration config;
    config.exploseForce = root.at("exploseForce").asFloat(0.0f, kMaxExploseForce);
    config.exploseDeltaSpeedIncrease = root.at("exploseDeltaSpeedIncrease").asFloat(0.0f, 100.0f);
    config.baseMaxSpeed = root.at("baseMaxSpeed").asFloatAbove(0.0f, kMaxElementSpeed);
    // The lower bound is the value read just before, so the order of these two lines matters. With
    // baseMaxSpeed 4, a maxSpeed of 3 fails as out of range [4, 10], while 4 itself is accepted.
    config.maxSpeed = root.at("maxSpeed").asFloat(config.baseMaxSpeed, kMaxElementSpeed);
    config.boatSpawnerBlocker = root.at("boatSpawnerBlocker").asFloat(0.0f, kMaxSpawnBlocker);
    config.elementSpawnerBlocker = root.at("elementSpawnerBlocker").asFloat(0.0f, kMaxSpawnBlocker);
    config.baseScoreMultiplier = root.at("baseScoreMultiplier").asInt(1, 1000);
    // Bounded below by the base multiplier in the same way, so the highest multiplier is never
    // under the starting one: a base of 3 with a maximum of 2 is refused.
    config.maxScoreMultiplier = root.at("maxScoreMultiplier").asInt(config.baseScoreMultiplier, 1000);
    config.deltaScoreMultiplier = root.at("deltaScoreMultiplier").asInt(0, 1000);
    return config;
}

BoatConfiguration readBoatConfiguration(const JsonDocument& document) {
    const JsonNode root = JsonNode::root(document);
    // Each key is optional and an empty object gives the default boat. The ranges below apply only
    // to values that are written in the file; a changed default in BoatConfiguration is not
    // checked against them.
    root.allowOnly({"velocity", "size", "pullRadius", "pullStrength", "maxHealth"});
    BoatConfiguration config;
    if (auto v = root.find("velocity"))
        config.velocity = v->asFloat(kMinBoatSpeed, kMaxBoatSpeed);
    if (auto v = root.find("size"))
        config.size = v->asFloat(kMinBoatSize, kMaxBodySize);
    if (auto v = root.find("pullRadius")) config.pullRadius = v->asFloatAbove(0.0f, 100.0f);
    if (auto v = root.find("pullStrength")) config.pullStrength = v->asFloat(0.0f, 1000.0f);
    if (auto v = root.find("maxHealth")) config.maxHealth = v->asInt(1, 100000);
    return config;
}

std::vector<std::shared_ptr<const BaseSpecialBehaviourConfigurationSo>> readBehaviours(const JsonDocument& document) {
    const JsonNode root = JsonNode::root(document);
    root.allowOnly({"behaviours"});
    std::vector<std::shared_ptr<const BaseSpecialBehaviourConfigurationSo>> result;
    std::map<std::string, std::string> seen;
    for (const JsonNode& node : root.at("behaviours").items()) {
        // Name and kind are read before allowOnly, because which other keys are allowed depends on
        // the kind. An entry of unknown kind is thus reported for its kind and not for its other
        // keys.
        const JsonNode nameNode = node.at("name");
        const std::string name = nameNode.asName();
        checkUnique(seen, name, nameNode, "behaviour");
        const JsonNode kindNode = node.at("kind");
        const std::string kind = kindNode.asName();
        if (kind == "parrot") {
            node.allowOnly({"name", "kind", "parrotConfiguration"});
            const JsonNode c = node.at("parrotConfiguration");
            c.allowOnly({"spaceToLanding", "spaceToFlying", "minimumFlyingTimer"});
            auto parrot = std::make_shared<ParrotConfiguration>();
            parrot->spaceToLanding = c.at("spaceToLanding").asFloatAbove(0.0f, kMaxParrotSpace);
            parrot->spaceToFlying = c.at("spaceToFlying").asFloatAbove(0.0f, kMaxParrotSpace);
            // A flight time of 0 is accepted, whereas both distances above must be strictly
            // greater than 0.
            parrot->minimumFlyingTimer = c.at("minimumFlyingTimer").asInt(0, kMaxParrotFlightTicks);
            auto asset = std::make_shared<ParrotSpecialBehaviourConfigurationSo>();
            asset->name = name;
            // One configurer is made per asset and not per element, so elements that name the same
            // behaviour share it.
            asset->parrotBehaviourConfigurer = std::make_shared<ParrotBehaviourConfigurer>(std::move(parrot));
            result.push_back(std::move(asset));
        } else if (kind == "pirate") {
            node.allowOnly({"name", "kind", "pirateConfiguration"});
            const JsonNode c = node.at("pirateConfiguration");
            c.allowOnly({"abardageCost", "neededScoreCountMultiplier", "lastRulePriority"});
            auto pirate = std::make_shared<PirateConfiguration>();
            pirate->abardageCost = c.at("abardageCost").asInt(0, 1000000);
            pirate->neededScoreCountMultiplier = c.at("neededScoreCountMultiplier").asInt(0, 1000);
            // Left out, the priority keeps the default of PirateConfiguration. Negative values are
            // allowed.
            if (auto v = c.find("lastRulePriority")) pirate->lastRulePriority = v->asInt(-1000000, 1000000);
            auto asset = std::make_shared<PirateSpecialBehaviourConfigurationSo>();
            asset->name = name;
            // This configurer is shared as well, and with it the counter the pirate keeps:
            // elements that name one pirate asset count together, while two assets count
            // separately.
            asset->pirateBehaviourConfigurer = std::make_shared<PirateBehaviourConfigurer>(std::move(pirate));
            result.push_back(std::move(asset));
        } else {
            kindNode.fail("unknown behaviour kind " + inQuotes(kind) + " (expected \"parrot\" or \"pirate\")");
        }
    }
    return result;
}

ElementPhysicsConfiguration readElementPhysicsConfiguration(const JsonNode& node) {
    node.allowOnly({"mass", "friction", "size", "additionalMinimalSpeedMultiplier"});
    ElementPhysicsConfiguration physics;
    physics.mass = node.at("mass").asFloatAbove(0.0f, 1000.0f);
    // Each tick multiplies the velocity by 1 - friction/60, so 30 halves it and 60 stops the body
    // at once. A value above 60 would make the factor negative and turn the motion round, hence
    // the upper limit.
    physics.friction = node.at("friction").asFloat(0.0f, 60.0f);
    // This is the size before the level's element size is applied, so the limits do not bound the
    // size on the water by themselves.
    physics.size = node.at("size").asFloat(kMinBodySize, kMaxBodySize);
    physics.additionalMinimalSpeedMultiplier = node.at("additionalMinimalSpeedMultiplier").asFloat(0.0f, 100.0f);
    return physics;
}

std::vector<std::shared_ptr<const ElementConfiguration>>
readElements(const JsonDocument& document,
             const std::vector<std::shared_ptr<const BaseSpecialBehaviourConfigurationSo>>& behaviours) {
    const JsonNode root = JsonNode::root(document);
    root.allowOnly({"elements"});
    std::vector<std::shared_ptr<const ElementConfiguration>> result;
    std::map<std::string, std::string> seen;
    for (const JsonNode& node : root.at("elements").items()) {
        node.allowOnly({"elementType", "elementViewTemplate", "uiElementViewTemplate", "elementPhysicsConfiguration",
                        "isPullable", "isCollectable", "isColiisiable", "isMoveable", "score", "attack",
                        "restoreHealth", "baseDifficulty", "collisionAccelerator", "specialBehaviour"});
        auto element = std::make_shared<ElementConfiguration>();
        const JsonNode typeNode = node.at("elementType");
        const std::string typeName = typeNode.asName();
        const auto type = elementTypeFromString(typeName);
        // None is a value of the enum but no kind of element, so it is refused together with names
        // that do not parse.
        if (!type || *type == ElementType::None) typeNode.fail("unknown element type " + inQuotes(typeName));
        // Keeps one entry per type name; findElement and GameConfiguration::FindElement return the
        // first match, so a second entry would never be found.
        checkUnique(seen, typeName, typeNode, "element");
        element->elementType = *type;
        // Both view keys fall back to the type's name. A key that is written must be a non-empty
        // string, so an empty one fails and does not count as left out.
        element->elementViewTemplate =
            node.find("elementViewTemplate") ? node.at("elementViewTemplate").asName() : typeName;
        element->uiElementViewTemplate =
            node.find("uiElementViewTemplate") ? node.at("uiElementViewTemplate").asName() : typeName;
        element->elementPhysicsConfiguration = std::make_shared<const ElementPhysicsConfiguration>(
            readElementPhysicsConfiguration(node.at("elementPhysicsConfiguration")));
        element->isPullable = node.at("isPullable").asBool();
        element->isCollectable = node.at("isCollectable").asBool();
        element->isColiisiable = node.at("isColiisiable").asBool();
        element->isMoveable = node.at("isMoveable").asBool();
        element->score = node.at("score").asInt(0, 100000);
        element->attack = node.at("attack").asInt(0, 100000);
        element->restoreHealth = node.at("restoreHealth").asInt(0, 100000);
        element->baseDifficulty = node.at("baseDifficulty").asFloat(0.0f, 1000.0f);
        element->collisionAccelerator = node.at("collisionAccelerator").asBool();
        // Without this key the pointer stays null, which BehaviourConfigurer answers with null and
        // LastRulePripority with 0.
        if (auto behaviour = node.find("specialBehaviour")) {
            auto special = std::make_shared<ElementSpecialConfiguration>();
            special->behaviourConfigurationSo = findNamed(behaviours, *behaviour, "behaviour");
            element->elementSpecialConfiguration = std::move(special);
        }
        result.push_back(std::move(element));
    }
    return result;
}

std::vector<std::shared_ptr<const LevelGoalSo>> readGoals(const JsonDocument& document) {
    const JsonNode root = JsonNode::root(document);
    root.allowOnly({"goals"});
    std::vector<std::shared_ptr<const LevelGoalSo>> result;
    std::map<std::string, std::string> seen;
    for (const JsonNode& node : root.at("goals").items()) {
        node.allowOnly({"name", "levelGoalType", "infinitySpawn", "autoLeveling"});
        auto asset = std::make_shared<LevelGoalSo>();
        const JsonNode nameNode = node.at("name");
        asset->name = nameNode.asName();
        checkUnique(seen, asset->name, nameNode, "goal");
        auto goal = std::make_shared<LevelGoal>();
        const JsonNode typeNode = node.at("levelGoalType");
        const auto type = levelGoalTypeFromString(typeNode.asName());
        if (!type) typeNode.fail("unknown goal type " + inQuotes(typeNode.asString()));
        goal->levelGoalType = *type;
        // Both flags are off unless the file sets them. infinitySpawn also lifts the limit that
        // readLevel puts on the counts in a rule.
        goal->infinitySpawn = node.boolOr("infinitySpawn", false);
        goal->autoLeveling = node.boolOr("autoLeveling", false);
        asset->levelGoal = std::move(goal);
        result.push_back(std::move(asset));
    }
    return result;
}

std::vector<std::shared_ptr<const SpawnerConfigurationSO>> readSpawners(const JsonDocument& document) {
    const JsonNode root = JsonNode::root(document);
    root.allowOnly({"spawners"});
    std::vector<std::shared_ptr<const SpawnerConfigurationSO>> result;
    std::map<std::string, std::string> seen;
    for (const JsonNode& node : root.at("spawners").items()) {
        node.allowOnly({"name", "basicSpawnPosition", "spawnReloadTicks", "startedTicks", "readyOnStart",
                        "ySpawnerType", "xSpawnerType"});
        auto spawner = std::make_shared<SpawnerConfigurationSO>();
        const JsonNode nameNode = node.at("name");
        spawner->name = nameNode.asName();
        checkUnique(seen, spawner->name, nameNode, "spawner");
        const JsonNode position = node.at("basicSpawnPosition");
        spawner->basicSpawnPosition = position.asVector3();
        // Each level checks the point against its own walls; one outside the walls of the largest water is out of
        // every level's reach.
        const auto [maxX, maxZ] = insideWalls(kMaxMapScale);
        // The number in each pair is the index in [x, y, z]: it picks the coordinate to test and,
        // on a fault, the entry of the JSON array to report. Index 1, the height, has no limit. As
        // in checkInsideWalls, a point exactly on the limit is refused.
        for (const auto& [axis, limit] : {std::pair{0, maxX}, std::pair{2, maxZ}})
            if (const float v = axis == 0 ? spawner->basicSpawnPosition.x : spawner->basicSpawnPosition.z;
                !(std::fabs(v) < limit)) {
                std::ostringstream message;
                message << "spawn point " << v << " lies outside the walls of every level (within " << limit
                        << " at the largest map scale, " << kMaxMapScale << ")";
                position.items()[static_cast<std::size_t>(axis)].fail(message.str());
            }
        // A reload takes at least one tick, while startedTicks may be 0.
        spawner->spawnReloadTicks = node.at("spawnReloadTicks").asInt(1, kMaxTicks);
        spawner->startedTicks = node.at("startedTicks").asInt(0, kMaxTicks);
        spawner->readyOnStart = node.at("readyOnStart").asBool();
        const JsonNode yNode = node.at("ySpawnerType");
        const auto y = ySpawnerTypeFromString(yNode.asName());
        // The name was already read as a non-empty string, so this failure means that the text
        // matches no known type.
        if (!y) yNode.fail("unknown Y spawner type " + inQuotes(yNode.asString()));
        spawner->ySpawnerType = *y;
        const JsonNode xNode = node.at("xSpawnerType");
        const auto x = xSpawnerTypeFromString(xNode.asName());
        if (!x) xNode.fail("unknown X spawner type " + inQuotes(xNode.asString()));
        spawner->xSpawnerType = *x;
        result.push_back(std::move(spawner));
    }
    return result;
}

std::vector<std::shared_ptr<const LevelConfiguration>>
readLevels(const JsonDocument& document, const std::vector<std::shared_ptr<const ElementConfiguration>>& elements,
           const std::vector<std::shared_ptr<const LevelGoalSo>>& goals,
           const std::vector<std::shared_ptr<const SpawnerConfigurationSO>>& spawners) {
    const JsonNode root = JsonNode::root(document);
    root.allowOnly({"levels"});
    const JsonNode list = root.at("levels");
    // Sorted by level number, so the file may list the levels in any order. numberAt keeps the
    // pointers apart, for the message about a repeated number.
    std::map<std::int32_t, std::shared_ptr<const LevelConfiguration>> byNumber;
    std::map<std::int32_t, std::string> numberAt;
    for (const JsonNode& node : list.items(1)) {
        auto level = readLevel(node, elements, goals, spawners);
        const auto [it, inserted] = numberAt.emplace(level->level, node.pointer());
        if (!inserted) node.at("level").fail("level " + std::to_string(level->level) + " is defined twice (first at " +
                                             it->second + ")");
        // std::move is only a cast here and the level object itself stays where it is, so the
        // number is readable whichever argument is evaluated first. `level` is null afterwards.
        byNumber.emplace(level->level, std::move(level));
    }
    // Walks the sorted numbers next to a counter. For levels 1, 2 and 4 the counter stands at 3
    // when 4 comes up, and the message says that level 3 is missing from 1 to 4. Repeats were
    // refused above, so a mismatch is always a gap.
    std::int32_t expected = 1;
    for (const auto& [number, level] : byNumber) {
        if (number != expected)
            list.fail("level " + std::to_string(expected) + " is missing (levels are numbered 1 to " +
                      std::to_string(byNumber.rbegin()->first) + ")");
        ++expected;
    }
    // With the numbering checked, level n ends up at index n - 1.
    std::vector<std::shared_ptr<const LevelConfiguration>> result;
    result.reserve(byNumber.size());
    for (auto& entry : byNumber) result.push_back(std::move(entry.second));
    return result;
}

GameConfiguration loadGameConfiguration(const std::filesystem::path& configDir) {
    // The lambda holds configDir by reference, which is enough because the other overload uses it
    // only during this call.
    return loadGameConfiguration([&configDir](const std::string& fileName) { return readJsonDocument(configDir, fileName); });
}

// Takes the documents from any source that maps a file name to a JsonDocument. All seven are
// fetched before the first is checked, so a file that cannot be read or parsed is reported before
// a wrong value in another one.
GameConfiguration loadGameConfiguration(const std::function<JsonDocument(const std::string& fileName)>& document) {
    const JsonDocument gameDocument = document("game.json");
    const JsonDocument boatDocument = document("boat.json");
    const JsonDocument behavioursDocument = document("behaviours.json");
    const JsonDocument elementsDocument = document("elements.json");
    const JsonDocument goalsDocument = document("goals.json");
    const JsonDocument spawnersDocument = document("spawners.json");
    // The documents stay alive as locals to the end of the function, because the two last checks
    // go back to the boat's and the levels' JSON to place their faults.
    const JsonDocument levelsDocument = document("levels.json");

    // Everything is built into locals; the caller only ever sees a fully checked configuration.
    auto basic = std::make_shared<const BasicGameConfiguration>(readBasicGameConfiguration(gameDocument));
    auto boat = std::make_shared<const BoatConfiguration>(readBoatConfiguration(boatDocument));
    auto behaviours = readBehaviours(behavioursDocument);
    auto elements = readElements(elementsDocument, behaviours);
    auto goals = readGoals(goalsDocument);
    auto spawners = readSpawners(spawnersDocument);
    auto levels = readLevels(levelsDocument, elements, goals, spawners);
    // Needs finished levels, as it follows each placed element to its physics settings. It runs
    // before the speed check, so a configuration with both faults reports the boat first.
    checkBoatSeatsAnimals(*boat, boatDocument, levels, levelsDocument);
    checkTopSpeeds(*basic, levels, levelsDocument);

    GameConfiguration configuration;
    // The moves come after the last check, which still reads `levels` and `basic`. Levels,
    // elements and the other assets refer to each other by shared pointers, so moving the lists
    // leaves those links intact.
    configuration.levels = std::move(levels);
    configuration.elements = std::move(elements);
    configuration.behaviours = std::move(behaviours);
    configuration.goals = std::move(goals);
    configuration.spawnerConfigurations = std::move(spawners);
    configuration.boatConfiguration = std::move(boat);
    configuration.basicGameConfiguration = std::move(basic);
    return configuration;
}

} // namespace game
