// The configuration mutation run: changes every number of every shipped configuration file, one at a time, to 0,
// -1, 1e309, a huge and a tiny value, 1 and text, and starts the game on each changed copy in a process of its own,
// where the scripted player plays the level that uses the changed entry. Each change must be refused with the file
// and the JSON pointer (or set aside with them in the log) or play its level to the end and on; one line of counts
// goes to stdout. Exit status: 0 when nothing was stuck, crashed or refused without naming the value, else 2.
#include "pipe_text.h"

#include "game/host/assets_location.h"
#include "game/host/config_mutations.h"

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One started game process, kept in `running` under its pid until it is reaped. `index` points
// into the mutation list and also names the log; `pipe` is the read end, which main closes once it
// has the result.
struct Child {
    std::size_t index = 0;
    int pipe = -1;
    Clock::time_point started;
    // Set when the time limit ended the child, so that it is signalled once and counted as stuck,
    // not as crashed.
    bool killed = false;
};

// `refusedElsewhere` is a part of `refused`. The other six take one count per finished mutation
// and so add up to the size of the list.
struct Counts {
    int refused = 0;
    int refusedElsewhere = 0; // refused at another value of the same file than the one changed
    int setAside = 0;
    int played = 0;
    int unnamed = 0;
    int stuck = 0;
    int crashed = 0;
};

// The index keeps the logs of games that run side by side apart. It counts after the --file
// filter, so the same number can mean another mutation in a run with other files.
std::filesystem::path logOf(const std::filesystem::path& workDir, std::size_t index) {
    return workDir / ("mutation-" + std::to_string(index) + ".log");
}

/// The last lines of a child's log, for the report of a run that went wrong.
std::string tail(const std::filesystem::path& file, std::size_t lines) {
    // A log that cannot be opened gives no lines and so an empty text.
    std::ifstream in(file);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);)
        all.push_back(line);
    std::string out;
    // With 20 lines and a limit of 8 this starts at 12. With 5 lines it starts at 0, because 5 - 8
    // would wrap around in an unsigned type.
    for (std::size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i)
        out += "    " + all[i] + "\n";
    return out;
}

/// In the child: runs one mutation and writes "outcome<TAB>frames<TAB>elsewhere<TAB>detail" to `pipe`.
[[noreturn]] void runChild(const std::filesystem::path& assets, const game::ConfigMutation& mutation,
                           const std::filesystem::path& workDir, long long frameLimit, unsigned seed, int pipe,
                           const std::filesystem::path& log) {
    // Redirecting the descriptors themselves also catches what libraries print. Without a log file
    // the child goes on writing to the parent's stdout and stderr.
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        ::dup2(fd, STDERR_FILENO);
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
    }
    std::string line;
    try {
        const game::MutationResult result = game::runConfigMutation(assets, mutation, workDir, frameLimit, seed);
        // The parent reads the pipe only after the child has ended, so the line has to fit into
        // the pipe's buffer; a longer one would block the write until the time limit.
        std::string detail = result.detail.substr(0, 2000);
        // A newline ends the record for the parent, which would drop the rest of the message.
        std::replace(detail.begin(), detail.end(), '\n', ' ');
        line = std::to_string(static_cast<int>(result.outcome)) + "\t" + std::to_string(result.frames) + "\t" +
               (result.elsewhere ? "1" : "0") + "\t" + detail;
    } catch (const std::exception& e) {
        // An exception still makes a full line with exit status 0, so the parent reports its
        // message instead of a bare status.
        line = std::to_string(static_cast<int>(game::MutationOutcome::Crashed)) + "\t0\t0\t" + e.what();
    }
    // _exit skips the exit handlers and static destructors copied from the parent. A failed write
    // gives status 1, which the parent counts as crashed.
    line += "\n";
    ::_exit(app::writeAll(pipe, line) ? 0 : 1);
}

/// The child's line back as the result it wrote.
game::MutationResult parseResult(const std::string& line) {
    std::istringstream fields(line);
    std::string outcome, frames, elsewhere;
    game::MutationResult result;
    std::getline(fields, outcome, '\t');
    std::getline(fields, frames, '\t');
    std::getline(fields, elsewhere, '\t');
    // Read up to the end of the line, not to a tab, so tabs inside the message survive.
    std::getline(fields, result.detail);
    result.outcome = outcome.empty() ? game::MutationOutcome::Crashed
                                     : static_cast<game::MutationOutcome>(std::stoi(outcome));
    result.frames = frames.empty() ? 0 : std::stoll(frames);
    result.elsewhere = elsewhere == "1";
    return result;
}

} // namespace

int main(int argc, char** argv) {
    std::string assetsDir;
    std::vector<std::string> onlyFiles;
    int jobs = 4;
    // 36000 frames, handed to the game run in the child. The timeout below is the parent's own
    // limit, for a child that does not come back by itself.
    long long frameLimit = 60LL * 60 * 10;
    double timeoutSeconds = 300.0;
    unsigned seed = 1;
    std::string workDir;
    bool list = false;
    bool verbose = false;
    CLI::App cli{"Boat Rescue configuration mutation run: changes each number of each config file and plays the "
                 "game on every change, then prints the counts."};
    cli.add_option("--assets", assetsDir, "Assets folder to mutate (default: the game's own)");
    cli.add_option("--file", onlyFiles, "Only this config file (repeatable), e.g. boat.json");
    cli.add_option("--jobs", jobs, "Games played at once")->check(CLI::Range(1, 64));
    cli.add_option("--stuck-after", frameLimit,
                   "Frames after which a level that has not ended (or not gone on) "
                   "is stuck")
        ->check(CLI::PositiveNumber);
    cli.add_option("--timeout", timeoutSeconds, "Seconds of real time after which a game is stopped as stuck")
        ->check(CLI::PositiveNumber);
    cli.add_option("--seed", seed, "Seed of every game and its scripted player");
    cli.add_option("--work-dir", workDir,
                   "Where the changed copies and the logs go (kept; default: a temporary "
                   "folder, removed at the end)");
    cli.add_flag("--list", list, "Print the mutations and the level each plays, and exit");
    cli.add_flag("--verbose", verbose, "Print every mutation's outcome");
    CLI11_PARSE(cli, argc, argv);
    // Keeps log lines off stdout, which carries the counts. The children inherit this logger and
    // its level through fork.
    spdlog::set_default_logger(spdlog::stderr_color_mt("mutations"));
    spdlog::set_level(spdlog::level::warn);

    std::filesystem::path assets;
    try {
        assets = assetsDir.empty() ? game::defaultAssetsDir() : std::filesystem::path(assetsDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        // Status 1 stands for a run that could not be set up, apart from the 2 for mutations that
        // went wrong.
        return 1;
    }
    std::vector<game::ConfigMutation> mutations = game::listConfigMutations(assets / "config");
    if (!onlyFiles.empty())
        std::erase_if(mutations, [&](const game::ConfigMutation& m) {
            return std::find(onlyFiles.begin(), onlyFiles.end(), m.file) == onlyFiles.end();
        });
    // Listing comes after the filter and before the work folder is made, so it shows just the
    // chosen files and leaves no folder behind.
    if (list) {
        for (const auto& m : mutations)
            std::printf("%s level %d\n", m.name().c_str(), m.level);
        return 0;
    }

    // The pid in the folder's name keeps two runs at the same time apart. Only such a folder is
    // removed at the end.
    const bool temporary = workDir.empty();
    const std::filesystem::path work =
        temporary ? std::filesystem::temp_directory_path() / ("boat_rescue_mutations-" + std::to_string(::getpid()))
                  : std::filesystem::path(workDir);
    std::filesystem::create_directories(work);

    Counts counts;
    std::map<pid_t, Child> running;
    // The list does not change from here on, so the indexes held by running children stay valid.
    std::size_t next = 0;
    // Counts the outcome and prints it when it went wrong (or always, verbose); true when it went wrong.
    auto report = [&](const Child& child, const game::MutationResult& result) {
        const game::ConfigMutation& m = mutations[child.index];
        const game::MutationOutcome kind = result.outcome;
        switch (kind) {
        case game::MutationOutcome::Refused:
            ++counts.refused;
            if (result.elsewhere)
                ++counts.refusedElsewhere;
            break;
        case game::MutationOutcome::SetAside:
            ++counts.setAside;
            break;
        case game::MutationOutcome::Played:
            ++counts.played;
            break;
        case game::MutationOutcome::RefusedUnnamed:
            ++counts.unnamed;
            break;
        case game::MutationOutcome::Stuck:
            ++counts.stuck;
            break;
        case game::MutationOutcome::Crashed:
            ++counts.crashed;
            break;
        }
        // The same three outcomes decide the exit status at the end.
        const bool bad = kind == game::MutationOutcome::RefusedUnnamed || kind == game::MutationOutcome::Stuck ||
                         kind == game::MutationOutcome::Crashed;
        if (bad || verbose)
            std::fprintf(stderr, "%s: %s (level %d, %lld frames): %s\n%s",
                         std::string(game::mutationOutcomeName(kind)).c_str(), m.name().c_str(), m.level,
                         result.frames, result.detail.c_str(),
                         bad ? tail(logOf(work, child.index), 8).c_str() : "");
        return bad;
    };

    // Each round fills the free places and then reaps at most one child: with 4 jobs, a game that
    // ends makes room for one new one in the next round. After the last start the loop goes on
    // until `running` is empty.
    while (next < mutations.size() || !running.empty()) {
        while (next < mutations.size() && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (::pipe(fds) != 0) {
                std::perror("pipe");
                return 1;
            }
            // Text still waiting in stdio buffers would be copied into the child and could be
            // written twice.
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid < 0) {
                std::perror("fork");
                return 1;
            }
            if (pid == 0) {
                ::close(fds[0]);
                runChild(assets, mutations[next], work, frameLimit, seed, fds[1], logOf(work, next));
            }
            ::close(fds[1]);
            // The parent has closed its copy of the write end by now, so children forked later
            // cannot inherit it and hold this pipe open.
            running.emplace(pid, Child{next, fds[0], Clock::now(), false});
            ++next;
        }
        int status = 0;
        // Does not wait, because the time limits have to be checked while the games run.
        const pid_t done = ::waitpid(-1, &status, WNOHANG);
        if (done <= 0) {
            // A killed child stays in the map until a later waitpid reaps it; until then its pid
            // cannot pass to another process.
            for (auto& [pid, child] : running)
                if (!child.killed && Clock::now() - child.started > std::chrono::duration<double>(timeoutSeconds)) {
                    ::kill(pid, SIGKILL);
                    child.killed = true;
                }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        const auto it = running.find(done);
        if (it == running.end())
            continue;
        // Copied first, since the erase destroys the map's entry.
        Child child = it->second;
        running.erase(it);
        const std::string text = app::readAll(child.pipe);
        ::close(child.pipe);
        // Stays true for killed and crashed children, so a folder given by the caller keeps their
        // logs.
        bool bad = true;
        // Tested first, because a child ended by SIGKILL would otherwise be counted as crashed
        // below.
        if (child.killed) {
            report(child, {game::MutationOutcome::Stuck,
                           "stopped after " + std::to_string(timeoutSeconds) + " s of real time"});
        } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !text.empty()) {
            bad = report(child, parseResult(text.substr(0, text.find('\n'))));
        } else {
            const std::string how = WIFSIGNALED(status) ? std::string("killed by signal ") + strsignal(WTERMSIG(status))
                                                        : "exited with status " + std::to_string(WEXITSTATUS(status));
            report(child, {game::MutationOutcome::Crashed, how});
        }
        // A folder given by the caller keeps the logs of the runs that went wrong.
        if (temporary || !bad)
            std::filesystem::remove(logOf(work, child.index));
    }
    if (temporary)
        std::filesystem::remove_all(work);

    std::printf("mutations %zu: refused with file and pointer %d (%d at another value of the file), set aside with "
                "file and pointer %d, accepted and played to the end %d, refused without file and pointer %d, "
                "stuck %d, crashed %d\n",
                mutations.size(), counts.refused, counts.refusedElsewhere, counts.setAside, counts.played,
                counts.unnamed, counts.stuck, counts.crashed);
    return counts.unnamed + counts.stuck + counts.crashed > 0 ? 2 : 0;
}
