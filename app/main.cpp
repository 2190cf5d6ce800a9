// The desktop host: parses the flags, opens a window when a display is there (or runs headless), routes mouse,
// touch and keys to the game, and drives its fixed-step loop.
#include "engine/input/pointer_input.h"
#include "engine/render/renderer.h"
#include "game/host/game_host.h"
#include "game/host/game_presenter.h"
#include "game/host/popup_layer.h"

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Flags {
    bool headless = false;
    int frames = -1;
    std::uint32_t seed = 1;
    int level = 0;
    std::string dataDir;
    std::string screenshot;
};

bool displayAvailable() {
#if defined(__linux__)
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
#else
    return true;
#endif
}

std::string defaultDataDir() {
    char* pref = SDL_GetPrefPath("BoatRescue", "BoatRescue");
    std::string dir = pref ? pref : ".";
    SDL_free(pref);
    return dir;
}

game::HostOptions hostOptions(const Flags& flags) {
    game::HostOptions options;
    options.seed = flags.seed;
    options.level = flags.level;
    options.dataDir = flags.dataDir.empty() ? defaultDataDir() : flags.dataDir;
    options.assetsDir = game::defaultAssetsDir();
    return options;
}

int runHeadless(const Flags& flags) {
    game::HostOptions options = hostOptions(flags);
    std::unique_ptr<engine::render::Renderer> renderer;
    std::unique_ptr<game::GamePresenter> presenter;
    if (!flags.screenshot.empty()) {
        renderer = std::make_unique<engine::render::Renderer>(
            engine::render::Renderer::createSoftware(game::GameHost::kViewportWidth, game::GameHost::kViewportHeight));
        presenter = std::make_unique<game::GamePresenter>(*renderer, options.assetsDir);
        options.projectExtras = [&](engine::di::Container& project) { presenter->installProjectBindings(project); };
        options.popupKit = presenter->popupKit();
    }
    game::GameHost host(options);
    host.start();
    const int ran = host.runFrames(flags.frames < 0 ? 600 : flags.frames);
    spdlog::info("Ran {} frames headless", ran);
    if (presenter) {
        presenter->draw(host);
        renderer->savePNG(flags.screenshot);
        spdlog::info("Screenshot written to {}", flags.screenshot);
    }
    host.shutdown();
    return 0;
}

int runWindowed(const Flags& flags) {
    SDL_Window* window = SDL_CreateWindow("Boat Rescue", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          game::GameHost::kViewportWidth, game::GameHost::kViewportHeight,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        spdlog::error("Cannot open a window: {}", SDL_GetError());
        return 1;
    }
    int rc = 0;
    {
        auto renderer = engine::render::Renderer::createForWindow(window, true);
        engine::input::PointerInput pointers;
        game::HostOptions options = hostOptions(flags);
        game::GamePresenter presenter(renderer, options.assetsDir);
        options.projectExtras = [&](engine::di::Container& project) { presenter.installProjectBindings(project); };
        options.pointerInput = &pointers;
        options.popupKit = presenter.popupKit();
        game::GameHost host(options);
        auto syncWindowSize = [&] {
            int pw = 0, ph = 0, w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer.sdl(), &pw, &ph);
            SDL_GetWindowSize(window, &w, &h);
            pointers.setWindowSize(pw, ph, w, h);
        };
        syncWindowSize();
        host.start();
        Uint64 last = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        bool running = true;
        bool fullscreen = false;
        while (running && !host.loop().quitRequested()) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) {
                    running = false;
                } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    syncWindowSize();
                } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    host.application().pause(true);
                } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    host.application().pause(false);
                } else if (event.type == SDL_KEYDOWN && !event.key.repeat &&
                           (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                    host.popupLayer().pressPause();
                } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
                    fullscreen = !fullscreen;
                    SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                    syncWindowSize();
                }
                pointers.handleEvent(event);
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            host.advance(static_cast<double>(now - last) / frequency);
            last = now;
            presenter.draw(host);
            if (flags.frames >= 0 && host.loop().time().frameCount >= static_cast<std::uint64_t>(flags.frames))
                running = false;
        }
        if (!flags.screenshot.empty()) renderer.savePNG(flags.screenshot);
        host.shutdown(); // saves the session
    }
    SDL_DestroyWindow(window);
    return rc;
}

} // namespace

int main(int argc, char** argv) {
    Flags flags;
    CLI::App cli{"Boat Rescue: steer the boat, rescue the animals by the level's rules."};
    cli.add_flag("--headless", flags.headless,
                 "No window and no sound device (unless SDL_AUDIODRIVER names one); simulate as fast as possible");
    cli.add_option("--frames", flags.frames, "Stop after N simulation frames (headless default: 600)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", flags.seed, "Seed of the run's random generator");
    cli.add_option("--level", flags.level, "Start at this level instead of the next uncompleted one")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", flags.dataDir, "Where progress and settings are stored");
    cli.add_option("--screenshot", flags.screenshot, "Write the last frame as a PNG file");
    CLI11_PARSE(cli, argc, argv);

    const bool headless = flags.headless || !displayAvailable();
    if (headless) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        // Silent unless asked otherwise: SDL_AUDIODRIVER=disk records the mix of a headless run.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        spdlog::error("SDL could not start: {}", SDL_GetError());
        return 1;
    }
    int rc = 0;
    try {
        rc = headless ? runHeadless(flags) : runWindowed(flags);
    } catch (const std::exception& e) {
        spdlog::error("The game stopped: {}", e.what());
        rc = 1;
    }
    SDL_Quit();
    return rc;
}
