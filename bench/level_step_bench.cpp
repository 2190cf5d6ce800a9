// Cost of one simulation step of a busy level, headless, at 1x, 4x and 16x its usual element count.
#include "game/core/configuration/game_configuration.h"
#include "game/host/game_host.h"
#include "game/host/standard_error_log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <memory>

namespace {

using namespace game;

/// The busiest shipped level with every element amount multiplied by `factor`.
std::shared_ptr<const GameConfiguration> scaledConfiguration(int factor, int& levelNumber) {
    auto config = std::make_shared<GameConfiguration>(loadGameConfiguration(defaultAssetsDir() / "config"));
    std::shared_ptr<const LevelConfiguration> busiest;
    int most = -1;
    for (const auto& level : config->levels) {
        int count = 0;
        for (const auto& element : level->levelElements) count += element->amount;
        if (count > most) {
            most = count;
            busiest = level;
        }
    }
    // Pirates would board the idle boat and end the run; the rest of the list is scaled.
    auto level = std::make_shared<LevelConfiguration>(*busiest);
    std::erase_if(level->levelElements, [](const auto& element) {
        return element->elementConfiguration->elementType == ElementType::Cat_PIRATE;
    });
    for (auto& element : level->levelElements) {
        auto scaled = std::make_shared<LevelElementConfiguration>(*element);
        scaled->amount *= factor;
        element = scaled;
    }
    for (auto& entry : config->levels)
        if (entry == busiest) entry = level;
    levelNumber = level->level;
    return config;
}

void BM_LevelStep(benchmark::State& state) {
    logToStandardError(); // the game's log stays out of the report on stdout
    const int factor = static_cast<int>(state.range(0));
    HostOptions options;
    options.configuration = scaledConfiguration(factor, options.level);
    options.dataDir = std::filesystem::temp_directory_path() / "boat_rescue_bench";
    options.audioBackend = engine::audio::AudioBackend::Silent; // the step is measured without a sound device
    options.online = true; // and without waiting for a network
    std::filesystem::remove_all(options.dataDir);
    GameHost host(options);
    // A short touch ends the start screen; then the boat is left alone.
    host.setInputScript([](long long frame) -> std::optional<engine::Vector2> {
        if (frame > 30 && frame < 40) return engine::Vector2{0.5f, 0.0f};
        return std::nullopt;
    });
    host.start();
    host.runFrames(45);
    // Spawners reload fast so the water fills with the whole (scaled) element list.
    for (ElementEntity* spawner : host.contexts().element->getGroup(ElementMatcher::Spawner()).getEntities())
        spawner->ReplaceNeededTicks(2);
    // Nothing may end the level while it is measured: the idle boat takes no damage.
    if (ElementEntity* boat = host.contexts().element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity())
        boat->isInvulnerability(true);
    host.runFrames(60 * 20);
    for (auto _ : state) host.runFrames(1);
    state.counters["elements"] =
        static_cast<double>(host.contexts().element->getGroup(ElementMatcher::ElementType()).count());
    GameEntity* level = host.levelEntity();
    state.counters["paused"] = level && level->isPause() ? 1 : 0;
    state.counters["steps_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    host.shutdown();
    std::filesystem::remove_all(options.dataDir);
}

BENCHMARK(BM_LevelStep)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace
