// Writing back what the reader kept without modelling it: opaque art's XML as it was read, and
// the ids and elements it holds.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "document/Document.h"
#include "io/svg/Geometry.h"

namespace emu::svg {

// The attribute that marks a group the writer made only to give opaque art its user space.
inline constexpr const char* kOpaqueWrapperAttribute = "data-opaque";

// What an opaque fragment holds: its elements, how deep they nest (1 for a lone element).
struct OpaqueFacts {
    std::size_t elements = 0;
    int depth = 0;
};

// Calls `id` with each id an element of the fragment `xml` carries, in document order, and
// `referred` (when given) with each name its attribute values and texts refer to
// (ForEachReferredName); the facts of the fragment. A fragment that does not parse holds nothing.
OpaqueFacts ScanOpaque(std::string_view xml, const std::function<void(std::string_view id)>& id,
                       const std::function<void(std::string_view name)>& referred = {});

// Appends opaque art at `indent` spaces: its XML as read, inside a group that gives it its user
// space when that is not the one it is written in (the group the reader reads through again).
// `inverse` maps SVG points to the space it is written in (the identity for the page's own). The
// levels that group adds: 0 or 1.
int AppendOpaque(std::string& out, const ArtKept& kept, std::size_t indent, const Affine& inverse = {});

// Appends the attributes kept on art (` name="value"` each); nothing when there are none.
// `written` tells the names the writer has written on the element itself, which are left out.
void AppendKeptAttributes(std::string& out, const Art& art, const std::function<bool(std::string_view)>& written);

// The namespace declarations of `document`'s file the writer does not make itself (` xmlns:p="…"`
// each); `written` tells the ones it made.
void AppendFileNamespaces(std::string& out, const Document& document,
                          const std::function<bool(std::string_view)>& written);

}  // namespace emu::svg
