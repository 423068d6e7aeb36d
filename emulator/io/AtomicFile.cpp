#include "io/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iomanip>
#include <random>
#include <sstream>

#include "io/StagedWrites.h"

namespace emu {

namespace {

constexpr mode_t kNewFileMode = 0666;         // before the umask
constexpr mode_t kPermissionBits = 0777;      // what a save keeps of the file it replaces
constexpr int kTemporaryAttempts = 100;       // names tried before giving up
constexpr std::size_t kTemporaryDigits = 16;  // hex digits of a temporary name's random part

std::string Reason(int error) { return std::strerror(error); }

// A name ReplaceFile gives the temporary file of a save of `name`.
bool IsTemporaryOf(std::string_view entry, std::string_view name) {
    if (entry.size() < 1 + name.size() + kTemporaryInfix.size() || entry[0] != '.') return false;
    entry.remove_prefix(1);
    if (!entry.starts_with(name)) return false;
    entry.remove_prefix(name.size());
    if (!entry.starts_with(kTemporaryInfix)) return false;
    entry.remove_prefix(kTemporaryInfix.size());
    if (entry.empty() || entry.size() > kTemporaryDigits) return false;
    for (const char c : entry)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Removes the temporary files that stopped saves of `name` left in `folder`: regular files of
// this user only. Nothing is reported: what cannot be read or removed stays.
void RemoveLeftovers(const std::filesystem::path& folder, std::string_view name) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    const uid_t self = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryOf(entry->d_name, name)) continue;
        struct stat info {};
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(info.st_mode) && info.st_uid == self) ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// True when `target` is missing (*info then zero), a regular file or a link (*info its lstat);
// else false with the one-line *error.
bool Replaceable(const std::filesystem::path& target, struct stat* info, std::string* error) {
    *info = {};
    if (::lstat(target.c_str(), info) != 0) {
        *info = {};
        return true;  // missing, or not to be known: the write or the rename then says why
    }
    if (S_ISREG(info->st_mode) || S_ISLNK(info->st_mode)) return true;
    *error =
        "cannot write " + target.string() + (S_ISDIR(info->st_mode) ? " (it is a folder)" : " (not a regular file)");
    return false;
}

// SIGXFSZ held back in this thread while it lives: a write past the file size limit then fails
// with EFBIG, reported as a full disk is, instead of ending the process. The signals such writes
// raised are taken before it is let through again (all pending SIGXFSZ, one from another process too).
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld() {
        sigemptyset(&signal_);
        sigaddset(&signal_, SIGXFSZ);
        sigset_t before;
        held_ = ::pthread_sigmask(SIG_BLOCK, &signal_, &before) == 0 && sigismember(&before, SIGXFSZ) == 0;
    }
    ~FileSizeSignalHeld() {
        if (!held_) return;  // the caller held it already: what is pending is the caller's
        const timespec now{};
        while (::sigtimedwait(&signal_, nullptr, &now) == SIGXFSZ) {
        }
        ::pthread_sigmask(SIG_UNBLOCK, &signal_, nullptr);
    }
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

private:
    sigset_t signal_{};
    bool held_ = false;
};

// Flushes the folder's entries to disk, so that a rename in it lasts.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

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
                 std::string* error, Holding holding) {
    const std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..") {
        *error = "cannot write " + target.string() + " (not a file name)";
        return false;
    }
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";

    // What the target is now: only a regular file (or a link) is replaced, and its bits are kept.
    struct stat old {};
    if (!Replaceable(target, &old, error)) return false;
    if (S_ISLNK(old.st_mode) && (::stat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode))) old.st_mode = 0;
    const bool keepMode = S_ISREG(old.st_mode);
    const mode_t mode = old.st_mode & kPermissionBits;

    RemoveLeftovers(folder, name);

    const FileSizeSignalHeld held;
    static std::atomic<std::uint64_t> calls{0};
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::mt19937_64 random(now ^ (static_cast<std::uint64_t>(::getpid()) << 40) ^ calls++);
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < kTemporaryAttempts && fd < 0; ++attempt) {
        std::ostringstream unique;
        unique << '.' << name << kTemporaryInfix << std::hex << std::setw(static_cast<int>(kTemporaryDigits))
               << std::setfill('0') << random();
        temporary = folder / unique.str();
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        *error = "cannot write in " + folder.string() + " (" + Reason(errno) + ")";
        return false;
    }
    const auto failed = [&](const char* step) {
        *error = "cannot write " + target.string() + " (" + step + Reason(errno) + ")";
        return false;
    };
    bool done = true;
    if (keepMode) {
        // Only when it differs: a file system that keeps no modes may refuse any change.
        struct stat made {};
        if (::fstat(fd, &made) != 0 || ((made.st_mode & kPermissionBits) != mode && ::fchmod(fd, mode) != 0))
            done = failed("cannot keep its permissions: ");
    }
    done = done && write(fd, error);
    if (done && ::fsync(fd) != 0) done = failed("");
    if (::close(fd) != 0 && done) done = failed("");
    if (done) {
        // Held back while a run's outputs are staged: the target is replaced at its commit.
        if (StagedWrites* staged = StagedWrites::Current(); staged != nullptr && holding == Holding::MayBeHeld) {
            staged->Hold(temporary, target);
            return true;
        }
        done = MoveIntoPlace(temporary, target, error);
    }
    if (!done) ::unlink(temporary.c_str());
    return done;
}

bool MoveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& target, std::string* error) {
    struct stat old {};
    if (!Replaceable(target, &old, error)) return false;
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        *error = "cannot write " + target.string() + " (" + Reason(errno) + ")";
        return false;
    }
    SyncFolder(target.has_parent_path() ? target.parent_path() : ".");
    return true;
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
