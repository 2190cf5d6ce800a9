// The soak runner: plays level after level headless through the real host, the on-screen joystick and the popups,
// with a scripted finger, then prints one summary line. The same seed and the same saved progress give the same
// run. SIGINT or SIGTERM ends the run at the next frame, with the quit path's save. The run plays in a child
// process started afresh, so that the summary gives the peak memory that the system gives for the runner. Exit
// status: 0, 1 when the run stopped on an error, 2 when a level got stuck (the run restarts the game and plays on,
// then reports it).
#include "pipe_text.h"
#include "quit_signals.h"

#include "game/host/game_host.h"
#include "game/host/scripted_player.h"
#include "game/platform/sdk_settings.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A level attempt that has not ended after this much game time (by default) is stuck: the runner quits the game
// (saving) and starts it again from the saved progress, as a player would.
constexpr long long kStuckFrames = 60LL * 60 * 10;
// Set for the child process that plays the run: the pipe to write its summary to.
constexpr const char* kSummaryFdVariable = "BOAT_RESCUE_SOAK_SUMMARY_FD";

struct Totals {
    game::ScriptedPlayerTally tally;
    long long frames = 0;
    std::size_t peakEntities = 0;
    int stuck = 0;
    std::vector<bool> played; // by level number
    std::vector<bool> won;

    void note(std::vector<bool>& levels, int level) {
        if (level < 1)
            return;
        if (levels.size() <= static_cast<std::size_t>(level))
            levels.resize(static_cast<std::size_t>(level) + 1);
        levels[static_cast<std::size_t>(level)] = true;
    }
};

/// The levels marked in `levels` as ranges, "1-12,14" ("none" for no level).
std::string levelRanges(const std::vector<bool>& levels) {
    std::string out;
    for (std::size_t first = 1; first < levels.size(); ++first) {
        if (!levels[first])
            continue;
        std::size_t last = first;
        while (last + 1 < levels.size() && levels[last + 1])
            ++last;
        if (!out.empty())
            out += ',';
        out += std::to_string(first);
        if (last > first)
            out += '-' + std::to_string(last);
        first = last;
    }
    return out.empty() ? "none" : out;
}

std::size_t entityCount(game::GameHost& host) {
    game::Contexts& c = host.contexts();
    return c.element->count() + c.game->count() + c.input->count() + c.statistic->count();
}

int levelNumber(game::GameHost& host) {
    game::GameEntity* level = host.levelEntity();
    return level && level->hasLevelConfiguration() && level->levelConfiguration().Value
               ? level->levelConfiguration().Value->level
               : 0;
}

int sessionGold(game::GameHost& host) {
    game::StatisticEntity* session =
        host.contexts().statistic->getGroup(game::StatisticMatcher::SessionStatistic()).getSingleEntity();
    return session && session->hasScoreAmount() ? session->scoreAmount().Value : 0;
}

/// The boat's rule state and its seats, for the line that reports a stuck level.
std::string boatState(game::GameHost& host) {
    game::ElementContext& elements = *host.contexts().element;
    std::string out = "boat:";
    if (game::ElementEntity* boat = elements.getGroup(game::ElementMatcher::PlayerMarker()).getSingleEntity()) {
        if (boat->isPositiveRule()) out += " fulfilled";
        if (boat->isNegativeRule()) out += " failed";
        if (boat->isForceAttack()) out += " wrong-animal";
        if (boat->hasScoreReload()) out += " reloading";
        if (boat->isWaitingSlot()) out += " accepting";
    }
    int processing = 0, completed = 0, waiting = 0, disabled = 0, gone = 0;
    for (game::ElementEntity* seat : elements.getGroup(game::ElementMatcher::BoatSlot())) {
        if (seat->isDisabledSlot()) ++disabled;
        else if (seat->isSlotInProcessing()) ++processing;
        else if (seat->isSlotIsCompleted()) ++completed;
        else if (seat->isWaitingSlot()) ++waiting;
        if (seat->hasControlledElementIndex() && !GetEntityWithIndex(elements, seat->controlledElementIndex().Value))
            ++gone;
    }
    return out + "; seats: " + std::to_string(processing) + " processing, " + std::to_string(completed) +
           " completed, " + std::to_string(waiting) + " free, " + std::to_string(disabled) + " disabled, " +
           std::to_string(gone) + " holding a missing animal";
}

/// One start of the game: plays until `levels` attempts have ended in all, a level is stuck, or a signal arrives.
/// Returns false when the level got stuck (no attempt ended within `stuckFrames`).
bool playSession(const std::filesystem::path& data, std::uint32_t seed, int levels, long long stuckFrames,
                 Totals& totals) {
    game::HostOptions options;
    options.seed = seed;
    options.dataDir = data;
    // Soak runs neither depend on the machine's network nor sit through advertisements in real time: the ad
    // stand-in ends each ad on its next update unless the data folder already says otherwise. The setting stays
    // in memory, so a data folder that cannot be written plays the same.
    options.online = true;
    options.standInsWithoutFile.ads.durationSeconds = 0.0;
    game::GameHost host(options);
    game::ScriptedPlayer player(host, seed);
    player.attach();
    host.start();
    const game::ScriptedPlayerTally before = totals.tally;
    long long lastEnd = 0;
    long long frames = 0;
    bool stuck = false;
    auto ended = [&] { return before.levelsEnded() + player.tally().levelsEnded(); };
    while (ended() < levels && !app::quitSignalReceived()) {
        host.runFrames(1);
        ++frames;
        totals.peakEntities = std::max(totals.peakEntities, entityCount(host));
        const game::ScriptedPlayerTally& now = player.tally();
        if (now.levelsEnded() != totals.tally.levelsEnded() - before.levelsEnded()) {
            const bool won = now.wins != totals.tally.wins - before.wins;
            // The level that was played: a win that goes on by itself has already moved the game to the next one.
            const int level = player.lastEndedLevel();
            totals.note(totals.played, level);
            if (won)
                totals.note(totals.won, level);
            std::fprintf(stderr, "attempt %d: %s level %d after %lld frames, gold %d\n", ended(), won ? "won" : "lost",
                         level, frames - lastEnd, sessionGold(host));
            std::fflush(stderr);
            totals.tally.wins = before.wins + now.wins;
            totals.tally.losses = before.losses + now.losses;
            lastEnd = frames;
        }
        if (frames - lastEnd > stuckFrames) {
            totals.note(totals.played, levelNumber(host));
            std::fprintf(stderr, "stuck: level %d has not ended after %lld frames (%s); starting the game again\n",
                         levelNumber(host), stuckFrames, boatState(host).c_str());
            stuck = true;
            break;
        }
    }
    totals.tally.boardings = before.boardings + player.tally().boardings;
    totals.tally.taps = before.taps + player.tally().taps;
    totals.tally.appPauses = before.appPauses + player.tally().appPauses;
    totals.frames += frames;
    host.shutdown();
    return !stuck;
}

/// The whole run, in the child: plays, then writes the summary to `summary` in two lines, what comes before the
/// peak memory and what comes after it. Returns the exit status.
int playAll(int levels, std::uint32_t seed, const std::string& dataDir, long long stuckFrames, int summary) {
    app::installQuitSignals();
    // The game's log goes to stderr with the progress lines, so that stdout holds the summary alone; its chatter
    // would drown a long run, so only warnings and errors are kept unless SOAK_VERBOSE is set.
    spdlog::set_default_logger(spdlog::stderr_color_mt("soak"));
    if (!std::getenv("SOAK_VERBOSE")) spdlog::set_level(spdlog::level::warn);

    const bool temporary = dataDir.empty();
    const std::filesystem::path data =
        temporary ? std::filesystem::temp_directory_path() / ("boat_rescue_soak-" + std::to_string(::getpid()))
                  : std::filesystem::path(dataDir);
    if (temporary) std::filesystem::remove_all(data);

    Totals totals;
    int rc = 0;
    try {
        // Every restart after a stuck level plays on with the next seed, so the same level need not stick again.
        for (std::uint32_t session = 0;
             totals.tally.levelsEnded() < levels && !app::quitSignalReceived() && totals.stuck <= levels; ++session)
            if (!playSession(data, seed + session, levels, stuckFrames, totals)) ++totals.stuck;
    } catch (const std::exception& e) {
        spdlog::error("The soak run stopped: {}", e.what());
        rc = 1;
    }
    if (temporary) std::filesystem::remove_all(data);

    const std::string text = fmt::format(
        "soak: levels {}, wins {}, losses {}, boardings {}, stuck {}, frames {}, peak entities {}, \n"
        "seed {}, played {}, won {}{}\n",
        totals.tally.levelsEnded(), totals.tally.wins, totals.tally.losses, totals.tally.boardings, totals.stuck,
        totals.frames, totals.peakEntities, seed, levelRanges(totals.played), levelRanges(totals.won),
        app::quitSignalReceived() ? ", ended by a signal" : "");
    if (!app::writeAll(summary, text))
        return 1;
    // A level that never ends is a fault of the game even though the run went on after restarting.
    if (totals.stuck > 0 && rc == 0) rc = 2;
    return rc;
}

} // namespace

int main(int argc, char** argv) {
    int levels = 10;
    std::uint32_t seed = 1;
    std::string dataDir;
    long long stuckFrames = kStuckFrames;
    CLI::App cli{"Boat Rescue soak runner: plays levels headless with a scripted finger and prints a summary."};
    cli.add_option("--levels", levels, "Level attempts to play (won or lost)")->check(CLI::PositiveNumber);
    cli.add_option("--seed", seed, "Seed of the game and of the scripted player");
    cli.add_option("--data-dir", dataDir, "Where progress is saved (default: a fresh temporary folder)");
    cli.add_option("--stuck-after", stuckFrames, "Frames after which a level attempt that has not ended is stuck")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(cli, argc, argv);
    if (const char* fd = std::getenv(kSummaryFdVariable)) {
        const int summaryFd = std::atoi(fd);
        ::unsetenv(kSummaryFdVariable);
        return summaryFd > 2 ? playAll(levels, seed, dataDir, stuckFrames, summaryFd) : 1;
    }

    // The run plays in a child process, started afresh from this program, and this one reports the child's peak
    // resident memory as the kernel gives it when the child has ended, as time(1) does. The process's own VmHWM,
    // read while it runs, lags behind the kernel's per-CPU counts by up to a MiB. Started afresh rather than only
    // forked, the child maps and touches all that a lone process would, so its peak is the whole runner's.
    int summary[2];
    if (::pipe(summary) != 0) {
        std::perror("boat_rescue_soak: pipe");
        return 1;
    }
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("boat_rescue_soak: fork");
        return 1;
    }
    if (child == 0) {
        ::close(summary[0]);
        // Whatever ends the waiting process ends the run with it, as if it were one process. In a process group
        // of its own, the run takes each quit signal once: from the waiting process, which passes them on.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(1);
        ::setpgid(0, 0);
        ::setenv(kSummaryFdVariable, std::to_string(summary[1]).c_str(), 1);
        ::execv("/proc/self/exe", argv);
        std::perror("boat_rescue_soak: exec");
        ::_exit(127);
    }
    ::close(summary[1]);
    app::forwardQuitSignalsTo(child);
    const std::string text = app::readAll(summary[0]);
    ::close(summary[0]);
    int status = 0;
    struct rusage usage {};
    while (::wait4(child, &status, 0, &usage) < 0)
        if (errno != EINTR) {
            std::perror("boat_rescue_soak: wait");
            return 1;
        }
    const int rc = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const std::size_t split = text.find('\n');
    if (split == std::string::npos) {
        std::fprintf(stderr, "boat_rescue_soak: the run ended without its summary (exit status %d)\n", rc);
        return rc == 0 ? 1 : rc;
    }
    // ru_maxrss is in KiB.
    std::printf("%speak RSS %.1f MiB, %s", text.substr(0, split).c_str(), static_cast<double>(usage.ru_maxrss) / 1024.0,
                text.substr(split + 1).c_str());
    return rc;
}
