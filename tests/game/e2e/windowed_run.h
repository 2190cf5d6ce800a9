#pragma once
// The desktop program's windowed run on SDL's dummy video driver: the window, its renderer, the presenter, the game
// and the loop put together as the desktop program does it. Window events reach the game the way a desktop sends
// them, through SDL's event queue and the loop's event handling.
#include "engine/input/pointer_input.h"
#include "engine/render/renderer.h"
#include "game/host/desktop_loop.h"
#include "game/host/desktop_window.h"
#include "game/host/game_host.h"
#include "game/host/game_presenter.h"

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace game_test {

class WindowedRun {
public:
    explicit WindowedRun(const std::string& name)
        : dataDir(std::filesystem::temp_directory_path() /
                  ("boat_rescue_windowed_" + name + "_" + std::to_string(getpid()))) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(SDL_GetError());
        std::filesystem::remove_all(dataDir);
        window = std::make_unique<game::DesktopWindow>();
        renderer = std::make_unique<engine::render::Renderer>(engine::render::Renderer::createForWindow(window->sdl()));
        presenter = std::make_unique<game::GamePresenter>(*renderer, game::defaultAssetsDir());
        game::HostOptions options;
        options.seed = 7;
        options.level = 1;
        options.online = true;
        options.dataDir = dataDir;
        options.pointerInput = &pointers;
        options.projectExtras = [this](engine::di::Container& project) { presenter->installProjectBindings(project); };
        options.popupKit = presenter->popupKit();
        host = std::make_unique<game::GameHost>(options);
        window->Show(std::nullopt);
        loop = std::make_unique<game::DesktopLoop>(*window, *renderer, *presenter, *host, pointers);
    }
    ~WindowedRun() {
        loop.reset();
        host->shutdown();
        host.reset();
        presenter.reset();
        renderer.reset();
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::filesystem::remove_all(dataDir);
    }
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    /// Starts the game and steps until its level is up; false when it never came.
    bool startLevel() {
        host->start();
        return host->runUntil([this] { return host->levelEntity() != nullptr; }, 120);
    }
    /// Starts the game and steps through its level's start screen with a drag of the mouse on the water, which
    /// stays held; false when the level never came into play.
    bool playLevel() {
        if (!startLevel() || !host->runUntil([this] { return host->levelEntity()->isPause(); }, 120))
            return false;
        mouseDown(0.5f, 0.6f);
        mouseMove(0.55f, 0.6f);
        return host->runUntil([this] { return !host->levelEntity()->isPause(); }, 120);
    }
    /// The window's event `id` arrives from the desktop and the loop takes it in.
    void windowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window->sdl());
        event.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&event);
        loop->PumpEvents();
    }
    /// A key goes down and up on the keyboard.
    void key(SDL_Keycode code) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.windowID = SDL_GetWindowID(window->sdl());
            event.key.keysym.sym = code;
            SDL_PushEvent(&event);
        }
        loop->PumpEvents();
    }
    /// The mouse's left button goes down at (`x`, `y`), shares of the window's width and height.
    void mouseDown(float x, float y) { mouse(SDL_MOUSEBUTTONDOWN, x, y); }
    /// The mouse moves to (`x`, `y`), its button held or not.
    void mouseMove(float x, float y) { mouse(SDL_MOUSEMOTION, x, y); }
    void mouseUp(float x, float y) { mouse(SDL_MOUSEBUTTONUP, x, y); }
    /// `n` turns of the loop, as the desktop program runs it.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            loop->PumpEvents();
            loop->Frame();
        }
    }

    std::filesystem::path dataDir;
    engine::input::PointerInput pointers;

private:
    void mouse(Uint32 type, float x, float y) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window->sdl(), &w, &h);
        SDL_Event event{};
        event.type = type;
        const int px = static_cast<int>(x * static_cast<float>(w));
        const int py = static_cast<int>(y * static_cast<float>(h));
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = SDL_GetWindowID(window->sdl());
            event.motion.x = px;
            event.motion.y = py;
        } else {
            event.button.windowID = SDL_GetWindowID(window->sdl());
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = px;
            event.button.y = py;
        }
        SDL_PushEvent(&event);
        loop->PumpEvents();
    }

public:
    std::unique_ptr<game::DesktopWindow> window;
    std::unique_ptr<engine::render::Renderer> renderer;
    std::unique_ptr<game::GamePresenter> presenter;
    std::unique_ptr<game::GameHost> host;
    std::unique_ptr<game::DesktopLoop> loop;
};

} // namespace game_test
