/*
 * Explosion requests name a sender and a receiver by index; execute looks both up and writes
 * heading, force and sometimes a higher speed limit to the receiver. It only sets these components
 * and moves nothing itself. Construct must run first, since until then the group pointer is null
 * and both execute and cleanup return at once.
 */
#include "game/core/ecs/systems/behaviour/explose_behaviour_system.h"

#include "game/core/configuration/game_configuration_service.h"
#include "game/core/util/game_random.h"

#include <algorithm>

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kEpsilon = 0.00001f;

// Draws points from the enclosing cube until one falls inside the ball. About 52% do, so two
// rounds are typical, and the number of values taken from the generator varies from call to call.
Vector3 randomInsideUnitSphere(GameRandom& random) {
    for (;;) {
        const Vector3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f)
            return p;
    }
}

} // namespace

void ExploseBehaviourSystem::Construct(engine::di::Container& container) {
    auto handle = container.resolve<LazyResolve<IEcsContextHandler>>();
    game::Contexts& contexts = handle->Value()->Contexts();
    _elements = contexts.element.get();
    _explosions =
        &contexts.game->getGroup(GameMatcher::AllOf({GameComponentsLookup::Behaviour, GameComponentsLookup::Explose}));
    _configuration = container.resolve<GameConfigurationService>();
    _random = container.resolve<GameRandom>();
}

void ExploseBehaviourSystem::execute() {
    if (!_explosions)
        return;
    for (GameEntity* behaviour : *_explosions) {
        if (!behaviour->hasSenderIndexElement() || !behaviour->hasReceiverIndexElement())
            continue;
        ElementEntity* sender = GetEntityWithIndex(*_elements, behaviour->senderIndexElement().Value);
        ElementEntity* receiver = GetEntityWithIndex(*_elements, behaviour->receiverIndexElement().Value);
        if (!sender || !receiver || !sender->hasPosition() || !receiver->hasPosition())
            continue;

        float force = _configuration->ExploseForce();
        Vector3 d = receiver->position().Value - sender->position().Value;
        // A squared length of 0.0001 is a distance of 0.01. Elements that close give no usable
        // direction, so a random one is drawn.
        if (d.sqrMagnitude() < 0.0001f)
            d = randomInsideUnitSphere(*_random);
        if (receiver->hasVelocity() && receiver->velocity().Value < kSlowSpeed) {
            if (receiver->hasCurrentMaxSpeed() && receiver->hasMaxSpeed())
                receiver->ReplaceCurrentMaxSpeed(
                    std::min(receiver->currentMaxSpeed().Value + _configuration->ExploseMaxSpeedIncreaseDelta(),
                             receiver->maxSpeed().Value));
            force = kSlowForce;
        }
        const float length = d.magnitude();
        // The random vector can itself be almost zero, so the division is guarded. Height counts
        // in the length: d = (3, 4, 0) gives n = (0.6, 0.8, 0), and force 40 then pushes by (24,
        // 0) on the water plane.
        const Vector3 n = length > kEpsilon ? d / length : Vector3{};
        receiver->ReplaceMovementDirection({n.x, n.z});
        const Vector2 push{force * n.x, force * n.z};
        // Pushes add up when several explosions hit one receiver, while its heading is that of the
        // last one.
        receiver->ReplaceForce(receiver->hasForce() ? receiver->force().Value + push : push);
    }
}

void ExploseBehaviourSystem::cleanup() {
    if (!_explosions || _explosions->empty())
        return;
    _explosions->forEach([](GameEntity& behaviour) {
        if (behaviour.isEnabled())
            behaviour.destroy();
    });
}

} // namespace game
