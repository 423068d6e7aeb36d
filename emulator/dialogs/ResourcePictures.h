// The plug-in's pictures and icons as pictures of dialogs draw them: its SVG resources read
// through the host's own SVG reader, each file once, and drawn a pixel for each CSS pixel.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/Document.h"
#include "host/HostTypes.h"
#include "text/TextLayout.h"

namespace emu {

class ResourcePictures {
public:
    // The file of a resource by number; null when there is no such resource.
    using Lookup = std::function<const std::filesystem::path*(std::int32_t id)>;

    // Empty lookups find nothing. `layout` (for the texts inside pictures) must outlive it.
    ResourcePictures(Lookup pictures, Lookup icons, const TextLayout& layout);
    ~ResourcePictures();
    ResourcePictures(const ResourcePictures&) = delete;
    ResourcePictures& operator=(const ResourcePictures&) = delete;

    // The resource read as a document; null when there is no such resource or its file cannot be
    // read, which is named once in Warnings().
    const Document* Picture(std::int32_t id);
    const Document* Icon(std::int32_t id);

    // One line for each resource left out: "picture 17000 (FILE) is left out (WHY)".
    const std::vector<std::string>& Warnings() const { return warnings_; }

private:
    const Document* Find(const char* kind, const Lookup& lookup,
                         std::map<std::int32_t, std::unique_ptr<Document>>& read, std::int32_t id);

    Lookup pictures_, icons_;
    const TextLayout& layout_;
    std::map<std::int32_t, std::unique_ptr<Document>> readPictures_, readIcons_;  // null: left out
    std::vector<std::string> warnings_;
};

// Draws the picture with its top-left corner on the corner of pixel `corner` of cairo's user
// space (taken as pixels, y down): one pixel for each CSS pixel of the SVG, as DrawDocument draws
// the document. Nothing is clipped.
void DrawResourcePicture(const Document& picture, host::PixelPoint corner, cairo_t* cr);

}  // namespace emu
