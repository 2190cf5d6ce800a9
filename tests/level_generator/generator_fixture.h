#pragma once
// Small hand-made element kinds, rules and a captured log for the level generator tests.
#include "game/core/configuration/game_rule.h"
#include "game/core/configuration/level_configuration.h"
#include "level_generator/level_generation_settings.h"

#include "core/ecs/systems/level/level_test_data.h"

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace game::testing {

/// A logger whose lines read "<level>|<text>".
struct CapturedLog {
    CapturedLog() {
        logger = std::make_shared<spdlog::logger>("generator", std::make_shared<spdlog::sinks::ostream_sink_st>(text));
        logger->set_pattern("%l|%v");
    }
    [[nodiscard]] std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(text.str());
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }
    /// How many lines equal `line` exactly.
    [[nodiscard]] long count(const std::string& line) const {
        const auto all = lines();
        return std::count(all.begin(), all.end(), line);
    }

    std::ostringstream text;
    std::shared_ptr<spdlog::logger> logger;
};

using testdata::placed;
using testdata::rule;

/// The test kind of `type` (pirates with their behaviour) weighing `baseDifficulty` in the level difficulty.
inline std::shared_ptr<const ElementConfiguration> element(ElementType type, float baseDifficulty = 1.0f) {
    auto config = std::make_shared<ElementConfiguration>(*testdata::element(type));
    config->baseDifficulty = baseDifficulty;
    return config;
}

/// An enabled section of levels 1 to `count` over `elements`, with flat curves and a plain goal.
inline LevelGenerationSettings section(std::vector<std::shared_ptr<const ElementConfiguration>> elements,
                                       std::int32_t count = 1) {
    LevelGenerationSettings settings;
    settings.isEnabled = true;
    settings.startLevel = 1;
    settings.endLevel = count;
    settings.difficultyCurve = AnimationCurve({{0.0f, 10.0f}});
    settings.amountCurve = AnimationCurve({{0.0f, 4.0f}});
    settings.ruleDifficulties = {{1, 1.0f}};
    settings.elementConfigurationSo = std::move(elements);
    settings.levelElementSize = 1.0f;
    settings.mapScale = 1.0f;
    settings.levelGoalSo = testdata::goal(LevelGoalType::CLEAR_ELEMENTS);
    return settings;
}

/// The levels of generated level assets, in order.
inline std::vector<std::shared_ptr<const LevelConfiguration>>
levelsOf(const std::vector<std::shared_ptr<const LevelConfigurationSo>>& assets) {
    std::vector<std::shared_ptr<const LevelConfiguration>> levels;
    for (const auto& asset : assets)
        levels.push_back(asset->LevelConfiguration());
    return levels;
}

/// `level` as the asset a level list holds.
inline std::shared_ptr<const LevelConfigurationSo> asset(std::shared_ptr<const LevelConfiguration> level) {
    return std::make_shared<const LevelConfigurationSo>(std::move(level));
}

} // namespace game::testing
