#include "game/core/ecs/systems/level/level_configuration_system.h"

#include "game/core/configuration/boat_configuration.h"
#include "game/core/configuration/game_configuration_service.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/ecs/systems/level/i_start_level_analytics.h"
#include "game/core/ecs/systems/slots/slot_links.h"
#include "game/core/elements/boat_element_view.h"
#include "game/core/elements/element_holder.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/elements/wall_controller.h"
#include "game/core/elements/wall_element_view.h"
#include "game/core/ui/game_ui_controller.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <stdexcept>

namespace game {

namespace {

constexpr float kPlayAreaHeight = 15.0f;
constexpr float kPlayAreaDepthFactor = 1.2f;
constexpr float kPlayAreaDepthMargin = 4.0f;
constexpr float kWallOffsetPerMapScale = 3.0f;

template <class T> T& wired(T* p, const char* what) {
    if (p == nullptr)
        throw std::logic_error(std::string("Level set-up: the level entity has no ") + what);
    return *p;
}

/// The water between the walls' inner faces; open on a side without a wall.
struct InnerWater {
    float left = -std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::max();
    float bottom = -std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::max();

    /// Narrows the water by a wall centred at `centre` with extent `size` (x, z) whose normal points inwards.
    void bound(engine::Vector3 centre, engine::Vector2 size, engine::Vector3 normal) {
        if (std::fabs(normal.x) >= std::fabs(normal.z)) {
            if (normal.x > 0.0f)
                left = std::max(left, centre.x + 0.5f * size.x);
            else if (normal.x < 0.0f)
                right = std::min(right, centre.x - 0.5f * size.x);
        } else if (normal.z > 0.0f) {
            bottom = std::max(bottom, centre.z + 0.5f * size.y);
        } else {
            top = std::min(top, centre.z - 0.5f * size.y);
        }
    }
};

/// `v` within [low + radius, high - radius]; the middle when the two are closer than twice the radius.
float clampInside(float v, float low, float high, float radius) {
    const float from = low + radius;
    const float to = high - radius;
    return from <= to ? std::clamp(v, from, to) : 0.5f * (low + high);
}

/// The level keeps the boat where it was, but a smaller map's walls may now run across it or leave it outside,
/// out of reach of the wall collisions: such a boat is brought to the nearest place where it clears every wall.
void keepInside(ElementEntity& boat, const InnerWater& water) {
    if (!boat.hasPosition())
        return;
    const bool sized = boat.hasBoatConfiguration() && boat.boatConfiguration().Value;
    const float radius = sized                       ? boat.boatConfiguration().Value->size
                         : boat.hasCollisionRadius() ? boat.collisionRadius().Value
                                                     : 0.0f;
    const engine::Vector3 p = boat.position().Value;
    const engine::Vector3 inside{clampInside(p.x, water.left, water.right, radius), p.y,
                                 clampInside(p.z, water.bottom, water.top, radius)};
    if (inside.x != p.x || inside.z != p.z)
        boat.ReplacePosition(inside);
}

} // namespace

LevelConfigurationSystem::LevelConfigurationSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(
          contextHandler.Value()->Contexts().game->createCollector({GameMatcher::LevelConfiguration().added()})),
      _spawnerGroup(contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::Spawner())),
      _boatGroup(contextHandler.Value()->Contexts().element->getGroup(
          ElementMatcher::AllOf({ElementComponentsLookup::PlayerMarker}))),
      _wallGroup(contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::Wall())),
      _seatGroup(contextHandler.Value()->Contexts().element->getGroup(ElementMatcher::BoatSlot())),
      _elements(*contextHandler.Value()->Contexts().element) {}

void LevelConfigurationSystem::Construct(engine::di::Container& container) {
    _gameConfigurationService = container.resolve<GameConfigurationService>();
    _elementHolder = container.resolve<LazyResolve<ElementHolder>>();
    _gameAnalyticService = container.tryResolve<IStartLevelAnalytics>();
    _gameUIController = container.tryResolve<GameUIController>();
}

void LevelConfigurationSystem::executeCollected(std::vector<GameEntity*>& entities) {
    for (GameEntity* level : entities)
        setUp(*level);
}

void LevelConfigurationSystem::setUp(GameEntity& level) {
    const std::shared_ptr<const LevelConfiguration> configurationHandle = level.levelConfiguration().Value;
    const LevelConfiguration& configuration = wired(configurationHandle.get(), "level configuration");
    const float mapScale = configuration.mapScale;

    // Rules, goal and score.
    level.ReplaceCollectRules(configuration.gameRules);
    level.ReplaceLevelGoal(configuration.Goal());
    level.isLastRule(false);
    level.ReplaceScoreMultiplier(_gameConfigurationService->BaseScoreMultiplier());
    // The scene's interface; the tutorial's gold gift is paid only where a level has one.
    level.ReplaceGameUiController(_gameUIController.get());

    const float speedMultiplier = configuration.SpeedMultiplier();
    level.ReplaceBaseSpeedMultiplier(speedMultiplier);
    level.ReplaceBaseMaxSpeedMultiplier(2.0f * speedMultiplier);

    ElementEntity* boat = _boatGroup.getSingleEntity();
    if (boat) {
        boat->ReplaceLevelConfiguration(configurationHandle);
        // A delivery the previous attempt left unfinished went with its water: this attempt starts with an empty
        // boat that takes animals in and plays their outcome. (A seat or a boat left mid-outcome would wait for an
        // animation or a rule check that never comes; a boat already reloading is freed by its reload.)
        for (ElementEntity* seat : _seatGroup) {
            if (!seat->isSlotInProcessing() && !seat->isSlotIsCompleted())
                continue;
            // Its animal goes with the level it was caught in, also where the water stays for the next level (a
            // win answered with an offer): left behind half delivered, it would sit on the seat and be caught again.
            if (ElementEntity* held = linkedEntity(_elements, *seat)) {
                if (held->hasControlledElementIndex())
                    held->RemoveControlledElementIndex();
                held->isDispose(true);
            }
            freeSeat(*seat);
        }
        if (!boat->hasScoreReload() && (boat->isNegativeRule() || boat->isPositiveRule() || boat->isForceAttack())) {
            if (auto* view = viewAs<BoatElementView>(*boat))
                view->StopFight();
            boat->isForceAttack(false);
            boat->isSlotIsCompleted(false);
            boat->isNegativeRule(false);
            boat->isPositiveRule(false);
        }
    }

    // Walls grow with the map; their bounds after scaling frame the generated spawners.
    WallController& wallController = wired(level.wallController().Value, "wall controller");
    wallController.scale = {mapScale, mapScale, mapScale};
    float leftX = std::numeric_limits<float>::max();
    float bottomZ = std::numeric_limits<float>::max();
    float rightX = -std::numeric_limits<float>::max();
    float topZ = -std::numeric_limits<float>::max();
    InnerWater water;
    for (ElementEntity* wall : _wallGroup) {
        const auto* view = wall->hasView() ? dynamic_cast<const WallElementVIew*>(wall->view().Value) : nullptr;
        if (view == nullptr)
            continue;
        const engine::Vector3 position = view->Position();
        leftX = std::min(leftX, position.x);
        rightX = std::max(rightX, position.x);
        bottomZ = std::min(bottomZ, position.z);
        topZ = std::max(topZ, position.z);
        const engine::Vector3 size = view->Size();
        const engine::Vector2 extent{mapScale * size.x, mapScale * size.z};
        wall->ReplacePosition(position);
        wall->ReplaceSize(extent);
        water.bound(position, extent, view->Normal());
    }
    if (boat)
        keepInside(*boat, water);

    // The camera's play area.
    const auto holder = _elementHolder->Value();
    const float playWidth = holder->XScaleCurve().Evaluate(mapScale);
    const float playDepth = holder->YScaleCurve().Evaluate(mapScale);
    holder->BoxCollider().size = {playWidth, kPlayAreaHeight, playDepth * kPlayAreaDepthFactor + kPlayAreaDepthMargin};

    std::int32_t maxElementsInRule = 0;
    std::deque<std::shared_ptr<const GameRule>> ruleQueue;
    for (const auto& rule : configuration.gameRules) {
        const std::int32_t elements = rule->gameRule ? rule->gameRule->TotalAmount() : 0;
        maxElementsInRule = std::max(maxElementsInRule, elements);
        ruleQueue.push_back(rule->gameRule);
    }
    level.ReplaceMaxElementsInRule(maxElementsInRule);

    GameElementFactory& factory = wired(level.elementFactory().Value, "element factory");
    factory.InitStatistic(configuration);

    // The previous attempt's spawners go; the new ones are made after, so they are not caught here.
    for (ElementEntity* spawner : _spawnerGroup) {
        spawner->isSpawnerReady(false);
        spawner->isDispose(true);
    }
    if (!configuration.spawners.empty()) {
        factory.SpawnSpawners(configuration.spawners);
    } else {
        const float wallOffset = mapScale * kWallOffsetPerMapScale;
        const float minDistance = configuration.levelElementSize * wallOffset;
        factory.GenerateDynamicSpawners(wallOffset, minDistance, kDynamicSpawnerReloadTicks, leftX, rightX, bottomZ,
                                        topZ);
    }

    level.isWinPrepared(false);
    level.isWinCondition(false);
    level.isLoseCondition(false);
    level.isFirstLevelRule(true);
    level.ReplaceRuleMoveCount(0);
    level.ReplaceRuleQueue(std::move(ruleQueue)); // the rule picker runs later in this frame
    level.isResetAcceleration(true);
    level.isWaitingBeforeUserInput(true);

    if (_gameAnalyticService) {
        StartLevelPayload payload;
        payload.SetLevel(configuration.level);
        payload.SetDifficulty(configuration.LevelDifficulty());
        _gameAnalyticService->SendStartLevelAnalytics(payload);
    }
}

} // namespace game
