// A plug-in's resources, read by number from the manifest beside its module:
// NAME.resources/resources.json (see docs/resources.md).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/Diagnostics.h"

namespace emu {

struct CursorResource {
    std::filesystem::path file;
    std::int32_t hotSpotH = 0;
    std::int32_t hotSpotV = 0;
};

struct DialogResource {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class Resources {
public:
    Resources() = default;
    // Reads `folder`/resources.json; a missing folder means no resources, a damaged manifest is
    // reported as one warning to `diagnostics` and gives no resources. A file name that leaves
    // the folder, by itself or through a symbolic link of the folder's (followed to where it
    // really leads as the manifest is read), damages the manifest.
    static Resources Load(const std::filesystem::path& folder, Diagnostics& diagnostics);

    const std::filesystem::path* Icon(std::int32_t id) const { return Find(icons_, id); }
    const std::filesystem::path* Picture(std::int32_t id) const { return Find(pictures_, id); }
    const std::filesystem::path* Sound(std::int32_t id) const { return Find(sounds_, id); }
    const CursorResource* Cursor(std::int32_t id) const { return Find(cursors_, id); }
    const DialogResource* Dialog(std::int32_t id) const { return Find(dialogs_, id); }
    const std::vector<std::string>* Strings(std::int32_t id) const { return Find(strings_, id); }
    const std::vector<std::string>* Menu(std::int32_t id) const { return Find(menus_, id); }

private:
    template <typename T>
    static const T* Find(const std::map<std::int32_t, T>& table, std::int32_t id) {
        auto found = table.find(id);
        return found == table.end() ? nullptr : &found->second;
    }

    std::map<std::int32_t, std::filesystem::path> icons_, pictures_, sounds_;
    std::map<std::int32_t, CursorResource> cursors_;
    std::map<std::int32_t, DialogResource> dialogs_;
    std::map<std::int32_t, std::vector<std::string>> strings_, menus_;
};

}  // namespace emu
