#pragma once
// Everything the game reads from assets/config, loaded and checked in one go.
#include "game/core/configuration/base_behaviour_configurer.h"
#include "game/core/configuration/basic_game_configuration.h"
#include "game/core/configuration/boat_configuration.h"
#include "game/core/configuration/config_json.h"
#include "game/core/configuration/element_configuration.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/configuration/level_goal.h"
#include "game/core/configuration/spawner_configuration.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace game {

/// The most elements one rule may ask for: the boat has this many slots.
inline constexpr std::int32_t kMaxElementsInRule = 5;

/// The loaded configuration. Records are shared and immutable; only the pirate configurers keep a counter.
struct GameConfiguration {
    /// Every level, ordered by level number (1, 2, ... without gaps).
    std::vector<std::shared_ptr<const LevelConfiguration>> levels;
    /// Every element kind, one per ElementType, in file order.
    std::vector<std::shared_ptr<const ElementConfiguration>> elements;
    /// The special-behaviour assets elements refer to, in file order.
    std::vector<std::shared_ptr<const BaseSpecialBehaviourConfigurationSo>> behaviours;
    /// The goal assets levels refer to, in file order.
    std::vector<std::shared_ptr<const LevelGoalSo>> goals;
    /// Every spawner asset, in file order (also the factory's default spawners).
    std::vector<std::shared_ptr<const SpawnerConfigurationSO>> spawnerConfigurations;
    /// The player's boat.
    std::shared_ptr<const BoatConfiguration> boatConfiguration;
    /// Game-wide tuning (hand it to GameConfigurationService).
    std::shared_ptr<const BasicGameConfiguration> basicGameConfiguration;

    /// The element kind of `type`, or null.
    [[nodiscard]] std::shared_ptr<const ElementConfiguration> FindElement(ElementType type) const;
};

/// Ranges a level stays playable in, for levels.json and for the level generator. Below the smallest map scale the
/// animals crowd through the walls; above the largest the camera no longer frames the water; an element larger
/// than the largest size could never pass another one, and below the smallest the animals are specks and a level
/// without spawners of its own lays out a grid of more spawn points than the game can hold.
inline constexpr float kMinMapScale = 0.8f;
inline constexpr float kMaxMapScale = 4.0f;
inline constexpr float kMinLevelElementSize = 0.1f;
inline constexpr float kMaxLevelElementSize = 1.5f;
/// The boat seats an animal that comes within its size of a seat, but pushes animals off at its size plus theirs:
/// a boat smaller than the smallest size, or than this share of an animal's radius (its physics size x the level's
/// element size / 2), seats animals too rarely for a level ever to end.
inline constexpr float kMinBoatSize = 0.3f;
inline constexpr float kMinBoatSizePerAnimalRadius = 0.5f;
/// An animal swims at least at the impulse it was spawned with. One slower than this comes to rest on its spawn
/// point, and a spawn point with an animal on it spawns nothing more: the level waits for ever for what it would
/// have spawned there.
inline constexpr float kMinStartedImpulse = 0.25f;

/// Loads game.json, boat.json, behaviours.json, elements.json, goals.json, spawners.json and levels.json from
/// `configDir`. Throws ConfigError ("file: /pointer: message") at the first problem; nothing is returned then.
GameConfiguration loadGameConfiguration(const std::filesystem::path& configDir);
/// The same chain over documents from anywhere (tools, fuzzing): `document(fileName)` gives each file's document
/// or throws ConfigError.
GameConfiguration loadGameConfiguration(const std::function<JsonDocument(const std::string& fileName)>& document);

/// The single file readers, for tools and tests; each takes its parsed document and what it refers to.
BasicGameConfiguration readBasicGameConfiguration(const JsonDocument& document);
BoatConfiguration readBoatConfiguration(const JsonDocument& document);
std::vector<std::shared_ptr<const BaseSpecialBehaviourConfigurationSo>> readBehaviours(const JsonDocument& document);
std::vector<std::shared_ptr<const ElementConfiguration>>
readElements(const JsonDocument& document,
             const std::vector<std::shared_ptr<const BaseSpecialBehaviourConfigurationSo>>& behaviours);
std::vector<std::shared_ptr<const LevelGoalSo>> readGoals(const JsonDocument& document);
std::vector<std::shared_ptr<const SpawnerConfigurationSO>> readSpawners(const JsonDocument& document);
/// Levels ordered by number; checks numbering and every reference.
std::vector<std::shared_ptr<const LevelConfiguration>>
readLevels(const JsonDocument& document, const std::vector<std::shared_ptr<const ElementConfiguration>>& elements,
           const std::vector<std::shared_ptr<const LevelGoalSo>>& goals,
           const std::vector<std::shared_ptr<const SpawnerConfigurationSO>>& spawners);
/// Whether the element kind is a pirate (rules may not ask for pirates).
bool isPirate(const ElementConfiguration& element);
/// Called for each slot of a rule being read with its element and how many of it the rule asks for so far; it
/// refuses the slot by failing it.
using RuleSlotCheck = std::function<void(const JsonNode& slot, const ElementConfiguration& element, std::int32_t count)>;
/// A rule {"elements": [element names], "name": string (optional)}: one name per boat slot, at most
/// kMaxElementsInRule, never a pirate; the name defaults to GameRuleSo::ToNameString of the conditions.
std::shared_ptr<const GameRuleSo>
readGameRule(const JsonNode& node, const std::vector<std::shared_ptr<const ElementConfiguration>>& elements,
             const RuleSlotCheck& checkSlot = {});
/// One entry of the "levels" list, checked like the shipped levels (the numbering is left to the caller).
std::shared_ptr<const LevelConfiguration>
readLevelEntry(const JsonNode& node, const std::vector<std::shared_ptr<const ElementConfiguration>>& elements,
               const std::vector<std::shared_ptr<const LevelGoalSo>>& goals,
               const std::vector<std::shared_ptr<const SpawnerConfigurationSO>>& spawners);
/// Physics settings from an object {mass, friction, size, additionalMinimalSpeedMultiplier} (boosters use it too).
ElementPhysicsConfiguration readElementPhysicsConfiguration(const JsonNode& node);

} // namespace game
