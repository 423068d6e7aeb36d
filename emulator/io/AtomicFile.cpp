#include "io/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <sstream>

namespace emu {

namespace {
std::string Reason(int error) { return std::strerror(error); }
}  // namespace

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ReplaceFile(const std::filesystem::path& target, const std::function<bool(int fd, std::string* error)>& write,
                 std::string* error) {
    const std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..") {
        *error = "cannot write " + target.string() + " (not a file name)";
        return false;
    }
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    static std::atomic<std::uint64_t> calls{0};
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::mt19937_64 random(now ^ (static_cast<std::uint64_t>(::getpid()) << 40) ^ calls++);
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        std::ostringstream unique;
        unique << '.' << name << ".tmp-" << std::hex << random();
        temporary = folder / unique.str();
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        *error = "cannot write in " + folder.string() + " (" + Reason(errno) + ")";
        return false;
    }
    bool done = write(fd, error);
    if (done && ::fsync(fd) != 0) {
        *error = "cannot write " + target.string() + " (" + Reason(errno) + ")";
        done = false;
    }
    if (::close(fd) != 0 && done) {
        *error = "cannot write " + target.string() + " (" + Reason(errno) + ")";
        done = false;
    }
    if (done && ::rename(temporary.c_str(), target.c_str()) != 0) {
        *error = "cannot write " + target.string() + " (" + Reason(errno) + ")";
        done = false;
    }
    if (!done) ::unlink(temporary.c_str());
    return done;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content, std::string* error) {
    return ReplaceFile(
        target,
        [&](int fd, std::string* why) {
            if (WriteAll(fd, content.data(), content.size())) return true;
            *why = "cannot write " + target.string() + " (" + Reason(errno) + ")";
            return false;
        },
        error);
}

}  // namespace emu
