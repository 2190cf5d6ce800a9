#include "engine/sdk/json_lines_log.h"

#include "engine/json/json_reader.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>

namespace engine::sdk {

namespace {

// A last line cut short longer than this is dropped unread: no record written here comes near it.
constexpr off_t kLongestMendedLine = 1 << 20;

/// Writes all of `text` at the end of the file, retrying after interruptions; false (errno set) on failure.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

JsonLinesLog::JsonLinesLog(std::filesystem::path path, std::shared_ptr<const core::Clock> clock)
    : path_(std::move(path)), clock_(clock ? std::move(clock) : std::make_shared<core::SystemClock>()) {}

JsonLinesLog::~JsonLinesLog() {
    close();
}

void JsonLinesLog::close() noexcept {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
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
    if (fd_ >= 0)
        return true;
    std::error_code ec;
    if (path_.has_parent_path() && !std::filesystem::create_directories(path_.parent_path(), ec) && ec) {
        fail("its folder cannot be made (" + ec.message() + ")");
        return false;
    }
    fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        fail(std::strerror(errno));
        return false;
    }
    mendLastLine();
    return true;
}

void JsonLinesLog::mendLastLine() {
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0)
        return;
    const off_t size = info.st_size;
    char last = '\n';
    if (::pread(fd_, &last, 1, size - 1) != 1 || last == '\n')
        return;
    // The cut line starts after the last line break (or at the start of the file).
    off_t start = size;
    char buffer[4096];
    while (start > 0) {
        const off_t from = std::max<off_t>(0, start - static_cast<off_t>(sizeof buffer));
        const auto wanted = static_cast<std::size_t>(start - from);
        if (::pread(fd_, buffer, wanted, from) != static_cast<ssize_t>(wanted))
            return; // it cannot be read: better left as it is than cut blindly
        if (const auto lineBreak = std::string_view(buffer, wanted).rfind('\n'); lineBreak != std::string_view::npos) {
            start = from + static_cast<off_t>(lineBreak) + 1;
            break;
        }
        start = from;
    }
    bool whole = false;
    if (size - start <= kLongestMendedLine) {
        std::string line(static_cast<std::size_t>(size - start), '\0');
        if (::pread(fd_, line.data(), line.size(), start) == static_cast<ssize_t>(line.size())) {
            const json::ReadResult read = json::read(line);
            whole = !read.error && read.root.is_object();
        }
    }
    if (whole && writeAll(fd_, "\n")) {
        spdlog::warn("The event file {} ended in a record without its line break; the line is ended", path_.string());
        return;
    }
    if (::ftruncate(fd_, start) == 0)
        spdlog::warn("The event file {} ended in a line cut short ({} bytes); that line is removed", path_.string(),
                     static_cast<long long>(size - start));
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
    struct stat info {};
    const bool regular = ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
    if (!writeAll(fd_, text)) {
        const int error = errno;
        // Half a line would glue the next record onto it for good: the file goes back to where it ended.
        if (regular && ::ftruncate(fd_, info.st_size) != 0)
            spdlog::warn("The event file {} could not be cut back after a failed write: {}", path_.string(),
                         std::strerror(errno));
        fail(std::strerror(error));
        // Start over with a fresh handle next time: a full disk may free up, a removed file may come back.
        close();
        return false;
    }
    healthy_ = true;
    return true;
}

} // namespace engine::sdk
