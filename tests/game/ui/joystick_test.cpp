// The floating joystick and its touch area: where the base appears, what a drag sends as input, and the Input
// entities the input service makes of it.
#include "game/ui/dynamic_joystick.h"
#include "game/ui/input_service.h"
#include "game/ui/joystick_manager.h"

#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/core/ecs/ecs_context_handler.h"

#include <gtest/gtest.h>
#include "param_names.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace game {
namespace {

using engine::Vector2;
using engine::input::PointerEvent;
using engine::input::PointerPhase;

// Sends pointer events through a real canvas to the joystick and reads back both the widget's
// state and the Input entities that result. A Down places the base and activates the stick, Drags
// steer it and Up puts it away, each sending input through the service to the entity context.
// Because a Down already sends an input, tests that count what follows clear the entities first.
// Positions are in screen pixels with y down, while the input vector has y up. This helper builds
// one event, for finger 0 unless told otherwise.
PointerEvent pointer(PointerPhase phase, Vector2 position, engine::input::PointerId id = 0) {
    PointerEvent e;
    e.id = id;
    e.phase = phase;
    e.position = position;
    return e;
}

// The label names the expectation, since a failure in here reports this helper's line and not the
// caller's.
void expectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        handle->WithInstance(handler);
        auto joystick = std::make_unique<DynamicJoystick>();
        // The plain pointer is taken before the move below; afterwards the manager owns the
        // joystick.
        stick = joystick.get();
        manager = &canvas.root().emplaceChild<JoystickManager>(std::move(joystick));
        stick->Construct(service);
    }

    /// The vectors of the Input entities made so far, oldest first; each carries the name "Player".
    std::vector<Vector2> inputs() {
        std::vector<InputEntity*> entities;
        contexts.input->getEntities(entities);
        // The context promises no order here, so the entities are sorted by creation index to let
        // tests speak of the first input.
        std::sort(entities.begin(), entities.end(),
                  [](auto* a, auto* b) { return a->creationIndex() < b->creationIndex(); });
        std::vector<Vector2> out;
        for (InputEntity* e : entities) {
            // Checked on each read, so every test that looks at inputs also covers the name.
            EXPECT_EQ(e->name().Value, "Player");
            out.push_back(e->inputVector().Value);
        }
        return out;
    }
    // Makes the next inputs() return only what is sent from here on.
    void consumeInputs() { contexts.input->destroyAllEntities(); }

    /// Screen point of the base's centre.
    Vector2 baseCentre() {
        // A touch moves the base, but its rectangle follows only with the layout.
        canvas.updateLayout();
        return stick->Background().rect().center();
    }

    // Declaration order carries the links: the handler is built on the contexts and the service on
    // the handle, which stays unresolved until SetUp gives it the handler.
    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    std::shared_ptr<LazyResolve<IEcsContextHandler>> handle = std::make_shared<LazyResolve<IEcsContextHandler>>();
    std::shared_ptr<InputService> service = std::make_shared<InputService>(handle);
    // The canvas starts at its reference size, so one canvas unit is one pixel until a test
    // changes the screen size.
    engine::ui::Canvas canvas{{540.0f, 960.0f}};
    JoystickManager* manager = nullptr;
    DynamicJoystick* stick = nullptr;
};

TEST_F(JoystickTest, TouchWithoutDragSendsThreeZeroInputsAndPutsTheBaseBack) {
    // Read before the touch, because the base moves under the finger and must come back to exactly
    // this place.
    const Vector2 origin = stick->OriginPosition();
    EXPECT_FALSE(stick->ActiveInHierarchy()) << "the joystick waits hidden";

    canvas.handlePointer(pointer(PointerPhase::Down, {100.0f, 300.0f}));
    EXPECT_TRUE(stick->IsActive());
    EXPECT_TRUE(stick->ActiveInHierarchy());
    expectNear(baseCentre(), {100.0f, 300.0f}, "the base appears under the finger");
    expectNear(stick->HandlePosition(), {}, "the knob starts centred");

    canvas.handlePointer(pointer(PointerPhase::Up, {100.0f, 300.0f}));
    EXPECT_FALSE(stick->IsActive());
    EXPECT_FALSE(stick->ActiveInHierarchy());
    expectNear(stick->BackgroundPosition(), origin, "the base returns to its origin");
    const std::vector<Vector2> sent = inputs();
    ASSERT_EQ(sent.size(), 3u) << "enabling, letting go, disabling";
    for (Vector2 v : sent)
        expectNear(v, {}, "every input of a plain tap is zero");
}

// Drag and knob are in canvas units with y down; the input has y up and a length of at most 2. The
// rows fit a dead zone of 10 units with the rest stretched to the full range: a drag of 55 gives
// (55 - 10) / 90 = 0.5, so an input of 1 and a knob 50 out. The drag (7, -6) is 9.2 long and gives
// nothing. Beyond the rim the length is cut and the direction kept: (-300, -400) becomes the knob
// (-60, -80).
struct DragCase {
    const char* name;
    Vector2 drag; // from the touch point, canvas units, y down
    Vector2 input;
    Vector2 knob;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

// Each case is paired with a canvas scale, so the table runs once per scale.
class JoystickDragTest : public JoystickTest, public ::testing::WithParamInterface<std::tuple<DragCase, float>> {};

// The base is 200 units wide: 100 units of drag are full deflection.
const DragCase kDragCases[] = {
    {"none", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
    {"inside the dead zone", {7.0f, -6.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
    {"right at the rim", {100.0f, 0.0f}, {2.0f, 0.0f}, {100.0f, 0.0f}},
    {"far beyond the rim", {0.0f, 400.0f}, {0.0f, -2.0f}, {0.0f, 100.0f}},
    {"up is +y", {0.0f, -55.0f}, {0.0f, 1.0f}, {0.0f, -50.0f}},
    {"diagonal at the rim", {60.0f, 80.0f}, {1.2f, -1.6f}, {60.0f, 80.0f}},
    {"diagonal beyond the rim", {-300.0f, -400.0f}, {-1.2f, 1.6f}, {-60.0f, -80.0f}},
};

TEST_P(JoystickDragTest, DragGivesDirectionAndStrength) {
    const auto& [c, canvasScale] = GetParam();
    // At scale 2 the screen is 1080 by 1920. Touch and drag are scaled to pixels, but the expected
    // input and knob are not, which shows that the stick works in canvas units.
    canvas.setScreenSize(static_cast<int>(540 * canvasScale), static_cast<int>(960 * canvasScale));
    const Vector2 touch = Vector2{270.0f, 600.0f} * canvasScale;
    canvas.handlePointer(pointer(PointerPhase::Down, touch));
    // Removes the zero input sent when the touch enables the stick, so the drag's own input is the
    // only one left.
    consumeInputs();

    canvas.handlePointer(pointer(PointerPhase::Drag, touch + c.drag * canvasScale));
    expectNear(stick->InputVector(), c.input, c.name);
    expectNear(stick->HandlePosition(), c.knob, c.name);
    const std::vector<Vector2> sent = inputs();
    ASSERT_EQ(sent.size(), 1u) << "one input per drag";
    expectNear(sent[0], c.input, c.name);
    canvas.updateLayout();
    // Back in pixels: at scale 2 a touch at (540, 1200) with the knob 100 units to the right puts
    // the handle's centre at (740, 1200).
    expectNear(stick->Handle().rect().center(), touch + c.knob * canvasScale, "the knob is drawn where it is");
}

INSTANTIATE_TEST_SUITE_P(Cases, JoystickDragTest,
                         ::testing::Combine(::testing::ValuesIn(kDragCases), ::testing::Values(1.0f, 2.0f)), [](const auto& info) {
                             return test_names::Identifier(std::string(std::get<0>(info.param).name) + " at canvas scale " +
                                                           std::to_string(static_cast<int>(std::get<1>(info.param))));
                         });

TEST_F(JoystickTest, DragWhileNoFingerHoldsItSendsNothing) {
    // Called directly on the stick and then on the manager, without a Down, so each has to refuse
    // the drag by itself.
    stick->OnDrag(pointer(PointerPhase::Drag, {300.0f, 300.0f}));
    manager->OnDrag(pointer(PointerPhase::Drag, {300.0f, 300.0f}));
    EXPECT_TRUE(inputs().empty());
    expectNear(stick->HandlePosition(), {}, "the knob stays centred");
}

TEST_F(JoystickTest, SecondFingerNeitherMovesNorReleasesTheJoystick) {
    canvas.handlePointer(pointer(PointerPhase::Down, {200.0f, 500.0f}, 1));
    const Vector2 base = baseCentre();
    // The first finger's Down has sent an input; clearing it lets the check below prove that the
    // second finger adds none.
    consumeInputs();
    canvas.handlePointer(pointer(PointerPhase::Down, {400.0f, 700.0f}, 2));
    canvas.handlePointer(pointer(PointerPhase::Drag, {450.0f, 700.0f}, 2));
    canvas.handlePointer(pointer(PointerPhase::Up, {450.0f, 700.0f}, 2));
    EXPECT_TRUE(stick->IsActive());
    expectNear(baseCentre(), base, "the base stays under the first finger");
    EXPECT_TRUE(inputs().empty());

    // From 200 to 300 is 100 units, the full radius, hence the full input of 2.
    canvas.handlePointer(pointer(PointerPhase::Drag, {300.0f, 500.0f}, 1));
    expectNear(stick->InputVector(), {2.0f, 0.0f}, "the first finger still steers");
}

TEST_F(JoystickTest, ManagerDeactivationPutsTheJoystickAwayWithOneZeroInput) {
    canvas.handlePointer(pointer(PointerPhase::Down, {200.0f, 500.0f}));
    canvas.handlePointer(pointer(PointerPhase::Drag, {260.0f, 500.0f}));
    consumeInputs();
    // Putting the stick away this way sends a single zero, unlike a lifted finger, which sends one
    // for letting go and one for disabling.
    manager->DeactivateJoystick();
    EXPECT_EQ(manager->ActiveJoystick(), nullptr);
    EXPECT_FALSE(stick->ActiveInHierarchy());
    const std::vector<Vector2> sent = inputs();
    ASSERT_EQ(sent.size(), 1u);
    expectNear(sent[0], {}, "the boat stops steering");
    // The finger is still down when the stick goes away, so its later events arrive and must add
    // nothing.
    canvas.handlePointer(pointer(PointerPhase::Drag, {300.0f, 500.0f}));
    canvas.handlePointer(pointer(PointerPhase::Up, {300.0f, 500.0f}));
    EXPECT_EQ(inputs().size(), 1u) << "the finger that held it no longer counts";
}

TEST_F(JoystickTest, WithoutInputServiceTheKnobMovesButNothingIsSent) {
    // Replaces the service given in SetUp, and the stick has to cope with having none.
    stick->Construct(nullptr);
    canvas.handlePointer(pointer(PointerPhase::Down, {200.0f, 500.0f}));
    canvas.handlePointer(pointer(PointerPhase::Drag, {250.0f, 500.0f}));
    EXPECT_GT(stick->HandlePosition().x, 0.0f);
    EXPECT_TRUE(inputs().empty());
}

TEST_F(JoystickTest, PressOnAButtonAboveTheAreaDoesNotTakeTheJoystick) {
    // Added after the manager, so it lies above the touch area. At the top right of a canvas 540
    // wide it covers x 460 to 540 and y 0 to 80, which includes the press at (500, 40).
    auto& button = canvas.root().emplaceChild<engine::ui::Button>("Pause");
    button.setLayout(engine::ui::Layout::at(engine::ui::Anchor::TopRight, {}, {80.0f, 80.0f}));
    canvas.handlePointer(pointer(PointerPhase::Down, {500.0f, 40.0f}));
    EXPECT_FALSE(stick->IsActive());
    EXPECT_TRUE(inputs().empty());
}

TEST(InputServiceTest, DropsInputWhileNoSceneIsThere) {
    // Never given an instance, as when no scene has supplied its handler yet; the service must
    // drop the input without throwing.
    auto handle = std::make_shared<LazyResolve<IEcsContextHandler>>();
    InputService service(handle);
    EXPECT_NO_THROW(service.HandleInput({1.0f, 0.0f}));
}

} // namespace
} // namespace game
