/*
 * Delivers task failures that nobody observed to the scheduler's handler, falling back to stderr
 * when the sink is gone, has no handler or its handler throws.
 */
#include "engine/tasks/task.h"

#include <cstdio>

namespace engine::tasks::detail {

void writeToStderr(const std::exception_ptr& error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unhandled task exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "unhandled task exception of unknown type\n");
    }
}

void reportUnhandled(const std::weak_ptr<ErrorSink>& sink, std::exception_ptr error) noexcept {
    if (!error)
        return;
    // The strong reference keeps the sink alive during the call, even if the handler destroys the
    // scheduler.
    auto s = sink.lock();
    if (!s || !s->handler) {
        writeToStderr(error);
        return;
    }
    try {
        s->handler(error);
    } catch (...) {
        // The handler itself failed; fall back to stderr for both.
        writeToStderr(error);
        writeToStderr(std::current_exception());
    }
}

} // namespace engine::tasks::detail
