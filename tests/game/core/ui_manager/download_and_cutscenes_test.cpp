// The download text reader on well- and ill-formed UTF-8, and the cutscene holder's canvas and camera.
#include "engine/ui/ui_node.h"
#include "game/core/ui_manager/camera_provider.h"
#include "game/core/ui_manager/cutscenes_controller.h"
#include "game/core/ui_manager/download_handler_extension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// These three bytes are U+FFFD, the replacement character, in UTF-8.
const std::string kFFFD = "\xEF\xBF\xBD";

struct TextCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string text;
};

TEST(DownloadHandlerExtension, ReadsTheBytesAsUtf8WithOneReplacementPerIllFormedSequence) {
    // A cut-off beginning of a valid character counts as one sequence: 0xE2 0x82 before 'x' gives
    // a single replacement. In the surrogate case 0xA0 cannot follow 0xED, so no valid beginning
    // forms and each of the three bytes is replaced alone. The text with a zero byte needs its
    // length of 3, or the string would stop after "a".
    const TextCase cases[] = {
        {"plain text", {'o', 'k'}, "ok"},
        {"two-, three- and four-byte characters",
         {0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x90, 0xB1},
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB1"},
        {"a byte that begins nothing", {'a', 0xFF, 'b'}, "a" + kFFFD + "b"},
        {"a lone continuation byte", {0x80}, kFFFD},
        {"an overlong form", {0xC0, 0xAF}, kFFFD + kFFFD},
        {"a surrogate", {0xED, 0xA0, 0x80}, kFFFD + kFFFD + kFFFD},
        {"above U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, kFFFD + kFFFD + kFFFD + kFFFD},
        {"a character cut short, then text", {0xE2, 0x82, 'x'}, kFFFD + "x"},
        {"a character cut short at the end", {'x', 0xF0, 0x9F, 0x90}, "x" + kFFFD},
        {"a zero byte is text", {'a', 0x00, 'b'}, std::string("a\0b", 3)},
        {"no bytes", {}, ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DownloadHandlerExtension::ToUTF8String(&c.bytes), c.text);
    }
    EXPECT_EQ(DownloadHandlerExtension::ToUTF8String(nullptr), "") << "no download data";
}

TEST(CutscenesController, KeepsTheCanvasOfItsOwnNodeAndTheCameraItWasGiven) {
    engine::ui::UiNode root("Root");
    // The controller sits on a child of the root, so a canvas wrongly taken from the root would be
    // noticed.
    engine::ui::UiNode& self = root.emplaceChild<engine::ui::UiNode>("Cutscenes");
    CutscenesController controller(self, root, "Cutscenes");
    PopupCanvas& canvas = controller.RootCanvas();
    EXPECT_EQ(&canvas.Node(), &self);
    // The addresses are compared, since a second canvas on the same node would otherwise pass
    // unnoticed.
    EXPECT_EQ(&controller.RootCanvas(), &canvas) << "looked up once and kept";
    CameraProvider camera;
    EXPECT_EQ(controller.UiCamera(), nullptr);
    controller.Initialize(&camera);
    EXPECT_EQ(controller.UiCamera(), &camera);
    // The controller holds only a pointer to the caller's camera, and this call drops it.
    controller.Deinitialize();
    EXPECT_EQ(controller.UiCamera(), nullptr);
}

} // namespace
} // namespace game
