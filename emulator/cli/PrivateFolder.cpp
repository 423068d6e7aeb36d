/*
 * Makes a uniquely named temporary folder on construction and removes it with its contents on
 * destruction.
 */
#include "cli/PrivateFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace emu {

namespace {

// mkdtemp's template ends in these, which it replaces.
constexpr const char* kUniqueSuffix = "-XXXXXX";

}  // namespace

PrivateFolder::PrivateFolder(const std::string& purpose) {
    // mkdtemp writes the unique name over the X's in place, so it needs this writable string,
    // which afterwards holds the real path.
    std::string name = (std::filesystem::temp_directory_path() / ("zidede-host-" + purpose + kUniqueSuffix)).string();
    if (::mkdtemp(name.data()) == nullptr)
        throw std::filesystem::filesystem_error("cannot make a temporary folder", name,
                                                std::error_code(errno, std::generic_category()));
    path_ = name;
}

PrivateFolder::~PrivateFolder() {
    // With an error code remove_all reports failure instead of throwing, which would end the
    // program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace emu
