#pragma once
// SIGINT and SIGTERM ask a run to end at its next frame, through the same quit path (and save) as closing the
// window. A second signal of the same kind ends the process at once.

namespace app {

/// Installs the handlers for SIGINT and SIGTERM.
void installQuitSignals();
/// Whether SIGINT or SIGTERM arrived since installQuitSignals().
[[nodiscard]] bool quitSignalReceived() noexcept;
/// The number of the signal that arrived first, or 0.
[[nodiscard]] int quitSignalNumber() noexcept;

} // namespace app
