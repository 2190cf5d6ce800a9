#pragma once
// The programs' log goes to standard error, so that standard output carries only what a command is asked to print
// (its help, a summary line, a benchmark's report).

namespace game {

/// Makes the default logger write to standard error (in colour on a terminal), with the usual line format.
void logToStandardError();

} // namespace game
