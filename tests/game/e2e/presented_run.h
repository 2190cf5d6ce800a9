#pragma once
// A headless run drawn into a software frame of a chosen screen size, as the desktop program draws its window:
// the popups and the in-level interface are laid out for that screen, and taps and keys go in through the host's
// input like a player's.
#include "autopilot.h"

#include "engine/render/renderer.h"
#include "game/core/ui_manager/popup_type.h"
#include "game/core/ui_manager/popups_controller.h"
#include "game/host/game_presenter.h"
#include "game/host/popup_layer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace game_test {

class PresentedRun {
public:
    PresentedRun(const std::string& name, int level, int width = game::GameHost::kViewportWidth,
                 int height = game::GameHost::kViewportHeight, std::uint32_t seed = 7)
        : dataDir(std::filesystem::temp_directory_path() / ("boat_rescue_presented_" + name)),
          renderer(engine::render::Renderer::createSoftware(width, height)),
          presenter(renderer, game::defaultAssetsDir()) {
        std::filesystem::remove_all(dataDir);
        game::HostOptions options;
        options.seed = seed;
        options.level = level;
        options.online = true;
        options.dataDir = dataDir;
        options.projectExtras = [this](engine::di::Container& project) { presenter.installProjectBindings(project); };
        options.popupKit = presenter.popupKit();
        host = std::make_unique<game::GameHost>(options);
    }
    ~PresentedRun() {
        host->shutdown();
        host.reset();
        std::filesystem::remove_all(dataDir);
    }

    /// Steps `frames` frames, then draws the last one.
    void play(int frames) {
        host->runFrames(frames);
        draw();
    }
    /// Steps until `done` or the budget runs out, then draws; true when `done` was reached.
    template <class Fn> bool playUntil(int frames, Fn&& done) {
        const bool reached = game_test::playUntil(*host, frames, std::forward<Fn>(done));
        draw();
        return reached;
    }
    void draw() { presenter.draw(*host); }
    /// A finger (not the one the script steers with) taps the screen at `point` (pixels).
    void tap(engine::Vector2 point) {
        constexpr engine::input::PointerId kTapFinger = 5;
        host->scriptedPointers().injectDown(kTapFinger, point, engine::input::PointerSource::Touch);
        host->scriptedPointers().injectUp(kTapFinger, point);
    }
    void press(engine::input::Key key) {
        host->scriptedPointers().injectKey(key, true);
        host->scriptedPointers().injectKey(key, false);
    }
    [[nodiscard]] bool showing(game::PopupType type) const {
        return host->popupLayer().popups().GetShowedPopupByType(type) != nullptr;
    }

    std::filesystem::path dataDir;
    engine::render::Renderer renderer;
    game::GamePresenter presenter;
    std::unique_ptr<game::GameHost> host;
};

} // namespace game_test
