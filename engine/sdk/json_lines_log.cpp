#include "engine/sdk/json_lines_log.h"

#include <spdlog/spdlog.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine::sdk {

JsonLinesLog::JsonLinesLog(std::filesystem::path path, std::shared_ptr<const core::Clock> clock)
    : path_(std::move(path)), clock_(clock ? std::move(clock) : std::make_shared<core::SystemClock>()) {}

JsonLinesLog::~JsonLinesLog() {
    if (file_)
        std::fclose(file_);
}

std::string JsonLinesLog::formatTime(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> hms{duration_cast<milliseconds>(t - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()), static_cast<int>(hms.subseconds().count()));
    return text;
}

bool JsonLinesLog::open() {
    if (file_)
        return true;
    std::error_code ec;
    if (path_.has_parent_path())
        std::filesystem::create_directories(path_.parent_path(), ec);
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) {
        fail(std::strerror(errno));
        return false;
    }
    return true;
}

void JsonLinesLog::fail(const std::string& why) {
    healthy_ = false;
    if (reported_)
        return;
    reported_ = true;
    spdlog::warn("Cannot write the event file {}: {}; events are dropped until it can be written", path_.string(), why);
}

bool JsonLinesLog::append(const Json& record) {
    Json line = Json::object();
    line["time"] = formatTime(clock_->utcNow());
    if (record.is_object()) {
        for (auto it = record.begin(); it != record.end(); ++it)
            if (it.key() != "time")
                line[it.key()] = it.value();
    } else {
        line["record"] = record;
    }
    if (!open())
        return false;
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0;
    if (!written) {
        fail(std::strerror(errno));
        // Start over with a fresh handle next time: a full disk may free up, a removed file may come back.
        std::fclose(file_);
        file_ = nullptr;
        return false;
    }
    healthy_ = true;
    return true;
}

} // namespace engine::sdk
