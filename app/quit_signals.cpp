/*
 * Turns signals into flags that a running loop polls, since a handler may do little more than set
 * a sig_atomic_t or call kill. The quit and report flags are written by handlers and read between
 * frames. Quitting and forwarding both set the action for SIGINT and SIGTERM, so in one process
 * the later call replaces the earlier.
 */
#include "quit_signals.h"

#include <csignal>
#include <signal.h>

namespace app {
namespace {

volatile std::sig_atomic_t g_quitSignal = 0;
volatile std::sig_atomic_t g_reportRequested = 0;
volatile std::sig_atomic_t g_child = 0;

extern "C" void onQuitSignal(int signal) {
    // SIGINT followed by SIGTERM still reports SIGINT.
    if (g_quitSignal == 0) g_quitSignal = signal;
}

extern "C" void onReportSignal(int) { g_reportRequested = 1; }

extern "C" void onSignalForTheChild(int signal) {
    if (g_child > 0) ::kill(static_cast<pid_t>(g_child), signal);
}

} // namespace

void installQuitSignals() {
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND; // the first signal asks; the next one of its kind ends the process
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void forwardQuitSignalsTo(int child) {
    // Stored before the handlers are in place, so a signal that arrives at once finds its target.
    g_child = child;
    struct sigaction action {};
    action.sa_handler = onSignalForTheChild;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool quitSignalReceived() noexcept { return g_quitSignal != 0; }

int quitSignalNumber() noexcept { return g_quitSignal; }

void installReportSignal() {
    struct sigaction action {};
    action.sa_handler = onReportSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
}

bool takeReportRequest() noexcept {
    if (g_reportRequested == 0) return false;
    g_reportRequested = 0;
    return true;
}

} // namespace app
