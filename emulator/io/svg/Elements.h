// The reader's view of the XML tree: element names as SVG means them, attributes, and the one
// way a part of the reader refuses a file.
#pragma once

#include <cstddef>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace emu::svg {

// Why a file is refused: thrown by the reader's parts, caught where the file is opened, and
// reported as one line with the line number of `offset`.
struct Failure {
    std::string message;
    std::ptrdiff_t offset = -1;  // into the text, when known
};

[[noreturn]] inline void Fail(std::string message, std::ptrdiff_t offset = -1) {
    throw Failure{std::move(message), offset};
}
[[noreturn]] inline void Fail(std::string message, const pugi::xml_node& at) {
    Fail(std::move(message), at.offset_debug());
}

// The element's name without an "svg:" prefix; other prefixes are kept, so foreign elements
// match nothing.
inline std::string_view LocalName(const pugi::xml_node& node) {
    std::string_view name = node.name();
    if (name.starts_with("svg:")) name.remove_prefix(4);
    return name;
}

// The attribute's value; empty when it is missing.
inline std::string_view Attribute(const pugi::xml_node& node, const char* name) { return node.attribute(name).value(); }
inline bool HasAttribute(const pugi::xml_node& node, const char* name) { return !node.attribute(name).empty(); }

}  // namespace emu::svg
