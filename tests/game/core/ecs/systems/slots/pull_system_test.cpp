/*
 * Checks how far a pullable element moves toward a puller in one frame, by placing it, running the
 * system and comparing positions. The pull weakens linearly with distance and is zero at the
 * radius. The last test hands the system a frame loop through Construct, so that its step follows
 * the loop's time scale; the others run it directly, at 1/60 s a call.
 */
#include "game/core/ecs/systems/slots/pull_system.h"

#include "slots_fixture.h"

#include "engine/core/frame_loop.h"

namespace game::testing {
namespace {

struct PullSystemTest : SlotsFixture {
    PullSystem system{lazy};

    // With strength 60 and 1/60 s a frame, one call moves an element (5 - d) / 5 units: 0.2 from
    // distance 4.
    PullSystemTest() {
        boat->isPullerMarker(true);
        boat->AddRadiusPuller(5.0f);
        boat->AddStrengthPuller(60.0f);
    }
};

struct PullCase {
    const char* name;
    engine::Vector3 start;
    engine::Vector3 expected;
};

// Height counts in the distance: (0, 3, 4) is sqrt(9 + 16) = 5 away, thus at the limit, and keeps
// its height of 3. On the puller itself the offset has no length, so no direction can come from it
// and the element stays.
TEST_F(PullSystemTest, MovesInsideTheRadiusTowardThePullerOnTheWater) {
    // Strength 60, radius 5: at distance d the element moves 60 * (5 - d) / 5 units per second, 1/60 s a frame.
    const PullCase cases[] = {
        {"inside on x", {4.0f, 0.0f, 0.0f}, {3.8f, 0.0f, 0.0f}},
        {"inside on z", {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -0.2f}},
        {"raised, exactly at the radius stays up", {0.0f, 3.0f, 4.0f}, {0.0f, 3.0f, 4.0f}},
        {"exactly at the radius stays", {5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}},
        {"outside stays", {0.0f, 0.0f, 7.0f}, {0.0f, 0.0f, 7.0f}},
        {"on the puller gets no direction", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ElementEntity* e = animal(ElementType::Cat, c.start);
        system.execute();
        EXPECT_NEAR(e->position().Value.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(e->position().Value.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(e->position().Value.z, c.expected.z, 1e-5f);
        e->destroy();
    }
}

TEST_F(PullSystemTest, RaisedElementInsideIsPutOnTheWater) {
    // 2 up and 4 along z: distance sqrt(20) < 5, so it is pulled along z only and lands at height 0.
    ElementEntity* e = animal(ElementType::Cat, {0.0f, 2.0f, 4.0f});
    // The distance is about 4.47, which leaves a pull of about 0.11; height goes into the distance
    // but not into the direction.
    system.execute();
    EXPECT_FLOAT_EQ(e->position().Value.y, 0.0f);
    EXPECT_LT(e->position().Value.z, 4.0f);
    EXPECT_FLOAT_EQ(e->position().Value.x, 0.0f);
}

TEST_F(PullSystemTest, PullsEveryPullableEveryFrameAndSkipsOthers) {
    ElementEntity* a = animal(ElementType::Cat, {4.0f, 0.0f, 0.0f});
    ElementEntity* b = animal(ElementType::Dog, {-4.0f, 0.0f, 0.0f});
    ElementEntity* fixed = animal(ElementType::Dog, {0.0f, 0.0f, 4.0f});
    fixed->isPullable(false);
    for (int frame = 0; frame < 30; ++frame) system.execute();
    // One frame would give exactly 3.8, so a lower value shows that the pull repeats; mirrored
    // starts must stay mirrored.
    EXPECT_LT(a->position().Value.x, 3.8f);
    EXPECT_GT(b->position().Value.x, -3.8f);
    EXPECT_NEAR(a->position().Value.x, -b->position().Value.x, 1e-5f);
    EXPECT_FLOAT_EQ(fixed->position().Value.z, 4.0f);
}

TEST_F(PullSystemTest, EachPullerAddsItsOwnPull) {
    ElementEntity* second = handler->CreateElementEntity();
    second->isPullerMarker(true);
    second->AddRadiusPuller(5.0f);
    second->AddStrengthPuller(60.0f);
    // It stands 4 away on the cat's other side: pulls both measured from x = 4 would cancel out,
    // and 3.96 shows that they are applied in turn.
    second->AddPosition({8.0f, 0.0f, 0.0f});
    ElementEntity* e = animal(ElementType::Cat, {4.0f, 0.0f, 0.0f});
    system.execute();
    // The first puller takes it to 3.8; the second then pulls from distance 4.2: 60 * 0.8 / 5 / 60 = 0.16.
    EXPECT_NEAR(e->position().Value.x, 3.96f, 1e-5f);
}

TEST_F(PullSystemTest, PullsByTheFramesGameTime) {
    // The frame loop's time scale stops the pull while an advertisement freezes time and slows it with time.
    struct ScaleCase {
        const char* name;
        double timeScale;
        float expectedX; // from x = 4: 60 * (5 - 4) / 5 = 12 units a second
    };
    const ScaleCase cases[] = {
        {"normal pace", 1.0, 4.0f - 12.0f / 60.0f},
        {"half pace", 0.5, 4.0f - 6.0f / 60.0f},
        {"frozen", 0.0, 4.0f},
    };
    auto loop = std::make_shared<engine::core::FrameLoop>();
    engine::di::Container container;
    container.bind<engine::core::FrameLoop>().fromInstance(loop);
    // Construct takes the loop from the container, so the binding has to exist first.
    system.Construct(container);
    loop->setStepCallback([this](const engine::core::Time&) { system.execute(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ElementEntity* e = animal(ElementType::Cat, {4.0f, 0.0f, 0.0f});
        loop->setTimeScale(c.timeScale);
        loop->runSteps(1);
        EXPECT_NEAR(e->position().Value.x, c.expectedX, 1e-5f);
        e->destroy();
    }
}

} // namespace
} // namespace game::testing
