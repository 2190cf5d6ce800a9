/*
 * Checks which sounds are played when elements become shocked, and that the random draws stay the
 * same with and without a sound service. Each test builds the system, shocks elements through
 * shocked() and then runs it. Expected picks come from a copy of the shared generator taken before
 * the run and replayed with the same draws.
 */
#include "game/core/ecs/systems/sound/element_shock_sound_system.h"

#include "recording_sound_service.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/util/consts.h"
#include "game/core/util/game_random.h"
#include "game/core/util/lazy_resolve.h"

#include "engine/di/container.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace game;

namespace {

struct ShockSoundTest : ::testing::Test {
    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    LazyResolve<IEcsContextHandler> lazy;
    engine::di::Container container;
    // The fixed seed makes the picks repeatable from run to run.
    std::shared_ptr<GameRandom> random = std::make_shared<GameRandom>(5);
    std::shared_ptr<game::testing::RecordingSoundService> sound = std::make_shared<game::testing::RecordingSoundService>();

    // The sound service is left unbound here, so a test that wants to hear sounds binds it before
    // calling Construct.
    ShockSoundTest() {
        lazy.WithInstance(handler);
        container.bind<GameRandom>().fromInstance(random);
    }
    ElementEntity* shocked(ElementType type) {
        ElementEntity* e = handler->CreateElementEntity();
        e->AddElementType(type);
        e->isShock(true);
        return e;
    }
};

TEST_F(ShockSoundTest, AShockedElementPlaysOneOfItsTypesShockedSounds) {
    container.bind<ISoundService>().fromInstance(sound);
    ElementShockSoundSystem system(lazy);
    system.Construct(container);
    // A copy by value: drawing from it does not advance the generator the system uses.
    std::mt19937 expected = random->engine();
    const auto& table = Consts::Sound::ShockedSounds();
    std::vector<std::string> wanted;
    for (int i = 0; i < 12; ++i) {
        // Indices 0, 3, 6 and 9 are dogs and the other eight are cats, so both lists are drawn
        // from in a mixed order.
        const ElementType type = i % 3 == 0 ? ElementType::Dog : ElementType::Cat;
        shocked(type);
        const auto& list = table.at(type);
        // One draw per element in creation order; the system has to draw in that order for the
        // lists to match.
        wanted.push_back(list[randomIndex(expected, list.size())]);
    }
    system.execute();
    EXPECT_EQ(sound->sounds, wanted);
    std::set<std::string> catSounds;
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (i % 3 != 0)
            catSounds.insert(wanted[i]);
    EXPECT_EQ(catSounds.size(), table.at(ElementType::Cat).size()) << "every cat sound gets its turn";
}

TEST_F(ShockSoundTest, OnlyAnAddedShockOnATypeWithSoundsIsHeard) {
    container.bind<ISoundService>().fromInstance(sound);
    ElementShockSoundSystem system(lazy);
    system.Construct(container);
    shocked(ElementType::Hamster);
    handler->CreateElementEntity()->isShock(true); // no element type
    ElementEntity* dog = shocked(ElementType::Dog);
    system.execute();
    // Setting a flag that is already set must not add a second sound to the recorded list.
    dog->isShock(true); // still shocked: no new event
    system.execute();
    EXPECT_EQ(sound->sounds, (std::vector<std::string>{"Ingame/risq2dog"}));
}

TEST_F(ShockSoundTest, WithoutSoundTheRunDrawsTheSameRandomNumbers) {
    ElementShockSoundSystem system(lazy);
    system.Construct(container);
    std::mt19937 expected = random->engine();
    shocked(ElementType::Cat);
    system.execute();
    (void)randomIndex(expected, Consts::Sound::ShockedSounds().at(ElementType::Cat).size());
    // Comparing whole engine states catches a skipped draw as well as an extra one.
    EXPECT_EQ(random->engine(), expected);
}

} // namespace
