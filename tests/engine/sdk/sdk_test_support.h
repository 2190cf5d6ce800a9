#pragma once
// What the stand-in tests share: a clock moved by hand and a capture of the default logger.
#include "engine/core/clock.h"

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>

namespace sdk_test {

struct HandClock final : engine::core::Clock {
    std::chrono::system_clock::time_point now{std::chrono::sys_days{std::chrono::year{2024} / 3 / 1}};
    double realtime = 0.0;
    [[nodiscard]] std::chrono::system_clock::time_point utcNow() const override { return now; }
    [[nodiscard]] double realtimeSinceStartup() const override { return realtime; }
};

/// Everything logged through spdlog's default logger while it lives.
struct DefaultLogCapture {
    DefaultLogCapture() {
        logger->set_pattern("%l %v");
        spdlog::set_default_logger(logger);
    }
    ~DefaultLogCapture() { spdlog::set_default_logger(previous); }
    [[nodiscard]] int count(const std::string& part) const {
        int n = 0;
        for (std::size_t at = text.str().find(part); at != std::string::npos; at = text.str().find(part, at + 1))
            ++n;
        return n;
    }

    std::ostringstream text;
    std::shared_ptr<spdlog::logger> previous = spdlog::default_logger();
    std::shared_ptr<spdlog::logger> logger =
        std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_st>(text));
};

} // namespace sdk_test
