// The desktop host: parses the flags, opens a window when a display is there (or runs headless), routes mouse,
// touch and keys to the game, and drives its fixed-step loop.
#include "quit_signals.h"

#include "engine/input/pointer_input.h"
#include "engine/render/renderer.h"
#include "game/core/configuration/game_configuration.h"
#include "game/host/game_host.h"
#include "game/host/desktop_loop.h"
#include "game/host/desktop_window.h"
#include "game/host/game_presenter.h"
#include "game/host/popup_layer.h"
#include "game/host/standard_error_log.h"
#include "game/prefs/custom_player_prefs.h"

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <spdlog/spdlog.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// The defaults double as "not given": -1 frames lets each kind of run choose its own end, level 0
// leaves the choice of level to the game, and an empty dataDir or screenshot means none was named.
struct Flags {
    bool headless = false;
    int frames = -1;
    std::uint32_t seed = 1;
    int level = 0;
    std::string dataDir;
    std::string screenshot;
    std::filesystem::path assetsDir;
    /// Loaded once, before the flags are checked (the level range comes from it).
    std::shared_ptr<const game::GameConfiguration> configuration;
};

/// A whole number of frames, 0 or more.
CLI::Validator framesValidator() {
    // For CLI11 an empty string accepts the value and any other string is the error shown to the
    // user.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            try {
                std::size_t used = 0;
                const long long value = std::stoll(text, &used);
                // stoll stops at the first character it cannot use: "12abc" gives 12 with `used` 2
                // of 5 and is refused. Text without a number, or with one too large, throws and
                // ends at the message below.
                if (used == text.size() && value >= 0) return {};
            } catch (const std::exception&) {
            }
            return "must be a whole number of 0 or more, not " + text;
        },
        "0 or more");
}

/// A seed: a whole number that the run's 32-bit generator takes as it is.
CLI::Validator seedValidator() {
    constexpr auto largest = std::numeric_limits<std::uint32_t>::max();
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // Parsed in 64 bits, so 4294967296 is read in full and then refused by the comparison
            // instead of being cut to 0. from_chars takes no sign for an unsigned type, so "-1"
            // fails rather than wrapping around.
            std::uint64_t value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error == std::errc() && end == text.data() + text.size() && value <= largest) return {};
            return "must be a whole number from 0 to " + std::to_string(largest) + ", not " + text;
        },
        "0.." + std::to_string(largest));
}

/// A level of the shipped level list, 1..levels. Without a level list, the reason it could not be loaded.
CLI::Validator levelValidator(int levels, const std::string& whyNoLevels) {
    // The lambda holds copies of both arguments, because the validator is used after this call has
    // returned.
    return CLI::Validator(
        [levels, whyNoLevels](std::string& text) -> std::string {
            // Only asked when --level is given, so a failed load is explained here instead of
            // offering the range 1..0.
            if (levels <= 0) return "no level list could be loaded: " + whyNoLevels;
            try {
                std::size_t used = 0;
                const long long value = std::stoll(text, &used);
                // 0 is refused, so a `level` of 0 in the flags can only mean that the option was
                // left out.
                if (used == text.size() && value >= 1 && value <= levels) return {};
            } catch (const std::exception&) {
            }
            return "there is no level " + text + "; the levels are 1.." + std::to_string(levels);
        },
        levels > 0 ? "1.." + std::to_string(levels) : "1..N");
}

/// A fresh folder for one headless run's progress, removed again when the run ends, so tests and benchmarks never
/// touch the player's own saved game.
class TemporaryDataDir {
public:
    TemporaryDataDir() {
        // mkdtemp writes the chosen name over the X characters, so it needs this writable copy. On
        // failure m_path stays empty, which runHeadless checks.
        std::string pattern = (std::filesystem::temp_directory_path() / "boat_rescue_run_XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TemporaryDataDir() {
        // The overload with an error code does not throw on a file system error, which would end
        // the program if it left a destructor.
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    // Two copies would own the same folder, and the first one destroyed would remove it under the
    // other.
    TemporaryDataDir(const TemporaryDataDir&) = delete;
    TemporaryDataDir& operator=(const TemporaryDataDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// On Linux a variable that is set but empty counts as no display. Elsewhere a display is assumed,
// so a run without one needs --headless.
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
    // SDL allocates the path and the caller frees it, hence the copy into `dir` first. Without a
    // path, the current folder serves.
    char* pref = SDL_GetPrefPath("BoatRescue", "BoatRescue");
    std::string dir = pref ? pref : ".";
    SDL_free(pref);
    return dir;
}

// The part of the options that both kinds of run share; each adds its presenter's bindings and
// popup kit, and the windowed run its pointers.
game::HostOptions hostOptions(const Flags& flags, const std::filesystem::path& dataDir) {
    game::HostOptions options;
    options.seed = flags.seed;
    options.level = flags.level;
    options.dataDir = dataDir;
    options.assetsDir = flags.assetsDir;
    options.configuration = flags.configuration;
    return options;
}

int runHeadless(const Flags& flags) {
    // Declared before the host, so it is destroyed after it: the folder still exists while the
    // host shuts down and saves.
    std::optional<TemporaryDataDir> scratch;
    if (flags.dataDir.empty()) {
        scratch.emplace();
        if (scratch->path().empty()) {
            spdlog::error("Cannot create a temporary data folder under {}", std::filesystem::temp_directory_path().string());
            return 1;
        }
        spdlog::info("Headless run without --data-dir: progress is kept in {} until the run ends",
                     scratch->path().string());
    }
    game::HostOptions options = hostOptions(flags, scratch ? scratch->path() : std::filesystem::path(flags.dataDir));
    // Without --screenshot both stay null and nothing is drawn. The presenter is built on the
    // renderer and the host's options refer to the presenter, so this order of declaration
    // destroys the host first and the renderer last.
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
    // Only a missing flag gives 600; --frames 0 runs no frame at all.
    const int frames = flags.frames < 0 ? 600 : flags.frames;
    // One frame per call lets a quit signal take effect between two frames.
    int ran = 0;
    while (ran < frames && !app::quitSignalReceived()) ran += host.runFrames(1);
    spdlog::info("Ran {} frames headless", ran);
    if (presenter) {
        // Drawn once, after the last frame and before the shutdown, so the picture shows the state
        // in which the run ended.
        presenter->draw(host);
        renderer->savePNG(flags.screenshot);
        spdlog::info("Screenshot written to {}", flags.screenshot);
    }
    host.shutdown();
    return 0;
}

int runWindowed(const Flags& flags) {
    game::DesktopWindow window;
    auto renderer = engine::render::Renderer::createForWindow(window.sdl(), true);
    // The host keeps a pointer to this object through its options, so it has to be declared before
    // the host.
    engine::input::PointerInput pointers;
    game::HostOptions options = hostOptions(flags, flags.dataDir.empty() ? defaultDataDir() : flags.dataDir);
    game::GamePresenter presenter(renderer, options.assetsDir);
    options.projectExtras = [&](engine::di::Container& project) { presenter.installProjectBindings(project); };
    options.pointerInput = &pointers;
    options.popupKit = presenter.popupKit();
    game::GameHost host(options);
    // The preferences come from the host's container, so the host must exist before the window can
    // be shown where it was last placed.
    auto prefs = host.projectContainer().resolve<game::CustomPlayerPrefs>();
    window.Show(game::DesktopWindow::LoadPlacement(*prefs));
    game::DesktopLoop loop(window, renderer, presenter, host, pointers);
    host.start();
    while (loop.Running() && !app::quitSignalReceived()) {
        loop.PumpEvents();
        loop.Frame();
        if (app::takeReportRequest())
            spdlog::info("[Window] {} frames presented, {} simulation steps", loop.PresentedFrames(),
                         host.loop().time().frameCount);
        // Counts simulation frames, not rounds of this loop. The test comes after the frame, so
        // --frames 0 still goes through one round here, unlike a headless run.
        if (flags.frames >= 0 && host.loop().time().frameCount >= static_cast<std::uint64_t>(flags.frames)) break;
    }
    if (!flags.screenshot.empty()) renderer.savePNG(flags.screenshot);
    // Has to come before the shutdown, which writes the settings out.
    window.SavePlacement(*prefs);
    host.shutdown(); // saves the session and the settings
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    game::logToStandardError();
    Flags flags;
    // A failed load is held back until the flags are parsed, so --help works without the game's
    // assets.
    std::string configurationError;
    std::string whyNoLevels;
    try {
        flags.assetsDir = game::defaultAssetsDir();
        flags.configuration = std::make_shared<const game::GameConfiguration>(
            game::loadGameConfiguration(flags.assetsDir / "config"));
    } catch (const game::AssetsNotFound& e) {
        configurationError = e.what();
        whyNoLevels = e.what();
    } catch (const std::exception& e) {
        configurationError = std::string("The game's configuration cannot be loaded: ") + e.what();
        whyNoLevels = e.what(); // "levels.json: /levels/0/level: value -5 is out of range ..."
    }
    const int levels = flags.configuration ? static_cast<int>(flags.configuration->levels.size()) : 0;

    CLI::App cli{"Boat Rescue: steer the boat, rescue the animals by the level's rules."};
    cli.add_flag("--headless", flags.headless,
                 "No window and no sound device (unless SDL_AUDIODRIVER names one); simulate as fast as possible");
    cli.add_option("--frames", flags.frames, "Stop after N simulation frames (headless default: 600)")
        ->type_name("N")
        ->check(framesValidator());
    cli.add_option("--seed", flags.seed, "Seed of the run's random generator")->type_name("S")->check(seedValidator());
    cli.add_option("--level", flags.level, "Start at level N instead of the next uncompleted one")
        ->type_name("N")
        ->check(levelValidator(levels, whyNoLevels));
    cli.add_option("--data-dir", flags.dataDir,
                   "Where progress and settings are stored (default: the player's save folder; a headless run "
                   "without this flag uses a fresh temporary folder and removes it at exit)")
        ->type_name("D");
    cli.add_option("--screenshot", flags.screenshot, "Write the last frame as a PNG file")->type_name("F");
    CLI11_PARSE(cli, argc, argv);
    if (!flags.configuration) {
        spdlog::error("{}", configurationError);
        return 1;
    }
    app::installQuitSignals();
    app::installReportSignal();

    const bool headless = flags.headless || !displayAvailable();
    if (headless) {
        // Both must be set before SDL_Init reads them. The last argument says whether a value
        // already in the environment is replaced: yes for video, no for audio.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        // Silent unless asked otherwise: SDL_AUDIODRIVER=disk records the mix of a headless run.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // our own handlers end the run, headless or not
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        spdlog::error("SDL could not start: {}", SDL_GetError());
        return 1;
    }
    int rc = 0;
    // The run's window, renderer and host are locals of the called function, so they are gone
    // before SDL_Quit, after an exception too.
    try {
        rc = headless ? runHeadless(flags) : runWindowed(flags);
    } catch (const std::exception& e) {
        spdlog::error("The game stopped: {}", e.what());
        rc = 1;
    }
    SDL_Quit();
    // The signal does not change the exit status: a run that it ended in the normal way returns 0.
    if (app::quitSignalReceived()) spdlog::info("Ended on signal {}; progress saved", app::quitSignalNumber());
    return rc;
}
