#pragma once
// A logger whose lines a test can read back, each as "<level> <message>" ("warning [SceneService] ...").
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace game::testing {

struct LogCapture {
    LogCapture() { logger->set_pattern("%l %v"); }

    /// Every line logged so far.
    [[nodiscard]] std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(text.str());
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    /// The lines that contain `part`.
    [[nodiscard]] std::vector<std::string> linesWith(const std::string& part) const {
        std::vector<std::string> out;
        for (const std::string& line : lines())
            if (line.find(part) != std::string::npos) out.push_back(line);
        return out;
    }
    void clear() { text.str({}); }

    std::ostringstream text;
    std::shared_ptr<spdlog::logger> logger =
        std::make_shared<spdlog::logger>("test", std::make_shared<spdlog::sinks::ostream_sink_st>(text));
};

/// Captures spdlog's default logger, which the code under test logs to, while it lives.
struct DefaultLogCapture : LogCapture {
    DefaultLogCapture() { spdlog::set_default_logger(logger); }
    ~DefaultLogCapture() { spdlog::set_default_logger(previous); }
    DefaultLogCapture(const DefaultLogCapture&) = delete;
    DefaultLogCapture& operator=(const DefaultLogCapture&) = delete;

    std::shared_ptr<spdlog::logger> previous = spdlog::default_logger();
};

} // namespace game::testing
