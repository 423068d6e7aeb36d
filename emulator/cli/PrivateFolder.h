// A folder of this process's own in the temporary folder, for what a run needs to write outside
// the user's folders; it goes, with all it holds, when the object does.
#pragma once

#include <filesystem>
#include <string>

namespace emu {

class PrivateFolder {
public:
    // Makes a new folder only its owner may enter in $TMPDIR (else /tmp), named after `purpose`.
    // Throws std::filesystem::filesystem_error when it cannot be made.
    explicit PrivateFolder(const std::string& purpose);
    // Removes the folder and all it holds; what cannot be removed is left.
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace emu
