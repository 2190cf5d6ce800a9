// Cost of one simulation step while a level is really played: the sweeping player steers the boat through the
// level with the scripted finger (the end-to-end tests' input path), headless and silent.
//
// Cases:
//   busiest       the shipped level with the most elements, at its own load;
//   density/K     the same level with K times its elements on a map K times as large (the map, its walls and its
//                 spawn points scaled, so the elements really are there at the same density);
//   start_screen  the same level's start screen before the first touch (the game holds while its hand waits).
// Counters: `elements`, the mean elements on the water over the measured steps; `x_realtime`, seconds of game time
// (steps of 1/60 s) per second of wall time.
//
// So that nothing ends the level while it is measured, the played cases change the level: its goal is endless (the
// water fills up again as animals are rescued), its pirates are left out (a boarding holds the game whatever the
// boat's health) and the boat cannot break. A case's level is started and filled before its first run and played on
// from run to run; after ten minutes of game time it is started afresh between two steps (untimed).
#include "game/core/configuration/game_configuration.h"
#include "game/core/elements/element_holder.h"
#include "game/host/game_host.h"
#include "game/host/scripted_player.h"
#include "game/host/standard_error_log.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace game;

// The water fills for this long before a case is measured, and at least until it holds this share of the level's
// elements.
constexpr int kMaxFillFrames = 60 * 120;
constexpr int kMinFillFrames = 60 * 20;
constexpr double kFilledShare = 0.9;
// A level is played on across the runs of its case for this long at most, then started afresh (untimed): long enough
// to amortise the filling, and short enough that the boat has not yet delivered every kind of animal as often as
// the level places it, which wins even an endless level.
constexpr std::uint64_t kFramesPerLevel = 60 * 60 * 10;

std::shared_ptr<const LevelConfiguration> busiestLevel(const GameConfiguration& config) {
    std::shared_ptr<const LevelConfiguration> busiest;
    int most = -1;
    for (const auto& level : config.levels) {
        int count = 0;
        for (const auto& element : level->levelElements) count += element->amount;
        if (count > most) {
            most = count;
            busiest = level;
        }
    }
    return busiest;
}

/// The shipped configuration with its busiest level made endless and without pirates, at `factor` times its
/// elements: the map grows by the square root of `factor` each way, and every spawn point of the level is laid out
/// again on each of the factor tiles of its own size that the larger water holds. Spawners keep the base map's
/// distance to elements nearby, so the larger water fills as densely as the level's own.
std::shared_ptr<const GameConfiguration> playedConfiguration(int factor, int& levelNumber) {
    auto config = std::make_shared<GameConfiguration>(loadGameConfiguration(defaultAssetsDir() / "config"));
    const std::shared_ptr<const LevelConfiguration> busiest = busiestLevel(*config);
    const int tiles = static_cast<int>(std::lround(std::sqrt(static_cast<double>(factor))));
    auto level = std::make_shared<LevelConfiguration>(*busiest);
    level->mapScale = busiest->mapScale * static_cast<float>(tiles);

    auto goal = std::make_shared<LevelGoalSo>(*busiest->levelGoalSo);
    goal->levelGoal = std::make_shared<LevelGoal>(LevelGoal{LevelGoalType::NONE, true, false});
    level->levelGoalSo = goal;

    std::erase_if(level->levelElements, [](const auto& element) {
        return element->elementConfiguration->elementType == ElementType::Cat_PIRATE;
    });
    for (auto& element : level->levelElements) {
        auto scaled = std::make_shared<LevelElementConfiguration>(*element);
        scaled->amount *= factor;
        element = scaled;
    }

    if (tiles > 1) {
        // Tile (i, j) starts at the larger water's corner plus i and j tiles of the level's own water.
        const ElementHolderSettings water;
        const float m = busiest->mapScale;
        const float corner[] = {water.leftX * level->mapScale, water.bottomZ * level->mapScale};
        level->spawners.clear();
        for (int i = 0; i < tiles; ++i)
            for (int j = 0; j < tiles; ++j)
                for (const auto& spawner : busiest->spawners) {
                    auto placed = std::make_shared<SpawnerConfiguration>(*spawner);
                    const engine::Vector3 p = spawner->BasicSpawnPosition();
                    const float x = corner[0] + static_cast<float>(i) * (water.rightX - water.leftX) * m +
                                    (p.x - water.leftX * m);
                    const float z = corner[1] + static_cast<float>(j) * (water.topZ - water.bottomZ) * m +
                                    (p.z - water.bottomZ * m);
                    placed->overrideSpawnPosition = engine::Vector3{x, p.y, z};
                    level->spawners.push_back(std::move(placed));
                }
        auto basic = std::make_shared<BasicGameConfiguration>(*config->basicGameConfiguration);
        basic->elementSpawnerBlocker /= static_cast<float>(tiles);
        config->basicGameConfiguration = basic;
    }

    for (auto& entry : config->levels)
        if (entry == busiest) entry = level;
    levelNumber = level->level;
    return config;
}

std::shared_ptr<const GameConfiguration> shippedConfiguration(int& levelNumber) {
    auto config = std::make_shared<const GameConfiguration>(loadGameConfiguration(defaultAssetsDir() / "config"));
    levelNumber = busiestLevel(*config)->level;
    return config;
}

/// A case's name as one folder name ("density/4" -> "density_4").
std::string folderName(std::string name) {
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

/// One level in a host of its own: started, filled, and then stepped by the measurement.
class Level {
public:
    Level(const std::string& name, std::shared_ptr<const GameConfiguration> configuration, int level, bool play)
        : m_name(name), m_dataDir(std::filesystem::temp_directory_path() / ("boat_rescue_bench_" + folderName(name))) {
        std::filesystem::remove_all(m_dataDir);
        HostOptions options;
        options.configuration = std::move(configuration);
        options.level = level;
        options.dataDir = m_dataDir;
        options.audioBackend = engine::audio::AudioBackend::Silent; // measured without a sound device
        options.online = true;                                      // and without waiting for a network
        m_host = std::make_unique<GameHost>(options);
        if (play) {
            m_player = std::make_unique<SweepingPlayer>(*m_host);
            m_player->attach();
        }
        m_host->start();
        m_host->runUntil([this] { return m_host->levelEntity() && boat(); }, 600);
        if (!play) {
            m_host->runFrames(60); // the start screen is up and its hand waits
            return;
        }
        boat()->isInvulnerability(true);
        const std::size_t target = elementsOfTheLevel();
        int frame = 0;
        while (++frame < kMaxFillFrames) {
            m_host->runFrames(1);
            if (frame >= kMinFillFrames && static_cast<double>(onTheWater()) >= kFilledShare * target) break;
        }
        std::fprintf(stderr, "%s: %zu of the level's %zu elements on the water after %d frames, %d rescued so far\n",
                     name.c_str(), onTheWater(), target, frame, rescued());
    }
    ~Level() {
        if (m_player)
            std::fprintf(stderr, "%s: %d rescued after %llu frames\n", m_name.c_str(), rescued(),
                         static_cast<unsigned long long>(frames()));
        m_host->shutdown();
        m_host.reset();
        std::filesystem::remove_all(m_dataDir);
    }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    [[nodiscard]] GameHost& host() { return *m_host; }
    [[nodiscard]] std::uint64_t frames() const { return m_host->loop().time().frameCount; }
    [[nodiscard]] std::size_t onTheWater() {
        // Looked up once: building the matcher on every step would be counted in the step's time.
        if (!m_onTheWater)
            m_onTheWater = &m_host->contexts().element->getGroup(
                ElementMatcher::AllOf({ElementMatcher::ElementType(), ElementMatcher::InWater()}));
        return m_onTheWater->count();
    }
    [[nodiscard]] bool inPlay() const {
        const GameEntity* level = m_host->levelEntity();
        return level && !level->isPause() && !level->isWinCondition() && !level->isLoseCondition();
    }

private:
    ElementEntity* boat() {
        return m_host->contexts().element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
    }
    std::size_t elementsOfTheLevel() const {
        std::size_t count = 0;
        for (const auto& element : m_host->levelEntity()->levelConfiguration().Value->levelElements)
            count += static_cast<std::size_t>(element->amount);
        return count;
    }

    int rescued() {
        int count = 0;
        for (StatisticEntity* s : m_host->contexts().statistic->getGroup(StatisticMatcher::CompletedAmount()))
            count += s->completedAmount().Value;
        return count;
    }

    std::string m_name;
    std::filesystem::path m_dataDir;
    std::unique_ptr<GameHost> m_host;
    std::unique_ptr<SweepingPlayer> m_player;
    engine::ecs::Group<ElementEntity>* m_onTheWater = nullptr;
};

/// One measured step, kept out of line so that callgrind can count the steps alone
/// (`--toggle-collect='*measuredStep*'`).
[[gnu::noinline]] void measuredStep(GameHost& host) { host.runFrames(1); }

/// A case: how its level is made, and the level while the case runs.
struct Case {
    std::string name;
    std::function<std::unique_ptr<Level>()> make;
    bool played = true; // the level is in play (else held on its start screen) in every measured step
    std::unique_ptr<Level> level;
};

/// Measures single steps of the case's level; a played level is started afresh before a step once it has been
/// played long enough.
void measureSteps(benchmark::State& state, Case& c) {
    // The previous case's level goes first.
    static Case* running = nullptr;
    if (running && running != &c) running->level.reset();
    running = &c;
    if (!c.level) c.level = c.make();
    std::size_t elements = 0;
    std::int64_t steps = 0;
    std::int64_t outOfState = 0;
    std::chrono::duration<double> untimed{0.0};
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (c.played && c.level->frames() >= kFramesPerLevel) {
            state.PauseTiming();
            const auto pause = std::chrono::steady_clock::now();
            c.level.reset();
            c.level = c.make();
            untimed += std::chrono::steady_clock::now() - pause;
            state.ResumeTiming();
        }
        measuredStep(c.level->host());
        elements += c.level->onTheWater();
        if (c.level->inPlay() != c.played) ++outOfState;
        ++steps;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start - untimed;
    if (outOfState > 0) {
        state.SkipWithError(c.played ? "the level was not in play in every measured step"
                                     : "the start screen did not hold the game in every measured step");
        return;
    }
    state.counters["elements"] = steps > 0 ? static_cast<double>(elements) / static_cast<double>(steps) : 0.0;
    state.counters["x_realtime"] = wall.count() > 0.0
                                       ? static_cast<double>(steps) * engine::core::Time::fixedDeltaTime / wall.count()
                                       : 0.0;
}

Case playedCase(const std::string& name, int factor) {
    return {name, [name, factor] {
                int number = 0;
                auto configuration = playedConfiguration(factor, number);
                return std::make_unique<Level>(name, std::move(configuration), number, true);
            },
            true, nullptr};
}

Case startScreenCase() {
    return {"start_screen",
            [] {
                int number = 0;
                auto configuration = shippedConfiguration(number);
                return std::make_unique<Level>("start_screen", std::move(configuration), number, false);
            },
            false, nullptr};
}

} // namespace

int main(int argc, char** argv) {
    // The game's log stays out of the report on stdout, and only its warnings and errors are kept: writing its
    // chatter to a terminal would be measured with the steps.
    logToStandardError();
    spdlog::set_level(spdlog::level::warn);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::vector<Case> cases;
    cases.push_back(playedCase("busiest", 1));
    for (const int factor : {4, 16, 64}) cases.push_back(playedCase("density/" + std::to_string(factor), factor));
    cases.push_back(startScreenCase());
    for (Case& c : cases)
        benchmark::RegisterBenchmark(c.name.c_str(), [&c](benchmark::State& state) { measureSteps(state, c); })
            ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    cases.clear(); // every host shuts down before the program ends
    benchmark::Shutdown();
    return 0;
}
