// Writing a file whole or not at all: into a fresh temporary file beside it, flushed to disk,
// renamed over the target, and the folder flushed so that the rename lasts.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace emu {

// The temporary file of a save of `name`: "." + name + kTemporaryInfix + 1 to 16 lower-case hex digits.
inline constexpr std::string_view kTemporaryInfix = ".tmp-";

// Calls `write` with the descriptor of a new temporary file in the target's folder; when it
// succeeds the file is flushed and renamed over `target`. `write` explains its own failures in
// *error.
// - Leftovers of earlier saves of the same target that were stopped before their rename (files of
//   the temporary name above in the target's folder) are removed first, when they are regular files
//   owned by this user; nothing else is touched. Another save of the same target running at that
//   moment (another process) may so lose its temporary file, and then fails with the target whole.
// - The new file keeps the permission bits (0777) of the file it replaces; a new target gets those
//   of a new file (0666 less the umask). A symbolic link as target is replaced by the file, with the
//   bits of the regular file it named, if any. Owner and group are this process's.
// - A target that exists and is neither a regular file nor a symbolic link (a folder, a FIFO, a
//   device) is refused, and left alone.
// - After the rename the folder is synced; a failure of that sync is not reported (the file is
//   whole either way).
// - While a StagedWrites holds back this process's writes (StagedWrites.h), the finished temporary
//   file is handed to it instead of renamed, unless `holding` is Never: the target is replaced at
//   its commit.
// - A write past the file size limit (RLIMIT_FSIZE) fails with EFBIG as a full disk fails: the
//   SIGXFSZ it raises is held back in the calling thread while the file is written, and taken.
// On failure the temporary file is removed, `target` is left as it was, and *error says why in one
// line naming the path.
// Whether a StagedWrites may hold the write back: the outputs of a run, not the host's own files.
enum class Holding { MayBeHeld, Never };

bool ReplaceFile(const std::filesystem::path& target, const std::function<bool(int fd, std::string* error)>& write,
                 std::string* error, Holding holding = Holding::MayBeHeld);

// ReplaceFile's last step: renames the finished `temporary` (in the target's folder) over
// `target` and syncs the folder, refusing a target that is neither a regular file nor a link as
// ReplaceFile does. False with a one-line *error naming the target; `temporary` is then left.
bool MoveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& target, std::string* error);

// ReplaceFile writing `content`.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content, std::string* error);

// Writes all of `data` to `fd`; false with errno set on failure.
bool WriteAll(int fd, const void* data, std::size_t size);

}  // namespace emu
