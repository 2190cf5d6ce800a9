#pragma once
// Shared pieces of the task tests.
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine::tasks::testing {

/// Passed by value into a coroutine, it lives in the coroutine frame: `*freed` becomes true when the frame is
/// destroyed.
class FrameProbe {
public:
    explicit FrameProbe(bool& freed) : freed_(&freed) {}
    FrameProbe(FrameProbe&& other) noexcept : freed_(std::exchange(other.freed_, nullptr)) {}
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;
    FrameProbe& operator=(FrameProbe&&) = delete;
    ~FrameProbe() {
        if (freed_)
            *freed_ = true;
    }

private:
    bool* freed_;
};

/// Collects what reached an unhandled-exception handler, as messages.
struct HandlerLog {
    std::vector<std::string> messages;

    auto handler() {
        return [this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                messages.emplace_back(ex.what());
            }
        };
    }
};

} // namespace engine::tasks::testing
