#pragma once
#include "game/core/ecs/system_base.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace game {

class BaseBehaviourConfigurer;
class GameConfigurationService;

/// The spawning demand: every frame turns the level's element quotas into one pending spawn (a Game entity with
/// only NeededElementType) per element still missing. Missing = Amount − delivered − on the water − already
/// pending; delivered counts nothing in an endless level. A pirate entry asks for one pirate every frame. An
/// element with a special behaviour is only asked for when its behaviour allows it, asked again per element.
/// The missing counts are worked out again only after something they read changed (an element type on the water,
/// a pending spawn or a delivered amount, other than a pirate's, the level's configuration or its endless flag);
/// until then the same entries ask again. A behaviour that refused is not asked again while nothing its answer
/// reads has changed (see BaseBehaviourConfigurer::RefusalReads): it would refuse again.
class PrepareNeededElementTypes final : public engine::ecs::IExecuteSystem,
                                        public IConstructable,
                                        private engine::ecs::IGroupObserver {
public:
    explicit PrepareNeededElementTypes(LazyResolve<IEcsContextHandler>& contextHandler);
    ~PrepareNeededElementTypes() override;
    PrepareNeededElementTypes(const PrepareNeededElementTypes&) = delete;
    PrepareNeededElementTypes& operator=(const PrepareNeededElementTypes&) = delete;
    void Construct(engine::di::Container& container) override;
    void execute() override;

private:
    /// A replaced value reaches these as the old one leaving and the new one coming.
    [[nodiscard]] unsigned eventsHeard(const engine::ecs::GroupBase&) const override {
        return engine::ecs::kHearsAdded | engine::ecs::kHearsRemoved;
    }
    void onEntityAdded(engine::ecs::GroupBase& group, engine::ecs::Entity&, int, const void* component) override {
        heard(group, component);
    }
    void onEntityRemoved(engine::ecs::GroupBase& group, engine::ecs::Entity&, int, const void* component) override {
        heard(group, component);
    }
    /// Marks the counts stale unless the change is a pirate's, whose entry counts nothing; a change in a group
    /// that behaviour answers read is counted.
    void heard(const engine::ecs::GroupBase& group, const void* component);
    struct Asking;
    /// Asks for `missing` spawns of the entry's type, each only when its behaviour (if any) allows it.
    void ask(Asking& asking);
    /// Starts hearing what the answers of `behaviour` read, once per behaviour; false when its answers may change
    /// at any time.
    bool hearAnswers(BaseBehaviourConfigurer& behaviour);

    LazyResolve<IEcsContextHandler>& _contextHandler;
    std::shared_ptr<IEcsContextHandler> _handler;
    std::shared_ptr<GameConfigurationService> _gameConfigurationService;
    engine::ecs::Group<GameEntity>& _levels;
    /// What the missing counts read: element types on the water, pending spawns, delivered amounts, and the
    /// level's configuration.
    std::vector<engine::ecs::GroupBase*> _watched;
    /// The entries that asked for spawns when the counts were last worked out (a pirate entry always asks), in
    /// level order, for the configuration and endless flag below.
    struct Asking {
        ElementType type;
        int missing;
        BaseBehaviourConfigurer* behaviour;
        /// Whether a refusal of the behaviour stands until what it read changes.
        bool refusalHolds = false;
        /// The last answer was a refusal, given at these counts of changes.
        bool refused = false;
        std::uint64_t answerChanges = 0;
        std::uint64_t revision = 0;
    };
    std::vector<Asking> _asking;
    /// The groups that behaviour answers read, and the behaviours whose groups are heard (true: their refusals
    /// hold); a change in any of the groups counts in _answerChanges.
    std::vector<engine::ecs::GroupBase*> _answerGroups;
    std::vector<std::pair<BaseBehaviourConfigurer*, bool>> _heardBehaviours;
    std::uint64_t _answerChanges = 0;
    /// Some behaviour answer reads a group watched for the counts: every change there counts for the answers too.
    bool _answersReadCounted = false;
    bool _countedInfinity = false;
    bool _stale = true;
};

} // namespace game
