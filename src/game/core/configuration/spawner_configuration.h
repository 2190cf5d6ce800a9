#pragma once
// Spawners: points on the water from which elements appear. The factory reads any of the three kinds below through
// ISpawnerConfiguration: a named spawner asset (spawners.json), a level's entry that refers to one and may override
// some values, and the records the factory builds itself for its grid of spawners.
#include "engine/math/vector.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// Where along Z the factory places a spawner by type.
enum class YSpawnerType : std::int32_t {
    MIDDLE = 0,
    UPPER_MIDDLE = 1,
    TOP = 2,
    LOWER_MIDDLE = 3,
    BOTTOM = 4,
};

/// Where along X the factory places a spawner by type.
enum class XSpawnerType : std::int32_t {
    MIDDLE = 0,
    LEFT = 1,
    RIGHT = 2,
};

/// The member's name ("UPPER_MIDDLE"); empty for a value that is no member.
std::string_view toString(YSpawnerType type);
std::string_view toString(XSpawnerType type);
/// The member with that exact name, if any.
std::optional<YSpawnerType> ySpawnerTypeFromString(std::string_view name);
std::optional<XSpawnerType> xSpawnerTypeFromString(std::string_view name);

/// What a spawner entity is made from.
class ISpawnerConfiguration {
public:
    virtual ~ISpawnerConfiguration() = default;
    /// Spawn point on the water plane (y is height).
    [[nodiscard]] virtual engine::Vector3 BasicSpawnPosition() const = 0;
    /// Ticks between two spawns (becomes the spawner's NeededTicks).
    [[nodiscard]] virtual std::int32_t SpawnReloadTicks() const = 0;
    /// The spawner's tick counter at creation (becomes its Tick).
    [[nodiscard]] virtual std::int32_t StartedTicks() const = 0;
    /// The spawner may spawn at once (becomes its SpawnerReady flag).
    [[nodiscard]] virtual bool ReadyOnStart() const = 0;
    [[nodiscard]] virtual game::YSpawnerType YSpawnerType() const = 0;
    [[nodiscard]] virtual game::XSpawnerType XSpawnerType() const = 0;
};

/// A named spawner asset (spawners.json); the list of all of them is also the factory's default spawners.
struct SpawnerConfigurationSO final : ISpawnerConfiguration {
    /// The asset's name, as levels refer to it.
    std::string name;
    /// Spawn point (x, y, z); y is 0 on the water.
    engine::Vector3 basicSpawnPosition{};
    /// Ticks between two spawns (>= 1).
    std::int32_t spawnReloadTicks = 0;
    /// Tick counter at creation (>= 0).
    std::int32_t startedTicks = 0;
    /// May spawn at once.
    bool readyOnStart = false;
    /// Placement along Z when placed by type.
    game::YSpawnerType ySpawnerType = game::YSpawnerType::MIDDLE;
    /// Placement along X when placed by type.
    game::XSpawnerType xSpawnerType = game::XSpawnerType::MIDDLE;

    [[nodiscard]] engine::Vector3 BasicSpawnPosition() const override { return basicSpawnPosition; }
    [[nodiscard]] std::int32_t SpawnReloadTicks() const override { return spawnReloadTicks; }
    [[nodiscard]] std::int32_t StartedTicks() const override { return startedTicks; }
    [[nodiscard]] bool ReadyOnStart() const override { return readyOnStart; }
    [[nodiscard]] game::YSpawnerType YSpawnerType() const override { return ySpawnerType; }
    [[nodiscard]] game::XSpawnerType XSpawnerType() const override { return xSpawnerType; }
};

/// A level's spawner: an asset plus optional overrides. An absent override falls back to the asset; the two
/// placement types always come from the asset.
struct SpawnerConfiguration final : ISpawnerConfiguration {
    /// The asset; never null in loaded data.
    std::shared_ptr<const SpawnerConfigurationSO> spawnerConfigurationSO;
    /// Replaces the asset's spawn point when present.
    std::optional<engine::Vector3> overrideSpawnPosition;
    /// Replaces the asset's reload ticks when present (>= 1).
    std::optional<std::int32_t> overrideSpawnReloadTicks;
    /// Replaces the asset's start ticks when present (>= 0).
    std::optional<std::int32_t> overrideStartedTicks;
    /// Replaces the asset's ready-on-start when present.
    std::optional<bool> overrideReadyOnStart;

    [[nodiscard]] engine::Vector3 BasicSpawnPosition() const override {
        return overrideSpawnPosition.value_or(spawnerConfigurationSO->basicSpawnPosition);
    }
    [[nodiscard]] std::int32_t SpawnReloadTicks() const override {
        return overrideSpawnReloadTicks.value_or(spawnerConfigurationSO->spawnReloadTicks);
    }
    [[nodiscard]] std::int32_t StartedTicks() const override {
        return overrideStartedTicks.value_or(spawnerConfigurationSO->startedTicks);
    }
    [[nodiscard]] bool ReadyOnStart() const override {
        return overrideReadyOnStart.value_or(spawnerConfigurationSO->readyOnStart);
    }
    [[nodiscard]] game::YSpawnerType YSpawnerType() const override { return spawnerConfigurationSO->ySpawnerType; }
    [[nodiscard]] game::XSpawnerType XSpawnerType() const override { return spawnerConfigurationSO->xSpawnerType; }
};

/// A spawner made by code (the factory's grid); every value is writable.
struct RuntimeSpawnerConfiguration final : ISpawnerConfiguration {
    engine::Vector3 basicSpawnPosition{};
    std::int32_t spawnReloadTicks = 0;
    std::int32_t startedTicks = 0;
    bool readyOnStart = false;
    game::YSpawnerType ySpawnerType = game::YSpawnerType::MIDDLE;
    game::XSpawnerType xSpawnerType = game::XSpawnerType::MIDDLE;

    [[nodiscard]] engine::Vector3 BasicSpawnPosition() const override { return basicSpawnPosition; }
    [[nodiscard]] std::int32_t SpawnReloadTicks() const override { return spawnReloadTicks; }
    [[nodiscard]] std::int32_t StartedTicks() const override { return startedTicks; }
    [[nodiscard]] bool ReadyOnStart() const override { return readyOnStart; }
    [[nodiscard]] game::YSpawnerType YSpawnerType() const override { return ySpawnerType; }
    [[nodiscard]] game::XSpawnerType XSpawnerType() const override { return xSpawnerType; }
};

} // namespace game
