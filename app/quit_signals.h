#pragma once
// SIGINT and SIGTERM ask a run to end at its next frame, through the same quit path (and save) as closing the
// window. A second signal of the same kind ends the process at once. SIGUSR1 asks a windowed run to log how many
// frames it has presented (tools/idle_cpu.sh measures with it).

namespace app {

/// Installs the handlers for SIGINT and SIGTERM.
void installQuitSignals();
/// Whether SIGINT or SIGTERM arrived since installQuitSignals().
[[nodiscard]] bool quitSignalReceived() noexcept;
/// The number of the signal that arrived first, or 0.
[[nodiscard]] int quitSignalNumber() noexcept;

/// For a process that only waits for `child`, which runs in a process group of its own: SIGINT and SIGTERM that
/// reach this process (Ctrl-C in the terminal included) go on to the child, once each, and leave this one running
/// until the child ends.
void forwardQuitSignalsTo(int child);

/// Installs the handler for SIGUSR1.
void installReportSignal();
/// Whether SIGUSR1 arrived since the last call; clears the request.
[[nodiscard]] bool takeReportRequest() noexcept;

} // namespace app
