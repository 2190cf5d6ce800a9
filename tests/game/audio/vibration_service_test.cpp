// The desktop's vibration against a virtual SDL game controller: strengths reach its rumble motors, held to
// 0..1; switching vibration off stops it; a controller plugged in later is found; without one nothing happens.
#include "game/audio/game_controller_vibration_service.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace game {
namespace {

/// A virtual game controller that writes down what its motors are asked to do.
class VirtualController {
public:
    // SDL counts subsystem starts, so this one pairs with the quit in the destructor and works
    // whether or not the service has started the controller subsystem already.
    VirtualController() {
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        // SDL hands this pointer back as the first argument of Rumble. The object must therefore
        // keep its address while the device is attached, which is why copying is deleted.
        desc.userdata = this;
        // Without captures the lambda converts to the plain function pointer SDL expects;
        // returning 0 tells SDL the rumble succeeded.
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            static_cast<VirtualController*>(self)->motors.push_back({low, high});
            return 0;
        };
        // The result is a device index, or negative when attaching failed; attached() and the
        // destructor test for that.
        _device = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualController() {
        if (_device >= 0)
            SDL_JoystickDetachVirtual(_device);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    [[nodiscard]] bool attached() const { return _device >= 0; }
    /// The motors' latest strengths (low and high frequency), if they were ever driven.
    [[nodiscard]] std::optional<std::pair<Uint16, Uint16>> last() const {
        return motors.empty() ? std::nullopt : std::optional(motors.back());
    }
    // Setting the index to -1 keeps the destructor from detaching the same device a second time.
    // The recorded motors stay readable afterwards.
    void unplug() {
        SDL_JoystickDetachVirtual(_device);
        _device = -1;
    }

    std::vector<std::pair<Uint16, Uint16>> motors;

private:
    int _device = -1;
};

TEST(GameControllerVibration, StrengthsReachTheMotorsHeldToTheirRange) {
    GameControllerVibrationService vibration;
    VirtualController pad; // plugged in after the service started
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    struct Case {
        const char* name;
        float value;
        Uint16 motor;
    };
    // The middle of the range rounds up: 0.5 × 65535 = 32767.5, expected as 32768. Infinity ends
    // at full strength, while NaN, which fails every ordered comparison, has to come out as 0.
    const Case cases[] = {
        {"half", 0.5f, 32768},
        {"full", 1.0f, 65535},
        {"none stops it", 0.0f, 0},
        {"beyond full", std::numeric_limits<float>::infinity(), 65535},
        {"below none", -1.0f, 0},
        {"too large", 2.0f, 65535},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vibration.SetVibrationValue(c.value);
        EXPECT_TRUE(vibration.HasController());
        ASSERT_TRUE(pad.last().has_value());
        EXPECT_EQ(pad.last()->first, c.motor);
        EXPECT_EQ(pad.last()->second, c.motor);
    }
}

TEST(GameControllerVibration, SwitchedOffItStopsAndStaysStill) {
    GameControllerVibrationService vibration;
    VirtualController pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    EXPECT_TRUE(vibration.Vibration()) << "on at first";
    vibration.SetVibrationValue(0.75f);
    ASSERT_TRUE(pad.last().has_value());
    EXPECT_GT(pad.last()->first, 0);
    vibration.SetVibration(false);
    EXPECT_EQ(pad.last()->first, 0) << "the running rumble stopped";
    vibration.SetVibrationValue(1.0f);
    EXPECT_EQ(pad.last()->first, 0);
    // Value() reads 0 although 1.0 was asked for a moment ago: a strength asked for while
    // vibration is off is not reported.
    EXPECT_FLOAT_EQ(vibration.Value(), 0.0f);
    vibration.SetVibration(true);
    vibration.SetVibrationValue(0.25f);
    EXPECT_GT(pad.last()->first, 0);
}

TEST(GameControllerVibration, WithoutAControllerNothingHappens) {
    GameControllerVibrationService vibration;
    {
        VirtualController pad;
        vibration.SetVibrationValue(0.5f);
        ASSERT_TRUE(vibration.HasController());
        pad.unplug();
        vibration.SetVibrationValue(1.0f);
        // A second rumble would have shown as 65535, so the recorded 32768 from 0.5 proves that
        // the motors were not driven again.
        EXPECT_EQ(pad.last()->first, 32768) << "an unplugged controller hears nothing more";
    }
    EXPECT_NO_THROW(vibration.SetVibrationValue(1.0f));
    EXPECT_FALSE(vibration.HasController());
    EXPECT_FLOAT_EQ(vibration.Value(), 1.0f) << "the strength asked for is kept";
}

} // namespace
} // namespace game
