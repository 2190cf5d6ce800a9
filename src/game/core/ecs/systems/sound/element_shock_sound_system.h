#pragma once
#include "game/core/ecs/system_base.h"

#include <memory>

namespace game {

class GameRandom;
class ISoundService;

/// A shocked element plays one of its type's shocked sounds, picked uniformly at random; a type without shocked
/// sounds is shocked silently. The pick is drawn whether or not a sound service is bound, so a run without sound
/// consumes the same random numbers as one with it.
/// (reactive on Element; trigger: Shock added; has ElementType)
class ElementShockSoundSystem final : public engine::ecs::ReactiveSystem<ElementEntity>, public IConstructable {
public:
    explicit ElementShockSoundSystem(LazyResolve<IEcsContextHandler>& contextHandler);
    /// Resolves the run's GameRandom and, when bound, the ISoundService.
    void Construct(engine::di::Container& container) override;

protected:
    bool filter(ElementEntity& entity) override { return entity.hasElementType(); }
    void executeCollected(std::vector<ElementEntity*>& entities) override;

private:
    std::shared_ptr<GameRandom> _random;
    std::shared_ptr<ISoundService> _soundService;
};

} // namespace game
