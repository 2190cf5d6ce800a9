#pragma once
// Text over a pipe between the runners and the child processes they start.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <string_view>

namespace app {

/// Everything `fd` gives until its end (or an error other than an interrupted read).
inline std::string readAll(int fd) {
    std::string text;
    std::array<char, 4096> buffer{};
    for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        text.append(buffer.data(), static_cast<std::size_t>(n));
    }
    return text;
}

/// Writes all of `text` to `fd`; false when it could not.
inline bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace app
