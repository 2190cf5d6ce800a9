/*
 * Builds a level's entities by creating a blank one through the lazily resolved context handler
 * and adding components one at a time. Elements and boosters take their view from the pool or,
 * failing that, from a template, while walls and boat slots wrap views that already exist. The
 * bulk spawner methods all end in SpawnSpawner, so a spawner carries the same components wherever
 * its settings come from. Entities receive raw pointers to views and to the factory itself, so
 * both must outlive their use. The factory keeps no list of what it made.
 */
#include "game/core/elements/game_element_factory.h"

#include "engine/core/node.h"
#include "engine/di/container.h"
#include "engine/rx/reactive_collection.h"
#include "engine/rx/reactive_property.h"
#include "game/core/configuration/boat_configuration.h"
#include "game/core/configuration/element_configuration.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/configuration/spawner_configuration.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/elements/base_element_view.h"
#include "game/core/elements/boat_element_view.h"
#include "game/core/elements/boat_slot_view.h"
#include "game/core/elements/booster_view_controller.h"
#include "game/core/elements/element_holder.h"
#include "game/core/elements/follow_camera.h"
#include "game/core/elements/pool_service.h"
#include "game/core/elements/view_template_library.h"
#include "game/core/elements/wall_controller.h"
#include "game/core/elements/wall_element_view.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace game {
namespace {

// Grid counts beyond this are treated as a broken layout (a minimum distance far too small for the area).
constexpr double kMaxGridCount = 100000.0;

// Passes the pointer through so that it can be checked inside the member initializers. A null one
// throws there, before a factory object exists, and `what` names the culprit in the message.
template <class T> std::shared_ptr<T> required(std::shared_ptr<T> p, const char* what) {
    if (!p)
        throw std::invalid_argument(std::string("GameElementFactory: ") + what + " must not be null");
    return p;
}

// Smallest integer >= extent / minDistance, or 0 when that is not a usable count (below 1, infinite, NaN, huge).
int gridCount(float extent, float minDistance) {
    const double q = static_cast<double>(extent) / static_cast<double>(minDistance);
    // NaN fails every ordered comparison, so the negated test catches it too. These checks must
    // precede the cast below, because converting a NaN or out-of-range double to int is undefined.
    if (!(q > 0.0) || !std::isfinite(q) || q > kMaxGridCount)
        return 0;
    // Rounding up keeps the spacing above the minimum, since count - 1 gaps is always fewer than
    // extent / minDistance. Extent 8 with minimum 3 gives 2.67, so 3 points with gaps of 4.
    return static_cast<int>(std::ceil(q));
}

// Fraction of the extent at which point i lies: 0, 0.5 and 1 for three points. A single point
// would divide 0 by 0, so it is put on the low edge instead, not in the middle.
float gridStep(int i, int count) {
    if (count == 1)
        return 0.0f;
    return std::clamp(static_cast<float>(i) / static_cast<float>(count - 1), 0.0f, 1.0f);
}

} // namespace

// Only the pointers passed through required() are checked. Null entries inside the spawner list
// are accepted here and skipped by SpawnDefaultSpawners.
GameElementFactory::GameElementFactory(engine::di::Container& container,
                                       std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler,
                                       std::shared_ptr<LazyResolve<ElementHolder>> elementHolder,
                                       std::shared_ptr<const ViewTemplateLibrary> viewTemplates,
                                       std::string playerElementView,
                                       std::vector<std::shared_ptr<const SpawnerConfigurationSO>> spawnerConfigurations,
                                       std::shared_ptr<const BoatConfiguration> boatConfiguration,
                                       std::shared_ptr<PoolService> poolService)
    : m_container(container), m_contextHandler(required(std::move(contextHandler), "the context handle")),
      m_elementHolder(required(std::move(elementHolder), "the element holder handle")),
      m_viewTemplates(required(std::move(viewTemplates), "the view templates")),
      m_playerElementView(std::move(playerElementView)), m_spawnerConfigurations(std::move(spawnerConfigurations)),
      m_boatConfiguration(required(std::move(boatConfiguration), "the boat configuration")),
      m_poolService(required(std::move(poolService), "the pool")) {}

// `key` selects the pool entry and `templateKey` matters only when the pool has nothing for it. A
// pooled view is therefore reused even if the caller names another template. Callers must set size
// and animation state themselves, because a reused view still carries its previous ones.
BaseElementView& GameElementFactory::obtainView(ElementHolder& holder, std::string_view key,
                                                std::string_view templateKey, ViewKind fallback) {
    BaseElementView* view = nullptr;
    if (m_poolService->TryGetFromPool(key, holder.ElementTargetTransform(), view))
        return *view; // as it was pooled: hidden, with its old size and animation state
    BaseElementView& created = m_viewTemplates->Instantiate(templateKey, holder.ElementTargetTransform(), fallback);
    created.Hide();
    return created;
}

ElementEntity* GameElementFactory::SpawnElement(const ElementConfiguration& elementConfiguration) {
    const auto handler = m_contextHandler->Value();
    const auto holder = m_elementHolder->Value();
    const std::string key = PoolService::KeyOf(elementConfiguration.elementType);
    // This may point into `key` or into the configuration, so both have to stay alive until
    // obtainView returns.
    const std::string_view templateKey =
        elementConfiguration.elementViewTemplate.empty() ? std::string_view(key) : elementConfiguration.elementViewTemplate;
    // The view is obtained before the entity is created, so an exception here leaves no entity
    // without a view.
    BaseElementView& view = obtainView(*holder, key, templateKey, ViewKind::Pet);

    ElementEntity* entity = handler->CreateEntity<ElementEntity>();
    entity->AddName(key);
    entity->AddView(&view);
    entity->AddElementType(elementConfiguration.elementType);
    entity->AddElementFactory(this);
    // Raised last, when the name, view, type and factory are already in place for whatever reacts
    // to the flag.
    entity->isSpawningInProgress(true);
    return entity;
}

void GameElementFactory::SpawnPlayerControlElement(std::shared_ptr<const LevelConfiguration> payload) {
    const auto handler = m_contextHandler->Value();
    const auto holder = m_elementHolder->Value();
    engine::core::Node& playerPosition = holder->PlayerPosition();
    // Checked before anything is built, so a wrong template leaves no half-made boat behind.
    if (const ViewTemplate* t = m_viewTemplates->Find(m_playerElementView); t && t->kind != ViewKind::Boat)
        throw std::logic_error("GameElementFactory: the boat template '" + m_playerElementView +
                               "' does not build a boat view");
    // A template key that Find does not know passes the check above and is built here with the
    // Boat fallback kind.
    auto* boatView = dynamic_cast<BoatElementView*>(
        &m_viewTemplates->Instantiate(m_playerElementView, playerPosition, ViewKind::Boat));

    ElementEntity* boat = handler->CreateEntity<ElementEntity>();
    boat->AddName(kPlayerName);
    boat->AddView(boatView);
    // The world position is read once, at spawn. Moving the PlayerPosition node later does not
    // update this component by itself.
    boat->AddPosition(playerPosition.worldPosition());
    boat->AddPlayerMarker(kPlayerName);
    boat->AddElementFactory(this);
    boat->AddLevelConfiguration(std::move(payload));
    boat->AddBoatConfiguration(m_boatConfiguration);

    // The camera is optional, so the boat is already complete at this point and does not depend on
    // it.
    if (const auto camera = m_container.tryResolve<IFollowCamera>()) {
        camera->SetFollowTarget(boatView);
        // The camera gets the address of the holder's own box, not a snapshot, so later size
        // changes reach it. The holder must outlive that use.
        camera->SetConfiner(&holder->BoxCollider());
    }
}

void GameElementFactory::InitRules(std::shared_ptr<const LevelConfiguration> levelConfiguration) {
    const auto handler = m_contextHandler->Value();
    const auto holder = m_elementHolder->Value();
    GameEntity* level = handler->CreateEntity<GameEntity>();
    level->AddWallController(&holder->WallController());
    level->AddTick(0);
    level->AddScoreAmount(0);
    // Each call makes new reactive objects, so subscribers to an earlier level's score, rules or
    // health are not carried over to this one.
    level->AddReactiveScore(std::make_shared<engine::rx::ReactiveProperty<int>>(0));
    level->AddReactiveRules(
        std::make_shared<engine::rx::ReactiveCollection<std::shared_ptr<const ElementConfiguration>>>());
    level->AddHealthReactive(std::make_shared<engine::rx::ReactiveProperty<int>>(0));
    level->AddElementFactory(this);
    level->AddCurrentTutorials({});
    // Keep this addition last: anything reacting to the level configuration can then rely on the
    // score, rules and health components being there.
    level->AddLevelConfiguration(std::move(levelConfiguration));
}

ElementEntity* GameElementFactory::SpawnSpawner(const ISpawnerConfiguration& spawnerConfiguration) {
    ElementEntity* spawner = m_contextHandler->Value()->CreateEntity<ElementEntity>();
    spawner->AddTick(spawnerConfiguration.StartedTicks());
    spawner->AddSpawnPoint(spawnerConfiguration.BasicSpawnPosition());
    spawner->AddNeededTicks(spawnerConfiguration.SpawnReloadTicks());
    spawner->AddElementFactory(this);
    // Readiness is set before the Spawner flag, so an entity already has its ticks, position and
    // ready state when it becomes recognisable as a spawner.
    spawner->isSpawnerReady(spawnerConfiguration.ReadyOnStart());
    spawner->isSpawner(true);
    return spawner;
}

void GameElementFactory::SpawnSpawners(const std::vector<std::shared_ptr<const SpawnerConfiguration>>& payloadSpawners) {
    for (const auto& configuration : payloadSpawners)
        if (configuration)
            SpawnSpawner(*configuration);
}

// Worked example: x bounds -5 to 5 with offset 1 leave -4 to 4, and minimum distance 3 gives
// columns at -4, 0 and 4. Z bounds -8 to 8 leave a depth of 14, hence 5 rows 3.5 apart and 15
// spawners in total.
void GameElementFactory::GenerateDynamicSpawners(float wallOffset, float minDistance, std::int32_t spawnReloadTicks,
                                                 float leftX, float rightX, float bottomZ, float topZ) {
    const float xMin = leftX + wallOffset;
    const float xMax = rightX - wallOffset;
    const float zMin = bottomZ + wallOffset;
    const float zMax = topZ - wallOffset;
    // An offset that uses up half the width or depth leaves nothing to fill; bounds -5 to 5 with
    // offset 5 collapse to 0. NaN input ends here as well.
    if (!(xMax > xMin) || !(zMax > zMin))
        return;
    const float width = xMax - xMin;
    const float depth = zMax - zMin;
    // The limit applies to each axis separately, not to columns times rows. A zero, negative or
    // NaN minimum distance yields 0 and stops the method below.
    const int columns = gridCount(width, minDistance);
    const int rows = gridCount(depth, minDistance);
    if (columns < 1 || rows < 1)
        return;
    RuntimeSpawnerConfiguration configuration;
    configuration.spawnReloadTicks = spawnReloadTicks;
    configuration.startedTicks = 0;
    // Grid spawners start ready, so the reload ticks are not a delay before their first use.
    configuration.readyOnStart = true;
    for (int i = 0; i < columns; ++i) {
        const float x = xMin + width * gridStep(i, columns);
        for (int j = 0; j < rows; ++j) {
            const float z = zMin + depth * gridStep(j, rows);
            configuration.basicSpawnPosition = {x, 0.0f, z};
            SpawnSpawner(configuration);
        }
    }
}

void GameElementFactory::SpawnDefaultSpawners() {
    for (const auto& configuration : m_spawnerConfigurations)
        if (configuration)
            SpawnSpawner(*configuration);
}

// Only computes a position; SpawnSpawner does not call it and uses BasicSpawnPosition instead.
engine::Vector3 GameElementFactory::PreparePosition(const ISpawnerConfiguration& spawnerConfiguration) const {
    const auto holder = m_elementHolder->Value();
    float x = 0.0f;
    switch (spawnerConfiguration.XSpawnerType()) {
    case XSpawnerType::LEFT:
        x = holder->LeftX();
        break;
    case XSpawnerType::RIGHT:
        x = holder->RightX();
        break;
    default:
        break;
    }
    float z = 0.0f;
    switch (spawnerConfiguration.YSpawnerType()) {
    case YSpawnerType::UPPER_MIDDLE:
        // Half the edge coordinate, measured from z = 0 and not from the centre of the bounds. Top
        // 8 gives 4 whatever the bottom is.
        z = holder->TopZ() * 0.5f;
        break;
    case YSpawnerType::TOP:
        z = holder->TopZ();
        break;
    case YSpawnerType::LOWER_MIDDLE:
        z = holder->BottomZ() * 0.5f;
        break;
    case YSpawnerType::BOTTOM:
        z = holder->BottomZ();
        break;
    default:
        break;
    }
    return {x, 0.0f, z};
}

void GameElementFactory::SpawnWalls() {
    const auto handler = m_contextHandler->Value();
    const auto holder = m_elementHolder->Value();
    // The views remain the wall controller's; the entities only point at them, and nothing is
    // taken from the pool.
    for (WallElementView* wall : holder->WallController().Walls()) {
        ElementEntity* entity = handler->CreateEntity<ElementEntity>();
        entity->AddNormal(wall->Normal());
        entity->AddBounce(kWallBounce);
        entity->AddRepelForce(kWallRepelForce);
        entity->AddView(wall);
        entity->isCollisiable(true);
        entity->isObstacle(true);
        entity->isWall(true);
    }
}

void GameElementFactory::InitStatistic(const LevelConfiguration& payload) {
    const auto handler = m_contextHandler->Value();
    for (const auto& levelElement : payload.levelElements) {
        // Incomplete entries are skipped, so there can be fewer statistics than level elements and
        // their positions need not match. Two entries of the same type produce two separate
        // statistics.
        if (!levelElement || !levelElement->elementConfiguration)
            continue;
        StatisticEntity* statistic = handler->CreateEntity<StatisticEntity>();
        statistic->AddStatisticsElementType(levelElement->elementConfiguration->elementType);
        statistic->AddCompletedAmount(0);
        statistic->isLevelStatistic(true);
    }
}

ElementEntity* GameElementFactory::SpawnBoatSlot(BoatSlotView& slot) {
    ElementEntity* entity = m_contextHandler->Value()->CreateEntity<ElementEntity>();
    entity->AddView(&slot);
    entity->isBoatSlot(true);
    return entity;
}

GameEntity* GameElementFactory::GenerateBehaviour(std::int64_t senderIndex, std::int64_t receiverIndex) {
    GameEntity* behaviour = m_contextHandler->Value()->CreateEntity<GameEntity>();
    behaviour->isBehaviour(true);
    behaviour->AddSenderIndexElement(senderIndex);
    behaviour->AddReceiverIndexElement(receiverIndex);
    return behaviour;
}

ElementEntity* GameElementFactory::CreateElementBehaviour(ElementEntity& elementEntity) {
    ElementEntity* behaviour = m_contextHandler->Value()->CreateEntity<ElementEntity>();
    behaviour->isBehaviour(true);
    // Replace, because the element may still hold the index of an earlier behaviour, while the new
    // entity has none and can use Add. With element 7 and behaviour 12, the element stores 12 and
    // the behaviour stores 7.
    elementEntity.ReplaceSpecialIndex(behaviour->index().Value);
    behaviour->AddSpecialIndex(elementEntity.index().Value);
    return behaviour;
}

ElementEntity* GameElementFactory::GenerateBooster(std::shared_ptr<const BoosterData> data, BoosterType boosterType) {
    ElementEntity* booster = m_contextHandler->Value()->CreateEntity<ElementEntity>();
    booster->AddBoosterData(std::move(data));
    booster->AddElementFactory(this);
    // The same key that SpawnBoosterView uses for the pool. No view is attached here; the caller
    // asks for one separately.
    booster->AddName(PoolService::KeyOf(boosterType));
    booster->isSpawningInProgress(true);
    return booster;
}

BoosterViewController* GameElementFactory::SpawnBoosterView(BoosterType boosterType, std::string_view viewTemplate) {
    const auto holder = m_elementHolder->Value();
    const std::string key = PoolService::KeyOf(boosterType);
    BaseElementView& view =
        obtainView(*holder, key, viewTemplate.empty() ? std::string_view(key) : viewTemplate, ViewKind::Booster);
    // The cast yields null for any other kind of view, which still stays under the element target,
    // so callers must test the result.
    return dynamic_cast<BoosterViewController*>(&view);
}

} // namespace game
