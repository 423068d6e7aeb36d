/*
 * Writes back XML that was kept verbatim, and tells what such a fragment holds. ScanOpaque parses
 * the text and reports ids and referred names through callbacks, and its counts as the result.
 * AppendOpaque does not parse: it copies the text and puts a group round it when its user space
 * differs from the one being written. The two attribute functions ask the caller's predicate
 * first, since XML forbids the same attribute twice on an element.
 */
#include "io/svg/WriteOpaque.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <pugixml.hpp>
#include <utility>
#include <vector>

#include "io/svg/NumberText.h"
#include "io/svg/XmlText.h"

namespace emu::svg {
namespace {

constexpr std::size_t kCtmSize = 6;
constexpr double kIdentity[kCtmSize] = {1, 0, 0, 1, 0, 0};

}  // namespace

OpaqueFacts ScanOpaque(std::string_view xml, const std::function<void(std::string_view id)>& id,
                       const std::function<void(std::string_view name)>& referred) {
    OpaqueFacts facts;
    pugi::xml_document fragment;
    if (!fragment.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8)) return facts;
    std::vector<std::pair<pugi::xml_node, int>> open;
    for (pugi::xml_node node : fragment.children())
        if (node.type() == pugi::node_element) open.emplace_back(node, 1);
    // Depth first in document order: children pushed last first.
    while (!open.empty()) {
        const auto [node, depth] = open.back();
        open.pop_back();
        ++facts.elements;
        facts.depth = std::max(facts.depth, depth);
        if (const pugi::xml_attribute attribute = node.attribute("id")) id(attribute.value());
        if (referred)
            for (const pugi::xml_attribute attribute : node.attributes())
                ForEachReferredName(attribute.value(), referred);
        const std::size_t at = open.size();
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element) open.emplace_back(child, depth + 1);
            if (referred && (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata))
                ForEachReferredName(child.value(), referred);
        }
        // Children a, b are pushed in that order and turned to b, a, so a is popped next and its
        // whole subtree is visited before b.
        std::reverse(open.begin() + static_cast<std::ptrdiff_t>(at), open.end());
    }
    return facts;
}

int AppendOpaque(std::string& out, const ArtKept& kept, std::size_t indent, const Affine& inverse) {
    out.append(indent, ' ');
    // The fragment's own space goes to SVG points by its ctm, then to the target space by
    // `inverse`. If both are the same translation by 10, they cancel and no group is needed.
    const Affine placed =
        Multiply(inverse, {kept.ctm[0], kept.ctm[1], kept.ctm[2], kept.ctm[3], kept.ctm[4], kept.ctm[5]});
    const double map[kCtmSize] = {placed.a, placed.b, placed.c, placed.d, placed.e, placed.f};
    // Placed where it stood, but for rounding: no group.
    constexpr double kRounding = 1e-9;
    bool own = true;
    // A NaN entry fails this comparison, so it leads to a group.
    for (std::size_t i = 0; i < kCtmSize; ++i) own = own && std::fabs(map[i] - kIdentity[i]) <= kRounding;
    if (!own) {
        out += "<g";
        AppendAttribute(out, kOpaqueWrapperAttribute, "");
        AppendAttribute(out, "transform", MatrixText(map));
        out += '>';
    }
    out += kept.xml;
    if (!own) out += "</g>";
    out += '\n';
    return own ? 0 : 1;
}

void AppendKeptAttributes(std::string& out, const Art& art, const std::function<bool(std::string_view)>& written) {
    if (!art.kept) return;
    for (const auto& [name, value] : art.kept->attributes)
        if (!written(name)) AppendAttribute(out, name, value);
}

void AppendFileNamespaces(std::string& out, const Document& document,
                          const std::function<bool(std::string_view)>& written) {
    for (const auto& [name, uri] : document.fileNamespaces)
        if (!written(name)) AppendAttribute(out, name, uri);
}

}  // namespace emu::svg
