#pragma once
// An append-only file of JSON lines, one record per line, handed to the system after each line so nothing is lost
// when the process ends. Every line of the file always parses: a line is written whole or not at all, and a last
// line cut short (by a kill in mid-write) is ended or removed when the file is opened. A file that cannot be
// written is reported once and then skipped quietly: the caller goes on.
#include "engine/core/clock.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace engine::sdk {

/// Properties in the order they were given (JSON objects written as ordered maps).
using Json = nlohmann::ordered_json;

class JsonLinesLog {
public:
    /// Lines go to `path` (its folder is created on the first write, when the file is also mended: a last line
    /// without its line break is ended when it holds a whole record and removed otherwise, and that is logged).
    /// `clock` stamps each line's "time".
    JsonLinesLog(std::filesystem::path path, std::shared_ptr<const core::Clock> clock);
    ~JsonLinesLog();
    JsonLinesLog(const JsonLinesLog&) = delete;
    JsonLinesLog& operator=(const JsonLinesLog&) = delete;

    /// Writes `record` as one line, with "time" (UTC, ISO 8601 with milliseconds) put first. Returns false when
    /// the line could not be written; whatever part of it reached the file is taken back.
    bool append(const Json& record);

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    /// False once a write failed; later writes are still tried (the disk may have room again).
    [[nodiscard]] bool healthy() const { return healthy_; }

    /// "2024-03-01T12:00:00.000Z" for `t`.
    [[nodiscard]] static std::string formatTime(std::chrono::system_clock::time_point t);

private:
    bool open();
    void mendLastLine();
    void fail(const std::string& why);
    void close() noexcept;

    std::filesystem::path path_;
    std::shared_ptr<const core::Clock> clock_;
    int fd_ = -1;
    bool healthy_ = true;
    bool reported_ = false;
};

} // namespace engine::sdk
