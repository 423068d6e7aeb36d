// Writing a file whole or not at all: into a fresh temporary file beside it, flushed to disk,
// then renamed over the target.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace emu {

// Calls `write` with the descriptor of a new temporary file in the target's folder (made with
// the permissions a new file gets); when it succeeds the file is flushed and renamed over
// `target`. On failure the temporary file is removed, `target` is left as it was, and *error
// says why in one line naming the path. `write` explains its own failures in *error.
bool ReplaceFile(const std::filesystem::path& target, const std::function<bool(int fd, std::string* error)>& write,
                 std::string* error);

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content, std::string* error);

// Writes all of `data` to `fd`; false with errno set on failure.
bool WriteAll(int fd, const void* data, std::size_t size);

}  // namespace emu
