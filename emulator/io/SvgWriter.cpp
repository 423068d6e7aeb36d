#include "io/SvgWriter.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "document/TextCodec.h"
#include "document/UserSpace.h"
#include "io/AtomicFile.h"
#include "io/svg/Fingerprint.h"
#include "io/svg/Fonts.h"
#include "io/svg/JsonText.h"
#include "io/svg/WriteOpaque.h"
#include "io/svg/WritePaths.h"
#include "io/svg/WriteSource.h"
#include "io/svg/WriteStyles.h"
#include "io/svg/XmlText.h"

namespace emu {

namespace {

using svg::Shortest;

const host::RGBColour16 kDefaultLayerColour = Layer{}.colour;
constexpr int kMaxIndent = 32;           // levels of indentation; deeper art is not indented more
constexpr std::size_t kIndentWidth = 2;  // spaces a level
constexpr float kSvgMiterLimit = 4;      // what SVG takes when stroke-miterlimit is not given
constexpr int kNormalWeight = 400, kBoldWeight = 700;
constexpr double kTrackingUnits = 1000;  // tracking is in thousandths of an em
constexpr std::string_view kSodipodiNamespace = "http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd";

// Made-up ids: a prefix, then a slug of at most kMaxSlugChars characters; a taken id gets "-2", "-3"…
constexpr std::string_view kLayerIdPrefix = "layer", kLabelIdPrefix = "label";
constexpr std::size_t kMaxSlugChars = 64;
constexpr int kFirstSuffix = 2;
constexpr char32_t kReplacement = U'\uFFFD';  // what a broken UTF-8 sequence decodes as
// How the plug-in marks a label: its group's name after the shape ("Label (circle)", the trapezoid's
// spelt "Lable (…)"), and the group of its poles inside.
constexpr std::string_view kLabelNamePrefixes[] = {"Label (", "Lable ("};
constexpr std::string_view kPolesGroupName = "Poles";

struct Limits {
    int depth = 0;  // of elements below the root
    std::size_t art = 0, segments = 0, texts = 0, longestText = 0;
    std::size_t longestPath = 0;  // anchors of one path (a compound's child)
    bool marksExceeded = false;   // a character carries more combining marks than a text may
};

// Calls `visit(art, layer)` for each layer's group (with its layer) and the art it holds (with
// null), in the order the file holds them: layers bottom first, each group before its children,
// children bottom first. Opaque art is visited like the rest.
template <class Visit>
void ForEachWritten(const Document& document, Visit visit) {
    const auto& layers = document.Layers();
    std::vector<const Art*> next;  // per open group, its child to visit next
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        visit(*(*layer)->group, layer->get());
        next.assign(1, (*layer)->group->bottom);
        while (!next.empty()) {
            const Art* art = next.back();
            if (art == nullptr) {
                next.pop_back();
                continue;
            }
            next.back() = art->above;
            visit(*art, nullptr);
            if (art->kind == host::ArtKind::Group) next.push_back(art->bottom);
        }
    }
}

// `utf8` as the tail of a made-up id: ASCII letters lowered, the other characters a name may hold
// kept but '-' and '.', every other run one '-'; at most kMaxSlugChars characters, empty when
// nothing is left.
std::string Slug(std::string_view utf8) {
    std::u32string slug;
    bool gap = false;
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
        if (c == U'-' || c == U'.' || c == kReplacement || !svg::NameChar(c, false)) {
            gap = true;
            continue;
        }
        if (gap && !slug.empty()) slug += U'-';
        gap = false;
        if (slug.size() + 1 > kMaxSlugChars) break;
        slug += c;
    }
    if (!slug.empty() && slug.back() == U'-') slug.pop_back();
    return EncodeUtf8(slug);
}

// The user space of a file's root, when the document is written back into it: read from a file
// whose page is still the one read. Null: the page's own space (points, y down).
const FileRoot* WrittenRoot(const Document& document) {
    const FileRoot* root = document.fileRoot.get();
    return root != nullptr && root->width == document.width && root->height == document.height ? root : nullptr;
}

// The ids a file is written with. Art written back into its file keeps the id it had (or none);
// other art read from a file keeps its id while that is a valid name not taken earlier in the
// file; new layers and labels get one made from their title or number (docs/svg.md).
class Ids {
public:
    explicit Ids(const Document& document) {
        // Ids inside opaque art are written as they are: none is made up or kept elsewhere again.
        // No id is made up that the file names anywhere else either (an id of a text's content, a
        // reference that finds nothing), which would give such a reference something to find.
        const auto named = [this](std::string_view name) { named_.emplace(name); };
        if (document.fileRoot)
            for (const auto& [name, value] : document.fileRoot->attributes) svg::ForEachReferredName(value, named);
        ForEachWritten(document, [&](const Art& art, const Layer*) {
            if (!art.kept) return;
            if (art.kind == host::ArtKind::Unknown)
                svg::ScanOpaque(
                    art.kept->xml, [this](std::string_view id) { used_.emplace(id); }, named);
            for (const auto& [name, value] : art.kept->source) svg::ForEachReferredName(value, named);
            for (const auto& [name, value] : art.kept->attributes) svg::ForEachReferredName(value, named);
            // (Content that holds neither a '#' nor an "id" names nothing: it is not parsed.)
            const std::string& content = art.kept->content;
            if (content.find('#') != std::string::npos || content.find("id") != std::string::npos)
                svg::ScanOpaque("<content>" + content + "</content>", named, named);
        });
        // Art read from a file whose root it is written back into keeps the id it had, as it was
        // (taken twice, or no valid name, as the user had it); other art read keeps a valid id
        // not taken before it.
        const bool own = WrittenRoot(document) != nullptr;
        ForEachWritten(document, [this, own](const Art& art, const Layer*) {
            if (art.fileId.empty()) return;
            if (own && art.kept && !art.kept->element.empty()) {
                used_.insert(art.fileId);
                ids_.emplace(&art, art.fileId);
            } else if (svg::IsXmlId(art.fileId) && used_.insert(art.fileId).second) {
                ids_.emplace(&art, art.fileId);
            }
        });
        // Gradients keep the ids they were read with like art, before any id is made up.
        gradients_ = svg::UsedGradients(
            [&](const auto& visit) { ForEachWritten(document, [&](const Art& art, const Layer*) { visit(art); }); });
        // A gradient read from opaque art (a <defs> kept whole) is written again as the document
        // paints with it, in page space: its id there is taken, so it gets one of its own.
        for (const Gradient* gradient : gradients_)
            if (svg::IsXmlId(gradient->fileId) && used_.insert(gradient->fileId).second)
                gradientIds_.emplace(gradient, gradient->fileId);
        ForEachWritten(document, [&](const Art& art, const Layer* layer) {
            if (ids_.contains(&art)) return;
            // An element of the file written back had no id: none is made up for it.
            if (own && art.kept && !art.kept->element.empty()) return;
            std::string base;
            if (svg::IsXmlId(art.fileId))
                base = art.fileId;  // taken: the later holder takes it with a suffix
            else if (layer != nullptr)
                base = Joined(kLayerIdPrefix, Slug(layer->title));
            else if (IsLabel(art))
                base = Joined(kLabelIdPrefix, Slug(Number(document, art)));
            else
                return;
            ids_.emplace(&art, Unique(std::move(base)));
        });
        for (const Gradient* gradient : gradients_)
            if (!gradientIds_.contains(gradient))
                gradientIds_.emplace(
                    gradient,
                    Unique(svg::IsXmlId(gradient->fileId) ? gradient->fileId : std::string(svg::kGradientIdPrefix)));
    }

    // The gradients the file uses, in the order it first uses them, and their ids.
    const std::vector<const Gradient*>& Gradients() const { return gradients_; }
    const std::string& Of(const Gradient& gradient) const { return gradientIds_.at(&gradient); }

    // The art's id; null when it is written without one.
    const std::string* Of(const Art& art) const {
        const auto found = ids_.find(&art);
        return found == ids_.end() ? nullptr : &found->second;
    }

private:
    static std::string Joined(std::string_view prefix, const std::string& slug) {
        std::string id(prefix);
        if (!slug.empty()) id.append(1, '-').append(slug);
        return id;
    }

    // A group the plug-in made as a label: named after its shape, or holding its poles' group.
    static bool IsLabel(const Art& art) {
        if (art.kind != host::ArtKind::Group) return false;
        for (std::string_view prefix : kLabelNamePrefixes)
            if (art.named && art.name.starts_with(prefix)) return true;
        for (const Art* child = art.top; child != nullptr; child = child->below)
            if (child->kind == host::ArtKind::Group && child->named && child->name == kPolesGroupName) return true;
        return false;
    }

    // What a label shows: the characters of its topmost text; empty when it has none.
    static std::string Number(const Document& document, const Art& label) {
        for (const Art* child = label.top; child != nullptr; child = child->below)
            if (child->kind == host::ArtKind::Text) return document.Contents(*child->text);
        return {};
    }

    // `base` when free and not named by the file, else the first such of base-2, base-3…; taken
    // either way.
    std::string Unique(std::string base) {
        if (!named_.contains(base) && used_.insert(base).second) return base;
        int& next = next_.try_emplace(base, kFirstSuffix).first->second;
        std::string id;
        do id = base + '-' + std::to_string(next++);
        while (named_.contains(id) || !used_.insert(id).second);
        return id;
    }

    std::unordered_map<const Art*, std::string> ids_;
    std::vector<const Gradient*> gradients_;
    std::unordered_map<const Gradient*, std::string> gradientIds_;
    std::unordered_set<std::string> used_;
    std::unordered_set<std::string> named_;      // what the file names besides: no made-up id is one
    std::unordered_map<std::string, int> next_;  // per base, the suffix to try next
};

class Writer {
public:
    explicit Writer(const Document& document)
        : document_(document),
          fonts_(document.Layout().Fonts()),
          height_(svg::FlipHeight(document.height)),
          ids_(document),
          root_(WrittenRoot(document)),
          rootSpace_(root_ != nullptr ? svg::AffineOf(root_->ctm) : svg::Affine{}) {}

    std::string Write() {
        out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg";
        const auto& all = document_.Layers();
        const bool locks = std::any_of(all.begin(), all.end(), [](const auto& layer) { return !layer->editable; });
        const char* model = document_.colourModel == host::kDocumentGray   ? "gray"
                            : document_.colourModel == host::kDocumentCmyk ? "cmyk"
                                                                           : "rgb";
        if (root_ != nullptr) {
            // The file's own root: its size, view box and declarations as they were.
            for (const auto& [name, value] : root_->attributes)
                if (name != "data-colour-model") Attr(name, value);
            if (!Written("xmlns")) Attr("xmlns", "http://www.w3.org/2000/svg");
            if (!Written("xmlns:inkscape")) Attr("xmlns:inkscape", "http://www.inkscape.org/namespaces/inkscape");
            if (locks && !Written("xmlns:sodipodi")) Attr("xmlns:sodipodi", kSodipodiNamespace);
            Attr("data-colour-model", model);
        } else {
            Attr("xmlns", "http://www.w3.org/2000/svg");
            Attr("xmlns:inkscape", "http://www.inkscape.org/namespaces/inkscape");
            if (locks) Attr("xmlns:sodipodi", kSodipodiNamespace);
            Attr("version", "1.1");
            const std::string width = Shortest(document_.width), height = Shortest(document_.height);
            Attr("width", width + "pt");
            Attr("height", height + "pt");
            Attr("viewBox", "0 0 " + width + " " + height);
            Attr("data-colour-model", model);
        }
        svg::AppendFileNamespaces(out_, document_, [this](std::string_view name) { return Written(name); });
        out_ += ">\n";
        // A new document's gradients come first; a file's, made for the art a session changed,
        // come last (its own stay where they were).
        if (root_ == nullptr) WriteGradients(ids_.Gradients());
        const auto& layers = document_.Layers();
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) WriteLayer(**layer);
        if (root_ != nullptr) WriteGradients(usedGradients_);
        out_ += "</svg>\n";
        return std::move(out_);
    }

    const Limits& Reached() const { return limits_; }

    // `art` alone, as WriteArtSvg says.
    std::string WriteArt(const Art& art, const ArtSvgOptions& options) {
        options_ = &options;
        top_ = &art;
        const svg::Affine placed = root_ != nullptr && art.kept ? svg::AffineOf(art.kept->ctm) : svg::Affine{};
        const svg::Affine own = Inside(art, placed);
        const double det = own.a * own.d - own.b * own.c;
        if (!std::isfinite(det) || det == 0 || !std::isfinite(own.e) || !std::isfinite(own.f)) return {};
        const bool wrapped = options.placed && !svg::IsIdentity(placed);
        if (wrapped) {
            out_ += "<g";
            Attr("transform", svg::MatrixText(Matrix(placed)));
            out_ += '>';
        }
        // What the root and its groups give it to inherit (paint, classes), without their
        // transforms, which `placed` holds, nor their opacities and effects, drawn apart.
        std::vector<const Art*> around;
        if (options.placed && root_ != nullptr)
            for (const Art* group = art.parent; group != nullptr; group = group->parent)
                if (group->kept && !group->kept->element.empty()) around.push_back(group);
        const bool inRoot = options.placed && root_ != nullptr;
        if (inRoot) {
            out_ += "<g";
            svg::AppendInheritedAttributes(out_, root_->attributes);
            out_ += '>';
        }
        for (auto group = around.rbegin(); group != around.rend(); ++group) {
            out_ += "<g";
            svg::AppendInheritedAttributes(out_, *(*group)->kept);
            out_ += '>';
        }
        WriteChildren(&art, &art, 0, placed);
        for (std::size_t i = 0; i < around.size() + (inRoot ? 1 : 0); ++i) out_ += "</g>";
        if (wrapped) out_ += "</g>";
        WriteGradients(usedGradients_);
        return std::move(out_);
    }

private:
    void WriteGradients(const std::vector<const Gradient*>& gradients) {
        if (gradients.empty()) return;
        // On one line, as the reader keeps it: saved again, it is the same.
        Indent(1);
        out_ += "<defs>";
        for (const Gradient* gradient : gradients) svg::AppendGradient(out_, *gradient, ids_.Of(*gradient));
        out_ += "</defs>\n";
    }
    // A gradient a written element paints with: its id, and it is written once.
    const std::string& Uses(const Gradient& gradient) {
        if (std::find(usedGradients_.begin(), usedGradients_.end(), &gradient) == usedGradients_.end())
            usedGradients_.push_back(&gradient);
        return ids_.Of(gradient);
    }

    // What a session changed of `art` since it was read, written in `space` (the user space of
    // the element it is written in); everything for new art, and for art moved to another space.
    svg::Changed ChangesOf(const Art& art, const Layer* layer, const svg::Affine& space) const {
        if (root_ == nullptr || !art.kept || art.kept->element.empty()) return {};
        if (!svg::SameSpace(svg::AffineOf(art.kept->ctm), space)) return {};
        const svg::ArtFingerprint now = svg::FingerprintOf(document_, art, layer);
        const svg::ArtFingerprint read = svg::ReadFingerprint(*art.kept);
        return {now.geometry != read.geometry, now.paint != read.paint, now.meta != read.meta};
    }
    // The user space of what an element holds, `space` being the one it is written in: its own
    // transform's when it is written back into its file, whose transforms stay; else the same.
    svg::Affine Inside(const Art& art, const svg::Affine& space) const {
        return root_ != nullptr && art.kept && !art.kept->element.empty()
                   ? svg::Multiply(space, svg::AffineOf(art.kept->transform))
                   : space;
    }
    static host::RealMatrix Matrix(const svg::Affine& m) {
        return {static_cast<float>(m.a), static_cast<float>(m.b), static_cast<float>(m.c),
                static_cast<float>(m.d), static_cast<float>(m.e), static_cast<float>(m.f)};
    }
    // Opaque art that stood at the root of its file, written back there.
    bool AtRoot(const Art* art) const {
        return root_ != nullptr && art != nullptr && art->kind == host::ArtKind::Unknown && art->kept &&
               art->kept->atRoot;
    }

    // True when the element being written already has the attribute `name`.
    bool Written(std::string_view name) const {
        const std::size_t start = out_.rfind('<');
        return out_.find(std::string(" ").append(name).append("="), start == std::string::npos ? 0 : start) !=
               std::string::npos;
    }

    void Indent(int depth) { out_.append(static_cast<std::size_t>(std::min(depth, kMaxIndent)) * kIndentWidth, ' '); }

    // An attribute of the element being written. In a file styled by sheets, a property the writer
    // writes goes into the element's style attribute, which the sheets' rules do not override.
    void Attr(std::string_view name, std::string_view value) {
        if (collecting_ && IsCssProperty(name)) {
            if (!css_.empty()) css_ += ';';
            css_.append(name).append(1, ':').append(value);
            return;
        }
        svg::AppendAttributeQuoted(out_, name, value);
    }
    static bool IsCssProperty(std::string_view name) {
        static constexpr std::string_view kProperties[] = {"fill",
                                                           "stroke",
                                                           "fill-opacity",
                                                           "stroke-opacity",
                                                           "fill-rule",
                                                           "stroke-width",
                                                           "stroke-linecap",
                                                           "stroke-linejoin",
                                                           "stroke-miterlimit",
                                                           "stroke-dasharray",
                                                           "stroke-dashoffset",
                                                           "opacity",
                                                           "display",
                                                           "font-family",
                                                           "font-weight",
                                                           "font-style",
                                                           "font-stretch",
                                                           "font-size",
                                                           "letter-spacing",
                                                           "baseline-shift",
                                                           "text-anchor"};
        return std::find(std::begin(kProperties), std::end(kProperties), name) != std::end(kProperties);
    }
    // The start of an element's attributes the writer writes (BeginTag), and their end (EndTag),
    // where what goes into the style attribute is written.
    void BeginTag() {
        collecting_ = root_ != nullptr && root_->styleSheets;
        css_.clear();
    }
    void EndTag() {
        if (collecting_ && !css_.empty()) svg::AppendAttributeQuoted(out_, "style", css_);
        collecting_ = false;
        css_.clear();
    }
    // The source's attributes that stay; its style joins the writer's in a file styled by sheets.
    void SourceAttrs(const ArtKept& kept, const svg::Changed& changed, svg::Role role, bool transformWritten = false) {
        if (!collecting_) {
            svg::AppendSourceAttributes(out_, kept, changed, role, transformWritten);
            return;
        }
        std::string style;
        svg::AppendSourceAttributes(out_, kept, changed, role, transformWritten, &style);
        if (!style.empty()) css_ = css_.empty() ? style : style + ";" + css_;
    }

    // A string attribute, with an exact "-json" twin when XML cannot hold all its characters.
    void StringAttr(const std::string& name, std::string_view utf8) {
        const std::u32string chars = DecodeUtf8(utf8);
        const std::string shown = svg::AttributeText(chars);
        Attr(name, shown);
        if (DecodeUtf8(shown) != chars) Attr(name + "-json", svg::JsonString(chars));
    }

    // The art's id, first among its attributes.
    void IdAttr(const Art& art) {
        if (const std::string* id = ids_.Of(art)) Attr("id", *id);
    }

    // True for the art written alone whose opacity its caller composites.
    bool OmitOpacity(const Art& art) const { return options_ != nullptr && !options_->opacity && &art == top_; }

    // Opacity, name, tags, lock; and, with `kept`, the attributes kept from the file (art whose
    // source attributes are written keeps them among those).
    void ArtAttrs(const Art& art, bool kept = true) {
        if (const std::string alpha = svg::AlphaText(art.opacity); !alpha.empty() && !OmitOpacity(art))
            Attr("opacity", alpha);
        if (art.named) StringAttr("data-name", art.name);
        if (!art.tags.empty()) Attr("data-tags", svg::JsonObject(art.tags));
        if (art.locked) Attr("data-locked", "true");
        if (kept) svg::AppendKeptAttributes(out_, art, [this](std::string_view name) { return Written(name); });
    }

    // The layer's own attributes, written anew.
    void LayerAttrs(const Layer& layer) {
        StringAttr("data-layer", layer.title);
        Attr("inkscape:groupmode", "layer");
        Attr("inkscape:label", svg::AttributeText(DecodeUtf8(layer.title)));
        if (!layer.visible) Attr("display", "none");
        if (!layer.editable) {
            Attr("data-layer-locked", "true");
            Attr("sodipodi:insensitive", "true");  // as other editors lock a layer
        }
        const host::RGBColour16 c = layer.colour;
        if (c.red != kDefaultLayerColour.red || c.green != kDefaultLayerColour.green ||
            c.blue != kDefaultLayerColour.blue)
            Attr("data-layer-colour",
                 std::to_string(c.red) + " " + std::to_string(c.green) + " " + std::to_string(c.blue));
        if (&layer == document_.CurrentLayer()) Attr("data-current", "true");
    }

    // A group's start tag (a layer's with `layer`), without its end: the tag as it stood when the
    // session left its group as it was; else written anew, the attributes of its element that
    // still hold kept.
    void GroupTag(const Art& art, const Layer* layer, const svg::Affine& space) {
        const svg::Changed changed = ChangesOf(art, layer, space);
        const bool fromFile = root_ != nullptr && art.kept && !art.kept->element.empty();
        out_ += '<';
        out_ += fromFile ? art.kept->element : std::string("g");
        if (fromFile && !changed.Any()) {
            if (OmitOpacity(art)) {
                IdAttr(art);
                svg::AppendSourceAttributes(out_, *art.kept, {false, false, false, true},
                                            layer != nullptr ? svg::Role::Layer : svg::Role::Group);
                return;
            }
            for (const auto& [name, value] : art.kept->source) Attr(name, value);
            return;
        }
        BeginTag();
        IdAttr(art);
        if (layer != nullptr && (!fromFile || changed.meta)) LayerAttrs(*layer);
        if (!fromFile || changed.meta) ArtAttrs(art, !fromFile);
        if (fromFile) SourceAttrs(*art.kept, changed, layer != nullptr ? svg::Role::Layer : svg::Role::Group);
        EndTag();
    }

    void WriteLayer(const Layer& layer) {
        const Art& group = *layer.group;
        // Opaque elements of the file's root at the layer's bottom and top go before and after it.
        const Art* first = group.bottom;
        while (AtRoot(first)) {
            WriteOpaque(*first, 1, rootSpace_);
            first = first->above;
        }
        const Art* last = group.top;
        std::vector<const Art*> after;
        while (last != nullptr && last != first && AtRoot(last)) {
            after.push_back(last);
            last = last->below;
        }
        limits_.depth = std::max(limits_.depth, 1);
        if (root_ != nullptr && group.kept && group.kept->element.empty()) {
            // A layer the reader made for art outside layers: that art, at the root.
            if (first != nullptr && last != nullptr) WriteChildren(first, last, 1, rootSpace_);
        } else {
            out_ += "  ";
            GroupTag(group, &layer, rootSpace_);
            if (first == nullptr || last == nullptr) {
                out_ += "/>\n";
            } else {
                out_ += ">\n";
                WriteChildren(first, last, 2, Inside(group, rootSpace_));
                out_ += "  </g>\n";
            }
        }
        for (auto art = after.rbegin(); art != after.rend(); ++art) WriteOpaque(**art, 1, rootSpace_);
    }

    // The art from `bottom` up to `top` (siblings, both written) at `depth`, in `space`; without
    // recursion: the art tree may be deep.
    void WriteChildren(const Art* bottom, const Art* top, int depth, const svg::Affine& space) {
        struct Frame {
            const Art* next;
            const Art* last;  // written, then the group closes
            int depth;
            svg::Affine space;
            std::string close;           // the element that ends after `last`; empty for the art asked for
            const Art* group = nullptr;  // whose children these are
        };
        std::vector<Frame> stack{{bottom, top, depth, space, {}}};
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next == nullptr) {
                if (!frame.close.empty()) {
                    Indent(frame.depth - 1);
                    out_ += "</" + frame.close + ">\n";
                }
                stack.pop_back();
                continue;
            }
            const Art& art = *frame.next;
            const int at = frame.depth;
            const svg::Affine here = frame.space;
            frame.next = &art == frame.last ? nullptr : art.above;
            // Art written alone: only what its caller asks for.
            if (options_ != nullptr && frame.group != nullptr &&
                ((frame.group == top_ && options_->children && !options_->children(art)) ||
                 (options_->written && !options_->written(art))))
                continue;
            ++limits_.art;
            limits_.depth = std::max(limits_.depth, at);
            switch (art.kind) {
                case host::ArtKind::Group: {
                    const bool lines = root_ != nullptr && art.kept && art.kept->element == "text";
                    if (lines && !ChangesOf(art, nullptr, here).Any()) {
                        // A text of several lines, as it stood.
                        Indent(at);
                        svg::AppendSourceElement(out_, *art.kept, OmitOpacity(art));
                        out_ += '\n';
                        CountText(art);
                        break;
                    }
                    Indent(at);
                    if (lines) {
                        // Its lines are written anew, each in the group's space.
                        out_ += "<g";
                        BeginTag();
                        IdAttr(art);
                        ArtAttrs(art);
                        EndTag();
                    } else {
                        GroupTag(art, nullptr, here);
                    }
                    if (art.bottom == nullptr) {
                        out_ += "/>\n";
                    } else {
                        out_ += ">\n";
                        const bool own = !lines && root_ != nullptr && art.kept && !art.kept->element.empty();
                        stack.push_back({art.bottom, art.top, at + 1, lines ? here : Inside(art, here),
                                         own ? art.kept->element : std::string("g"), &art});
                    }
                    break;
                }
                case host::ArtKind::Path:
                case host::ArtKind::CompoundPath:
                    WritePath(art, at, here);
                    break;
                case host::ArtKind::Text:
                    WriteText(art, at, here);
                    break;
                case host::ArtKind::Unknown:
                    if (art.kept)
                        WriteOpaque(art, at, here);
                    else
                        --limits_.art;
                    break;
            }
        }
    }

    void WriteOpaque(const Art& art, int depth, const svg::Affine& space) {
        const svg::OpaqueFacts facts = svg::ScanOpaque(art.kept->xml, [](std::string_view) {});
        limits_.art += facts.elements > 0 ? facts.elements - 1 : 0;
        const int wrapper = svg::AppendOpaque(
            out_, *art.kept, static_cast<std::size_t>(std::min(depth, kMaxIndent)) * kIndentWidth, svg::Inverse(space));
        limits_.depth = std::max(limits_.depth, depth + wrapper + std::max(facts.depth - 1, 0));
    }

    // The limits a text of several lines written as it stood counts: its lines.
    void CountText(const Art& group) {
        for (const Art* line = group.top; line != nullptr; line = line->below) {
            if (line->kind != host::ArtKind::Text) continue;
            ++limits_.texts;
            std::size_t length = 0;
            for (const TextRun& run : line->text->runs) length += run.chars.size();
            limits_.longestText = std::max(limits_.longestText, length);
            if (!MarksWithinLimit(*line->text)) limits_.marksExceeded = true;
        }
    }

    // A paint attribute; with a `ref`, the paint the document does not model, the colour or none
    // coming after it as its fallback.
    void Paint(const char* name, const char* exactName, bool painted, const host::Colour& colour,
               const host::Colour& unpainted, bool writeNone, const std::string& ref = {}) {
        const std::uint32_t rgb = svg::DisplayRgb(colour);
        if (!ref.empty())
            Attr(name, "url(#" + ref + ") " + (painted ? svg::HexColour(rgb) : std::string("none")));
        else if (painted)
            Attr(name, svg::HexColour(rgb));
        else if (writeNone)
            Attr(name, "none");
        if (painted ? !svg::SameColour(colour, svg::RgbColour(rgb)) : !svg::SameColour(colour, unpainted))
            Attr(exactName, svg::ExactColourText(colour));
    }

    // The space the path is written in (its paint's user space), or null for page space: while
    // the reader keeps it again (KeepsUserSpace).
    static const host::RealMatrix* UserSpace(const Art& art) {
        if (!art.paint || !art.paint->userSpace) return nullptr;
        const float width = art.style.stroke.width;
        const bool stroked = art.style.strokePaint && width > 0 && std::isfinite(width);
        const bool referred = !art.paint->fillRef.empty() || !art.paint->strokeRef.empty();
        return KeepsUserSpace(*art.paint->userSpace, stroked, referred, art.paint->fill.get(), art.paint->stroke.get())
                   ? &*art.paint->userSpace
                   : nullptr;
    }

    // A path, or a compound path as one element of all its children's subpaths: as it stood when
    // the session did not change it, else in its element's own user space (`placed` being the one
    // its element is written in), what still holds of its element kept.
    void WritePath(const Art& art, int depth, const svg::Affine& placed) {
        limits_.longestPath = std::max(limits_.longestPath, MostAnchors(art));
        const svg::Changed changed = ChangesOf(art, nullptr, placed);
        const bool fromFile = root_ != nullptr && art.kept && !art.kept->element.empty();
        if (fromFile && !changed.Any()) {
            std::size_t anchors = 0, children = 0;
            for (const Art* piece = art.kind == host::ArtKind::Path ? &art : art.bottom; piece != nullptr;
                 piece = art.kind == host::ArtKind::Path ? nullptr : piece->above) {
                anchors += piece->segments.size();
                children += art.kind == host::ArtKind::CompoundPath;
            }
            limits_.segments += anchors;
            limits_.art += children;
            Indent(depth);
            svg::AppendSourceElement(out_, *art.kept, OmitOpacity(art));
            out_ += '\n';
            return;
        }
        // Its own space: the one its stroke or paint keeps (which follows the path's transforms),
        // else its element's, or for new art the one it is placed in.
        const host::RealMatrix* kept = UserSpace(art);
        // A gradient written anew is in page space: a path painted with one is written in it.
        const bool pageGradient = kept == nullptr && (!fromFile || changed.paint) && art.paint &&
                                  ((art.paint->fill && art.style.fillPaint && !art.paint->fill->boundingBox) ||
                                   (art.paint->stroke && art.style.strokePaint && !art.paint->stroke->boundingBox));
        const svg::Affine own = kept != nullptr ? svg::Affine{kept->a, kept->b, kept->c, kept->d, kept->tx, kept->ty}
                                : pageGradient  ? svg::Affine{}
                                                : Inside(art, placed);
        const host::RealMatrix ownMatrix = Matrix(own);
        const host::RealMatrix* space = svg::IsIdentity(own) ? nullptr : &ownMatrix;
        // The transform written when the space is not the element's own as it stood.
        const bool spaceWritten = kept != nullptr || (pageGradient && !svg::IsIdentity(placed)) ||
                                  (space != nullptr && !fromFile && !svg::SameSpace(own, placed));
        const host::RealMatrix written = Matrix(svg::Multiply(svg::Inverse(placed), own));
        const double strokeScale = space != nullptr ? StrokeScale(*space) : 1;
        const svg::WrittenPath data = svg::WritePathData(art, document_.height, space);
        limits_.segments += data.anchors;
        limits_.art += data.children;
        Indent(depth);
        // (Its geometry then written anew too, in page space, when its element's is another.)
        const bool geometry = !fromFile || changed.geometry || (pageGradient && !svg::IsIdentity(Inside(art, placed)));
        out_ += '<';
        out_ += geometry ? std::string("path") : art.kept->element;
        BeginTag();
        IdAttr(art);
        if (!fromFile || changed.meta) ArtAttrs(art, !fromFile);
        if (fromFile) SourceAttrs(*art.kept, changed, svg::Role::Shape, geometry && spaceWritten);
        if (geometry) {
            Attr("d", data.d);
            if (spaceWritten) Attr("transform", svg::MatrixText(written));
            if (data.marked) Attr(svg::kCompoundAttribute, "true");
        }
        if (!fromFile || changed.paint) PathPaintAttrs(art, space, strokeScale);
        // Smooth points the reader would not guess, and the exact anchors when the path data
        // shown does not read back as they are.
        if (geometry) {
            if (!data.corners.empty()) Attr("data-corners", data.corners);
            if (data.exact) Attr("data-d", *data.exact);
        }
        EndTag();
        if (fromFile && !art.kept->content.empty()) {
            out_ += '>';
            out_ += art.kept->content;
            out_ += "</";
            out_ += geometry ? std::string("path") : art.kept->element;
            out_ += ">\n";
        } else {
            out_ += "/>\n";
        }
    }

    // The most anchors one path of `art` holds: its own, or those of a compound's largest child.
    static std::size_t MostAnchors(const Art& art) {
        if (art.kind == host::ArtKind::Path) return art.segments.size();
        std::size_t most = 0;
        for (const Art* piece = art.bottom; piece != nullptr; piece = piece->above)
            most = std::max(most, piece->segments.size());
        return most;
    }

    void PathPaintAttrs(const Art& art, const host::RealMatrix* space, double strokeScale) {
        const host::PathStyle& s = art.style;
        const PathPaint plain;
        const PathPaint& more = art.paint ? *art.paint : plain;
        if (more.fill && s.fillPaint)
            Attr("fill", "url(#" + Uses(*more.fill) + ")");
        else
            Paint("fill", "data-fill", s.fillPaint, s.fill.colour, host::Colour{}, true, more.fillRef);
        if (const std::string alpha = svg::AlphaText(more.fillOpacity); !alpha.empty()) Attr("fill-opacity", alpha);
        if (s.evenOdd) Attr("fill-rule", "evenodd");
        if (more.stroke && s.strokePaint)
            Attr("stroke", "url(#" + Uses(*more.stroke) + ")");
        else
            Paint("stroke", "data-stroke", s.strokePaint, s.stroke.colour, host::Colour{}, false, more.strokeRef);
        if (const std::string alpha = svg::AlphaText(more.strokeOpacity); !alpha.empty()) Attr("stroke-opacity", alpha);
        const std::int32_t dashes = std::clamp(s.stroke.dash.count, 0, host::kMaxDashes);
        // Lengths of a stroke in its own space are that space's: the shortest that read back as they are.
        const auto local = [&](float length) { return svg::ShortestScaled(length, strokeScale); };
        const auto localList = [&](const float* lengths, std::size_t count) {
            std::string list;
            for (std::size_t i = 0; i < count; ++i) list.append(i > 0 ? "," : "").append(local(lengths[i]));
            return list;
        };
        const std::string dashList = space != nullptr
                                         ? localList(s.stroke.dash.lengths, static_cast<std::size_t>(dashes))
                                         : svg::DashListText(s.stroke.dash.lengths, static_cast<std::size_t>(dashes));
        if (s.strokePaint && space != nullptr) {
            // The width as the reader gets it back: the written one times the space's scale.
            const std::string width = local(s.stroke.width);
            Attr("stroke-width", width);
            if (static_cast<float>(svg::ReadBack(width) * strokeScale) != s.stroke.width)
                Attr("data-stroke-width", Shortest(s.stroke.width));
        }
        if (s.strokePaint) {
            if (s.stroke.width != 1 && space == nullptr) Attr("stroke-width", Shortest(s.stroke.width));
            if (s.stroke.cap == host::kRoundCap) Attr("stroke-linecap", "round");
            if (s.stroke.cap == host::kProjectingCap) Attr("stroke-linecap", "square");
            if (s.stroke.join == host::kRoundJoin) Attr("stroke-linejoin", "round");
            if (s.stroke.join == host::kBevelJoin) Attr("stroke-linejoin", "bevel");
            // SVG holds miter limits to 1 and more; a limit below that bevels every join as 1 does.
            if (s.stroke.miterLimit >= 1 && s.stroke.miterLimit != kSvgMiterLimit &&
                std::isfinite(s.stroke.miterLimit)) {
                Attr("stroke-miterlimit", Shortest(s.stroke.miterLimit));
            } else if (s.stroke.miterLimit < 1) {
                Attr("stroke-miterlimit", "1");
                Attr("data-miterlimit", Shortest(s.stroke.miterLimit));
            }
            if (!more.dashes.empty()) {
                Attr("stroke-dasharray", space != nullptr ? localList(more.dashes.data(), more.dashes.size())
                                                          : svg::DashListText(more.dashes.data(), more.dashes.size()));
            } else if (dashes > 0) {
                Attr("stroke-dasharray", dashList);
            }
            if (s.stroke.dash.offset != 0)
                Attr("stroke-dashoffset",
                     space != nullptr ? local(s.stroke.dash.offset) : Shortest(s.stroke.dash.offset));
        } else {
            // A stroke that is not painted shows nothing; what it would be, where it differs from a
            // new path's, is kept aside.
            const host::StrokeStyle fresh;
            std::string kept;
            const auto keep = [&kept](const char* name, const std::string& value) {
                if (!kept.empty()) kept += ';';
                kept.append(name).append(1, ':').append(value);
            };
            if (s.stroke.width != fresh.width) keep("width", Shortest(s.stroke.width));
            if (s.stroke.cap != fresh.cap) keep("cap", std::to_string(s.stroke.cap));
            if (s.stroke.join != fresh.join) keep("join", std::to_string(s.stroke.join));
            if (s.stroke.miterLimit != fresh.miterLimit) keep("miter", Shortest(s.stroke.miterLimit));
            if (dashes > 0) keep("dash", dashList);
            if (s.stroke.dash.offset != fresh.dash.offset) keep("dash-offset", Shortest(s.stroke.dash.offset));
            if (!kept.empty()) Attr("data-stroke-style", kept);
        }
        if (s.fill.overprint || s.stroke.overprint)
            Attr("data-overprint", s.fill.overprint && s.stroke.overprint ? "fill stroke"
                                   : s.fill.overprint                     ? "fill"
                                                                          : "stroke");
        if (s.clip || s.lockClip) Attr("data-clip", s.clip && s.lockClip ? "clip lock" : s.clip ? "clip" : "lock");
        if (s.resolution != 0) Attr("data-resolution", Shortest(s.resolution));
    }

    void RunAttrs(const TextRun& run) {
        std::int32_t face = run.style.font;
        if (fonts_.Face(face) == nullptr) face = fonts_.DefaultFace();
        if (const FontFace* font = fonts_.Face(face)) {
            const svg::FontCss css = svg::CssOf(fonts_, face);
            Attr("font-family", svg::FamilyValue(css.family));
            if (css.weight != kNormalWeight)
                Attr("font-weight", css.weight == kBoldWeight ? std::string("bold") : std::to_string(css.weight));
            if (css.style) Attr("font-style", css.style);
            if (css.stretch) Attr("font-stretch", css.stretch);
            StringAttr("data-font", font->fullName);
        }
        const std::string size = Shortest(run.style.size);
        Attr("font-size", size);
        if (run.style.tracking != 0) {
            const double sizeRead = svg::ReadBack(size);
            const double space = double(run.style.tracking) * run.style.size / kTrackingUnits;
            const std::string spacing =
                std::isfinite(static_cast<float>(space)) ? Shortest(static_cast<float>(space)) : Shortest(space);
            Attr("letter-spacing", spacing);
            const double readBack = sizeRead > 0 ? svg::ReadBack(spacing) / sizeRead * kTrackingUnits : 0;
            if (static_cast<float>(readBack) != run.style.tracking) Attr("data-tracking", Shortest(run.style.tracking));
        }
        if (run.style.baselineShift != 0) Attr("baseline-shift", Shortest(run.style.baselineShift));
        host::Colour black;
        black.gray = 1;
        Paint("fill", "data-fill", run.fillPaint, run.fill, black, true);
        if (const std::string alpha = svg::AlphaText(run.fillOpacity); !alpha.empty()) Attr("fill-opacity", alpha);
    }

    // The characters of a run as an element's content, with an exact twin when needed.
    void Contents(const TextRun& run, bool open) {
        const std::string shown = svg::DisplayText(run.chars);
        if (DecodeUtf8(shown) != run.chars) Attr("data-text-json", svg::JsonString(run.chars));
        EndTag();
        if (open) out_ += '>';
        svg::AppendXmlEscaped(out_, shown, 0);
    }

    // A point text: as it stood when the session did not change it; else written anew in
    // `placed`, the user space its element is written in, what still holds of its element kept.
    void WriteText(const Art& art, int depth, const svg::Affine& placed) {
        const TextFrame& frame = *art.text;
        ++limits_.texts;
        std::size_t length = 0;
        for (const TextRun& run : frame.runs) length += run.chars.size();
        limits_.longestText = std::max(limits_.longestText, length);
        limits_.depth = std::max(limits_.depth, depth + 1);
        if (!MarksWithinLimit(frame)) limits_.marksExceeded = true;
        const svg::Changed changed = ChangesOf(art, nullptr, placed);
        const bool fromFile = root_ != nullptr && art.kept && !art.kept->element.empty();

        Indent(depth);
        if (fromFile && !changed.Any()) {
            svg::AppendSourceElement(out_, *art.kept, OmitOpacity(art));
            out_ += '\n';
            return;
        }
        out_ += "<text";
        BeginTag();
        IdAttr(art);
        if (!fromFile || changed.meta) ArtAttrs(art, !fromFile);
        if (fromFile) SourceAttrs(*art.kept, changed, svg::Role::Text);
        const host::RealMatrix& m = frame.matrix;
        bool exact = false;
        if (!svg::IsIdentity(placed)) {
            // The text's matrix on the page (y down), seen from the space it is written in.
            const svg::Affine page{m.a, -m.b, -m.c, m.d, m.tx, height_ - m.ty};
            Attr("transform", svg::MatrixText(Matrix(svg::Multiply(svg::Inverse(placed), page))));
        } else if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1) {
            const svg::Number x = svg::X(m.tx), y = svg::Y(m.ty, height_);
            Attr("x", x.text);
            Attr("y", y.text);
            exact = x.exact && y.exact;
        } else {
            Attr("transform", "matrix(" + Shortest(m.a) + " " + Shortest(-m.b) + " " + Shortest(-m.c) + " " +
                                  Shortest(m.d) + " " + svg::X(m.tx).text + " " + svg::Y(m.ty, height_).text + ")");
        }
        if (!exact)
            Attr("data-matrix", Shortest(m.a) + " " + Shortest(m.b) + " " + Shortest(m.c) + " " + Shortest(m.d) + " " +
                                    Shortest(m.tx) + " " + Shortest(m.ty));
        Attr("xml:space", "preserve");
        if (frame.paragraph.justification == host::kJustifyCentre) Attr("text-anchor", "middle");
        if (frame.paragraph.justification == host::kJustifyRight) Attr("text-anchor", "end");
        const host::ParaFeatures& p = frame.paragraph;
        if (p.startIndent != 0 || p.firstLineIndent != 0 || !p.autoLeading || p.leading != 0)
            Attr("data-paragraph", Shortest(p.startIndent) + " " + Shortest(p.firstLineIndent) + " " +
                                       (p.autoLeading ? "auto " : "fixed ") + Shortest(p.leading));
        if (frame.runs.size() == 1) {
            RunAttrs(frame.runs[0]);
            Contents(frame.runs[0], true);
        } else {
            EndTag();
            out_ += '>';
            for (const TextRun& run : frame.runs) {
                out_ += "<tspan";
                BeginTag();
                RunAttrs(run);
                Contents(run, true);
                out_ += "</tspan>";
            }
        }
        out_ += "</text>\n";
    }

    const Document& document_;
    const FontCatalogue& fonts_;
    const double height_;
    const Ids ids_;
    const FileRoot* const root_;                  // the file's root the document is written back into; null: none
    const svg::Affine rootSpace_;                 // the root's user space to SVG points
    std::vector<const Gradient*> usedGradients_;  // those written elements paint with, in order
    const ArtSvgOptions* options_ = nullptr;      // art written alone: how (WriteArt)
    const Art* top_ = nullptr;                    // and which
    bool collecting_ = false;                     // properties of the element being written go into css_
    std::string css_;
    std::string out_;
    Limits limits_;
};

}  // namespace

std::string WriteSvg(const Document& document) { return Writer(document).Write(); }

std::string WriteArtSvg(const Document& document, const Art& art, const ArtSvgOptions& options) {
    return Writer(document).WriteArt(art, options);
}

bool WriteSvg(const Document& document, std::string* text, SvgError* error) {
    const auto fail = [&](std::string why) {
        if (error != nullptr) *error = {std::move(why), 0};
        return false;
    };
    try {
        if (!SvgPageSideFits(document.width) || !SvgPageSideFits(document.height))
            return fail(SvgPageSizeError(document.width, document.height));
        Writer writer(document);
        *text = writer.Write();
        const Limits& reached = writer.Reached();
        if (reached.depth > kSvgMaxDepth)
            return fail("art is nested deeper than a file may hold (" + std::to_string(kSvgMaxDepth) + " elements)");
        if (reached.art > kSvgMaxArt) return fail("more than " + std::to_string(kSvgMaxArt) + " objects");
        if (reached.longestPath > static_cast<std::size_t>(host::kMaxPathSegments))
            return fail("a path with more than " + std::to_string(host::kMaxPathSegments) + " anchors");
        if (reached.segments > kSvgMaxSegments)
            return fail("more than " + std::to_string(kSvgMaxSegments) + " path anchors");
        if (reached.texts > kSvgMaxTexts) return fail("more than " + std::to_string(kSvgMaxTexts) + " texts");
        if (reached.longestText > kSvgMaxTextChars)
            return fail("a text of more than " + std::to_string(kSvgMaxTextChars) + " characters");
        if (reached.marksExceeded)
            return fail("a character with more than " + std::to_string(kMaxCombiningMarks) + " combining marks");
        if (text->size() > kSvgMaxFileSize)
            return fail("the file would be larger than " + std::to_string(kSvgMaxFileSizeMiB) + " MiB");
        return true;
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
}

bool SaveSvg(const Document& document, const std::filesystem::path& file, SvgError* error) {
    std::string text;
    if (!WriteSvg(document, &text, error)) return false;
    std::string why;
    if (WriteFileAtomically(file, text, &why)) return true;
    if (error != nullptr) *error = {std::move(why), 0};
    return false;
}

}  // namespace emu
