/*
 * Implements the file operations on POSIX calls, turning a failed call into a std::system_error
 * that names the action and the path. Descriptors are held in Fd, so a throw in mid-function still
 * closes them. Replacing a file so that it survives a crash takes two calls in order:
 * writeFileDurably() on a temporary name, then renameFile() onto the real one, which also flushes
 * the folder through syncDirectory().
 */
#include "engine/storage/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine::storage {
namespace {

// Takes the reason from errno, so call it directly after the failed call, before anything else can
// change errno.
[[noreturn]] void throwErrno(const char* what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), std::string(what) + " " + path.string());
}

// Closes a descriptor on every path out of a function.
class Fd {
public:
    explicit Fd(int fd) noexcept : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    [[nodiscard]] int get() const noexcept { return fd_; }
    /// Closes now and reports whether the close succeeded (a failed close can mean lost data).
    bool close() noexcept {
        // The descriptor is forgotten before closing, so the destructor cannot close the same
        // number a second time, when it may already belong to another file.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

void syncDirectory(const std::filesystem::path& directory) {
    // A bare file name has an empty parent path, which here means the current folder.
    Fd dir(::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        throwErrno("could not open folder", directory);
    // Some file systems cannot flush a folder and answer EINVAL or EROFS; that is not treated as a
    // failure.
    if (::fsync(dir.get()) != 0 && errno != EINVAL && errno != EROFS)
        throwErrno("could not flush folder", directory);
}

} // namespace

std::optional<std::string> PosixFileSystem::readFile(const std::filesystem::path& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throwErrno("could not open", path);
    }
    std::string content;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throwErrno("could not read", path);
        }
        if (n == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return content;
}

// O_TRUNC empties the file first, so a failure halfway leaves partial content under `path`.
void PosixFileSystem::writeFileDurably(const std::filesystem::path& path, std::string_view content) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        throwErrno("could not create", path);
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd.get(), data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throwErrno("could not write", path);
        }
        // write() may take fewer bytes than asked for; the loop goes on with the rest.
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0)
        throwErrno("could not flush", path);
    if (!fd.close())
        throwErrno("could not close", path);
}

void PosixFileSystem::renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        throwErrno("could not rename to", to);
    // When this flush throws, the rename itself has already taken effect.
    syncDirectory(to.parent_path());
}

bool PosixFileSystem::exists(const std::filesystem::path& path) {
    std::error_code ec;
    // The link itself is looked at, not its target, so a dangling link counts as existing. An
    // error other than absence reads as false.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::optional<std::uintmax_t> PosixFileSystem::fileSize(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throwErrno("could not look at", path);
    }
    return static_cast<std::uintmax_t>(info.st_size);
}

void PosixFileSystem::removeFile(const std::filesystem::path& path) noexcept {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

void PosixFileSystem::createDirectories(const std::filesystem::path& path) {
    if (path.empty())
        return;
    std::filesystem::create_directories(path);
}

} // namespace engine::storage
