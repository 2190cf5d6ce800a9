// The desktop host: parses the flags, opens a window when a display is there (or runs headless), and drives the
// game's fixed-step loop.
#include "game/host/game_host.h"

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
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

int runHeadless(game::GameHost& host, int frames) {
    host.start();
    const int ran = host.runFrames(frames);
    spdlog::info("Ran {} frames headless", ran);
    return 0;
}

int runWindowed(game::GameHost& host, int frames) {
    SDL_Window* window = SDL_CreateWindow("Boat Rescue", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        spdlog::error("Cannot open a window: {}", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    host.start();
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    while (running && !host.loop().quitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                host.application().quit();
                running = false;
            }
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        host.advance(static_cast<double>(now - last) / frequency);
        last = now;
        SDL_SetRenderDrawColor(renderer, 38, 120, 176, 255); // the water
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (frames >= 0 && host.loop().time().frameCount >= static_cast<std::uint64_t>(frames)) running = false;
        SDL_Delay(1);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Flags flags;
    CLI::App cli{"Boat Rescue: steer the boat, rescue the animals by the level's rules."};
    cli.add_flag("--headless", flags.headless, "No window and no sound device; simulate as fast as possible");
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
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        spdlog::error("SDL could not start: {}", SDL_GetError());
        return 1;
    }
    int rc = 0;
    try {
        game::HostOptions options;
        options.seed = flags.seed;
        options.level = flags.level;
        options.dataDir = flags.dataDir.empty() ? defaultDataDir() : flags.dataDir;
        game::GameHost host(options);
        rc = headless ? runHeadless(host, flags.frames < 0 ? 600 : flags.frames) : runWindowed(host, flags.frames);
        host.shutdown();
    } catch (const std::exception& e) {
        spdlog::error("The game stopped: {}", e.what());
        rc = 1;
    }
    SDL_Quit();
    return rc;
}
