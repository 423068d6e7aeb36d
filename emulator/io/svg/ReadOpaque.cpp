// What the reader keeps without modelling it: elements it does not read, carried as opaque art in
// their place, and the attributes it does not understand on the elements it reads.
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "io/SvgReader.h"
#include "io/svg/Elements.h"
#include "io/svg/Fingerprint.h"
#include "io/svg/Reader.h"
#include "io/svg/Tokens.h"
#include "io/svg/WriteOpaque.h"
#include "io/svg/XmlText.h"

namespace emu::svg {
namespace {

// Elements kept whole as opaque art; so is any element of another namespace.
constexpr std::string_view kOpaqueElements[] = {"defs",   "use",    "image",  "clipPath",      "mask",    "pattern",
                                                "marker", "filter", "symbol", "foreignObject", "metadata"};
// Properties the document does not model, kept from attributes and from the style attribute.
constexpr std::string_view kKeptProperties[] = {"clip-path",    "mask",       "filter",     "marker",
                                                "marker-start", "marker-mid", "marker-end", "clip-rule"};
// Attributes of another namespace that the reader reads or the writer writes itself.
constexpr std::string_view kOwnPrefixed[] = {"inkscape:label", "inkscape:groupmode", "sodipodi:insensitive"};

template <std::size_t N>
bool In(const std::string_view (&names)[N], std::string_view name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// A prefixed attribute the writer does not write itself: editors' own, links.
bool KeptPrefixed(std::string_view name) {
    return name.find(':') != std::string_view::npos && !name.starts_with("xml:") && !name.starts_with("xmlns") &&
           !name.starts_with("svg:") && !In(kOwnPrefixed, name);
}

// Appends what pugixml writes to a string.
class StringWriter : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, std::size_t size) override { out_.append(static_cast<const char*>(data), size); }

private:
    std::string& out_;
};

// Appends `node` and what it holds as XML, its attributes and text escaped as the writer escapes
// its own (XmlText.h); without recursion: content may nest deep.
void AppendXml(std::string& out, const pugi::xml_node& node) {
    struct Open {
        pugi::xml_node node;
        bool closing;
    };
    std::vector<Open> open{{node, false}};
    while (!open.empty()) {
        const auto [at, closing] = open.back();
        open.pop_back();
        if (closing) {
            out.append("</").append(at.name()).append(">");
            continue;
        }
        switch (at.type()) {
            case pugi::node_element: {
                out.append("<").append(at.name());
                for (const pugi::xml_attribute attribute : at.attributes())
                    AppendAttributeQuoted(out, attribute.name(), Valid(attribute.value()));
                if (!at.first_child()) {
                    out += "/>";
                    break;
                }
                out += '>';
                open.push_back({at, true});
                for (pugi::xml_node child = at.last_child(); child; child = child.previous_sibling())
                    open.push_back({child, false});
                break;
            }
            case pugi::node_pcdata:
                AppendXmlEscaped(out, Valid(at.value()), 0);
                break;
            case pugi::node_cdata:
                out.append("<![CDATA[").append(at.value()).append("]]>");
                break;
            case pugi::node_comment:
                out.append("<!--").append(at.value()).append("-->");
                break;
            default:
                break;
        }
    }
}

}  // namespace

bool Reader::Opaque(const pugi::xml_node& node) {
    const std::string_view name = LocalName(node);
    if (name == "defs") {
        // Definitions of gradients only, as the writer makes them, are read for what they paint
        // and written again from the document: kept whole they would come back twice.
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_comment) continue;
            const std::string_view inner = LocalName(child);
            if (child.type() != pugi::node_element || (inner != "linearGradient" && inner != "radialGradient"))
                return true;
        }
        return false;
    }
    return name.find(':') != std::string_view::npos || In(kOpaqueElements, name);
}

bool Reader::Wrapper(const pugi::xml_node& node) {
    return LocalName(node) == "g" && HasAttribute(node, kOpaqueWrapperAttribute);
}

void Reader::ReadOpaque(const pugi::xml_node& node, const Context& parent, Art* group, int depth) {
    // The fragment's elements count as objects and nest as the file's others do.
    std::vector<std::pair<pugi::xml_node, int>> open{{node, depth}};
    while (!open.empty()) {
        const auto [element, at] = open.back();
        open.pop_back();
        CheckDepth(at, element);
        if (++artCount_ > kSvgMaxArt) Fail("more than " + std::to_string(kSvgMaxArt) + " objects", element);
        for (pugi::xml_node child : element.children())
            if (child.type() == pugi::node_element) open.emplace_back(child, at + 1);
    }
    auto kept = std::make_unique<ArtKept>();
    StringWriter text(kept->xml);
    node.print(text, "", pugi::format_raw, pugi::encoding_utf8);
    const Affine& m = parent.ctm;
    kept->ctm[0] = m.a, kept->ctm[1] = m.b, kept->ctm[2] = m.c, kept->ctm[3] = m.d, kept->ctm[4] = m.e,
    kept->ctm[5] = m.f;
    document_->NewOpaqueArt(group, std::move(kept));
}

void Reader::KeepFingerprints() {
    for (const auto& layer : document_->Layers()) {
        std::vector<Art*> open{layer->group};
        while (!open.empty()) {
            Art* art = open.back();
            open.pop_back();
            if (art->kept && art->kind != host::ArtKind::Unknown)
                KeepFingerprint(KeptOf(art),
                                FingerprintOf(*document_, *art, art == layer->group ? layer.get() : nullptr));
            if (art->kind == host::ArtKind::Group)
                for (Art* child = art->top; child != nullptr; child = child->below) open.push_back(child);
        }
    }
}

ArtKept& Reader::KeptOf(Art* art) {
    if (!art->kept) art->kept = std::make_shared<ArtKept>();
    return const_cast<ArtKept&>(*art->kept);
}

void Reader::KeepNamespaces(const pugi::xml_node& root) {
    auto& kept = document_->fileNamespaces;
    std::vector<pugi::xml_node> open{root};
    while (!open.empty()) {
        const pugi::xml_node node = open.back();
        open.pop_back();
        for (const pugi::xml_attribute attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (name.starts_with("xmlns:") &&
                std::none_of(kept.begin(), kept.end(), [&](const auto& pair) { return pair.first == name; }))
                kept.emplace_back(name, Valid(attribute.value()));
        }
        for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling())
            if (child.type() == pugi::node_element) open.push_back(child);
    }
}

void Reader::KeepAttributes(const pugi::xml_node& node, const Affine& placed, Art* art, const Affine* local) {
    std::vector<std::pair<std::string, std::string>> kept;
    for (const pugi::xml_attribute attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        if (KeptPrefixed(name) || In(kKeptProperties, name)) kept.emplace_back(name, Valid(attribute.value()));
    }
    // The same properties given in the style attribute are kept as attributes.
    std::string_view style = Attribute(node, "style");
    while (!style.empty()) {
        const std::size_t end = std::min(style.find(';'), style.size());
        const std::string_view declaration = style.substr(0, end);
        style.remove_prefix(std::min(end + 1, style.size()));
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string property = LowerCopy(Trim(declaration.substr(0, colon)));
        if (!In(kKeptProperties, property)) continue;
        std::erase_if(kept, [&](const auto& pair) { return pair.first == property; });
        kept.emplace_back(property, Valid(Trim(declaration.substr(colon + 1))));
    }
    const Affine own = local != nullptr ? *local : Transformed(node, Affine{});
    ArtKept& record = KeptOf(art);
    record.attributes = std::move(kept);
    record.element = node.name();
    for (const pugi::xml_attribute attribute : node.attributes())
        record.source.Add(attribute.name(), Valid(attribute.value()));
    // What a shape or text holds (titles, runs) is written back with it while it is unchanged, as
    // the writer writes its own.
    if (art->kind != host::ArtKind::Group || LocalName(node) == "text")
        for (pugi::xml_node child : node.children()) AppendXml(record.content, child);
    const auto put = [](double(&to)[6], const Affine& m) {
        to[0] = m.a, to[1] = m.b, to[2] = m.c, to[3] = m.d, to[4] = m.e, to[5] = m.f;
    };
    put(record.ctm, placed);
    put(record.transform, own);
}

}  // namespace emu::svg
