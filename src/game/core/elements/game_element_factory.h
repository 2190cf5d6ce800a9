#pragma once
// The one place where the entities of a level are made: elements with their pooled views, the boat, spawners
// (configured or laid out on a grid), walls, boat slots, the level entity, the level's statistic entities,
// behaviour events between elements, linked behaviour elements and boosters.
//
// A project-wide service: it reaches the scene's context handler and element holder only through their lazy
// handles, so every operation that makes an entity or places a view must run while a game scene is loaded.
// Components are added in a fixed order per operation; reactive systems react to these additions, and the last
// one is what lets a level or an element start.
#include "engine/math/vector.h"
#include "game/components/enums.h"
#include "game/core/configuration/behaviour_creator.h"
#include "game/core/configuration/boat_configuration.h"
#include "game/core/elements/view_kind.h"
#include "game/core/util/lazy_resolve.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::di {
class Container;
}

namespace game {

class BaseElementView;
class BoatSlotView;
class BoosterViewController;
class ElementEntity;
class ElementHolder;
class GameEntity;
class IEcsContextHandler;
class ISpawnerConfiguration;
class PoolService;
class ViewTemplateLibrary;
struct BoosterData;
struct ElementConfiguration;
struct LevelConfiguration;
struct SpawnerConfiguration;
struct SpawnerConfigurationSO;

class GameElementFactory final : public IBehaviourCreator {
public:
    /// Name and player marker of the boat entity.
    static constexpr const char* kPlayerName = "Player";
    /// Every wall bounces fully and pushes back with this force.
    static constexpr float kWallBounce = 1.0f;
    static constexpr float kWallRepelForce = 5.0f;

    /// `container` is the project container (asked for an optional IFollowCamera when the boat appears);
    /// `playerElementView` is the template key of the boat's view (it must build a BoatElementView);
    /// `spawnerConfigurations` are the default spawners. None of the pointers may be null.
    GameElementFactory(engine::di::Container& container, std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler,
                       std::shared_ptr<LazyResolve<ElementHolder>> elementHolder,
                       std::shared_ptr<const ViewTemplateLibrary> viewTemplates, std::string playerElementView,
                       std::vector<std::shared_ptr<const SpawnerConfigurationSO>> spawnerConfigurations,
                       std::shared_ptr<const BoatConfiguration> boatConfiguration,
                       std::shared_ptr<PoolService> poolService);

    /// An element: Name (the type's name), View (pooled, else new and hidden), ElementType, ElementFactory, flag
    /// SpawningInProgress. The view stays hidden until the spawn completes.
    ElementEntity* SpawnElement(const ElementConfiguration& elementConfiguration);
    /// The boat: Name "Player", View (a new boat view under the player position), Position (the player
    /// position's world position), PlayerMarker "Player", ElementFactory, LevelConfiguration, BoatConfiguration;
    /// then the follow camera (when bound) follows the boat's view inside the holder's box. Throws
    /// std::logic_error when the boat's template does not build a BoatElementView.
    void SpawnPlayerControlElement(std::shared_ptr<const LevelConfiguration> payload);
    /// The level entity: WallController, Tick 0, ScoreAmount 0, ReactiveScore (0), ReactiveRules (empty),
    /// HealthReactive (0), ElementFactory, CurrentTutorials (empty), and LevelConfiguration last.
    void InitRules(std::shared_ptr<const LevelConfiguration> levelConfiguration);

    /// A spawner: Tick (StartedTicks), SpawnPoint (BasicSpawnPosition), NeededTicks (SpawnReloadTicks),
    /// ElementFactory, flag SpawnerReady (ReadyOnStart), flag Spawner.
    ElementEntity* SpawnSpawner(const ISpawnerConfiguration& spawnerConfiguration);
    /// One spawner per entry, in order (null entries are skipped).
    void SpawnSpawners(const std::vector<std::shared_ptr<const SpawnerConfiguration>>& payloadSpawners);
    /// A grid of spawners inside the bounds shrunk by `wallOffset`, column by column from the smallest x, each
    /// column from the smallest z; neighbours are at least `minDistance` apart and the outermost spawners lie on
    /// the shrunk bounds. Nothing when the shrunk area is empty or `minDistance` is not positive.
    void GenerateDynamicSpawners(float wallOffset, float minDistance, std::int32_t spawnReloadTicks, float leftX,
                                 float rightX, float bottomZ, float topZ);
    /// One spawner per default spawner configuration.
    void SpawnDefaultSpawners();
    /// Where a spawner placed by type stands: x from XSpawnerType (left edge, right edge, 0), z from
    /// YSpawnerType (top, half the top, half the bottom, bottom, 0) of the holder's bounds; y is 0.
    [[nodiscard]] engine::Vector3 PreparePosition(const ISpawnerConfiguration& spawnerConfiguration) const;

    /// One wall entity per wall view of the holder, in order: Normal, Bounce 1, RepelForce 5, View, flags
    /// Collisiable, Obstacle, Wall.
    void SpawnWalls();
    /// One statistic entity per level element, in order: StatisticsElementType, CompletedAmount 0, flag
    /// LevelStatistic.
    void InitStatistic(const LevelConfiguration& payload);
    /// A boat slot: View, flag BoatSlot.
    ElementEntity* SpawnBoatSlot(BoatSlotView& slot);

    /// A one-frame behaviour event in the game context: flag Behaviour, SenderIndexElement, ReceiverIndexElement.
    GameEntity* GenerateBehaviour(std::int64_t senderIndex, std::int64_t receiverIndex);
    /// The behaviour element of `elementEntity`: flag Behaviour; then each one's SpecialIndex holds the other's
    /// Index.
    ElementEntity* CreateElementBehaviour(ElementEntity& elementEntity) override;

    /// A booster waiting to be placed: BoosterData, ElementFactory, Name (the name of `boosterType`), flag
    /// SpawningInProgress. The caller passes the data's booster type alongside the data.
    ElementEntity* GenerateBooster(std::shared_ptr<const BoosterData> data, BoosterType boosterType);
    /// The view of a booster of `boosterType`: pooled under the type's name, else built from `viewTemplate` (the
    /// type's name when empty) under the element target; hidden either way. Nullptr when the view is not a
    /// BoosterViewController (a pooled one is then out of the pool).
    BoosterViewController* SpawnBoosterView(BoosterType boosterType, std::string_view viewTemplate = {});

    [[nodiscard]] PoolService& Pool() const { return *m_poolService; }
    [[nodiscard]] const ViewTemplateLibrary& ViewTemplates() const { return *m_viewTemplates; }

private:
    /// A pooled view of `key`, else a new one of `templateKey` under the element target; hidden either way.
    BaseElementView& obtainView(ElementHolder& holder, std::string_view key, std::string_view templateKey,
                                ViewKind fallback);

    engine::di::Container& m_container;
    std::shared_ptr<LazyResolve<IEcsContextHandler>> m_contextHandler;
    std::shared_ptr<LazyResolve<ElementHolder>> m_elementHolder;
    std::shared_ptr<const ViewTemplateLibrary> m_viewTemplates;
    std::string m_playerElementView;
    std::vector<std::shared_ptr<const SpawnerConfigurationSO>> m_spawnerConfigurations;
    std::shared_ptr<const BoatConfiguration> m_boatConfiguration;
    std::shared_ptr<PoolService> m_poolService;
};

} // namespace game
