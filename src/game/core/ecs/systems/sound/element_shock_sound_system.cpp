/*
 * Plays one randomly picked sound for an element that becomes shocked, provided its type has
 * sounds listed. Several elements shocked together, as after a failed rule, each make their own
 * pick.
 */
#include "game/core/ecs/systems/sound/element_shock_sound_system.h"

#include "game/audio/i_sound_service.h"
#include "game/core/util/consts.h"
#include "game/core/util/game_random.h"

namespace game {

ElementShockSoundSystem::ElementShockSoundSystem(LazyResolve<IEcsContextHandler>& contextHandler)
    : ReactiveSystem(contextHandler.Value()->Contexts().element->createCollector({ElementMatcher::Shock().added()})) {}

void ElementShockSoundSystem::Construct(engine::di::Container& container) {
    _random = container.resolve<GameRandom>();
    _soundService = container.tryResolve<ISoundService>();
}

void ElementShockSoundSystem::executeCollected(std::vector<ElementEntity*>& entities) {
    const auto& shockedSounds = Consts::Sound::ShockedSounds();
    for (ElementEntity* element : entities) {
        const auto it = shockedSounds.find(element->elementType().Value);
        // An empty list must be skipped here, as it has no valid index to draw.
        if (it == shockedSounds.end() || it->second.empty())
            continue;
        // Drawn before the service is checked, so the random sequence advances the same way with
        // or without sound.
        const std::string& key = it->second[randomIndex(_random->engine(), it->second.size())];
        if (_soundService)
            _soundService->PlaySound(key);
    }
}

} // namespace game
