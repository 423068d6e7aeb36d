/*
 * Turns the text of an SVG file into a Document. Read parses the XML, loads style sheets and
 * paints, settles the page size and then deals the root's children out to layers; Walk descends
 * from there, making groups of containers, passing texts and shapes to their readers and keeping
 * what is not drawn as opaque art. A Context carries the map to points, the style and the viewport
 * down the tree, while the document, page height and counts of objects are shared by the whole
 * reader. Malformed values are mostly warned about and replaced by a default, but non-finite
 * numbers and exceeded limits end the reading through Fail.
 */
#include "io/svg/Reader.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "document/TextCodec.h"
#include "io/SvgReader.h"
#include "io/svg/Elements.h"
#include "io/svg/JsonText.h"
#include "io/svg/NonFinite.h"
#include "io/svg/Tokens.h"
#include "io/svg/XmlText.h"

namespace emu::svg {
namespace {

constexpr double kPxToPt = kSvgPointsPerPixel;
// Points per unit of a length of the outermost svg; em and ex take a 12 pt font.
constexpr double kPointsPerPica = 12, kPointsPerInch = 72, kMmPerInch = 25.4, kCmPerInch = 2.54;
constexpr double kPointsPerEm = 12, kPointsPerEx = 6;

constexpr int kRootDepth = 1;   // of what the root holds
constexpr int kLayerDepth = 2;  // of what a layer holds

std::string BadNumber(std::string_view value, const char* name) {
    return std::string("bad number ") + Quote(value) + " in " + name;
}

}  // namespace

std::unique_ptr<Document> Reader::Read() {
    pugi::xml_document xml;
    // The document type is kept as a node only so that entity declarations can be refused:
    // ParseSvg expands entities first (ExpandEntities), so a declaration still here is one of a
    // text it cannot read so (UTF-16). pugixml never expands entities.
    const unsigned options = (pugi::parse_default | pugi::parse_doctype) & ~pugi::parse_wnorm_attribute;
    const pugi::xml_parse_result parsed = xml.load_buffer(text_.data(), text_.size(), options, pugi::encoding_auto);
    // Asked before the other parse errors, as running out of memory says nothing about whether the
    // file is cut short or badly formed.
    if (!parsed && parsed.status == pugi::status_out_of_memory) Fail("out of memory", parsed.offset);
    if (!parsed) {
        // An error in the last construct, with no tag end after it, is where the file stops.
        const std::size_t at =
            std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0)), text_.size());
        if (parsed.status != pugi::status_no_document_element && text_.find('>', at) == std::string_view::npos)
            Fail("the file ends in the middle of its elements (truncated?)", parsed.offset);
        std::string description = parsed.description();
        if (!description.empty()) description[0] = Lower(description[0]);
        Fail("not well-formed XML: " + description, parsed.offset);
    }
    pugi::xml_node root;
    // The first element is the root and later ones are passed over, but the loop runs to the end
    // so that each document type node is checked.
    for (pugi::xml_node node : xml.children()) {
        if (node.type() == pugi::node_doctype &&
            std::string_view(node.value()).find("<!ENTITY") != std::string_view::npos)
            Fail("entity declarations are not supported", node);
        if (node.type() == pugi::node_element && root.empty()) root = node;
    }
    if (root.empty()) Fail("no root element");
    if (LocalName(root) != "svg") Fail("not an SVG file: the root element is " + Valid(Quote(root.name())), root);

    // Both must be ready before the walk: ComputeStyle takes the sheet, and Followed looks up url
    // paints in paints_.
    sheet_.AddSheets(root);
    paints_.Index(root);

    // The page and the map from user units to points.
    const Style rootStyle;
    Viewport viewport;
    Affine ctm;
    double width = 0, height = 0;
    PageGeometry(root, &width, &height, &ctm, &viewport);
    // Texts flip y against this height, so it has to be set before any art is read.
    height_ = height;
    std::int32_t model = host::kDocumentRgb;
    const std::string_view modelName = Attribute(root, "data-colour-model");
    if (modelName == "gray") model = host::kDocumentGray;
    if (modelName == "cmyk") model = host::kDocumentCmyk;
    document_ = std::make_unique<Document>(layout_, model, static_cast<float>(width), static_cast<float>(height));
    KeepNamespaces(root);

    // Context holds only a pointer to the style, so this object has to live until the last Walk
    // below has returned.
    const Style style = ComputeStyle(root, rootStyle, viewport, sheet_);
    CheckTransform(root);
    // The root's own transform applies inside the page map. The product is also saved in the
    // FileRoot, so what is stored there is the full map from the root's content to points.
    const Context context{Transformed(root, ctm), &style, viewport};
    auto fileRoot = std::make_shared<FileRoot>();
    for (const pugi::xml_attribute attribute : root.attributes())
        fileRoot->attributes.emplace_back(attribute.name(), Valid(attribute.value()));
    const Affine& user = context.ctm;
    fileRoot->ctm[0] = user.a, fileRoot->ctm[1] = user.b, fileRoot->ctm[2] = user.c, fileRoot->ctm[3] = user.d,
    fileRoot->ctm[4] = user.e, fileRoot->ctm[5] = user.f;
    fileRoot->width = static_cast<float>(width);
    fileRoot->height = static_cast<float>(height);
    fileRoot->styleSheets = !sheet_.Empty();
    document_->fileRoot = std::move(fileRoot);

    // Layers from the bottom up; art outside layers goes into layers of its own. Opaque elements
    // between layers go to the bottom of the layer above them (the top of the last layer after
    // all), so that they make no layer of their own.
    Layer* loose = nullptr;
    // Three layers are tracked: loose takes art outside layers and is cleared whenever a real
    // layer begins, current is the last one marked as such in the file, and last is the topmost
    // made so far.
    Layer* current = nullptr;
    Layer* last = nullptr;
    std::vector<pugi::xml_node> pending;
    // Opaque elements at the root are written back there.
    const auto flush = [&](Layer* layer) {
        // Walk puts new art on top of the group, so the top is the element just read and can be
        // marked as belonging to the root.
        for (const pugi::xml_node& node : pending) {
            Walk(node, context, layer->group, kRootDepth);
            if (Art* kept = layer->group->top; kept != nullptr && kept->kept) KeptOf(kept).atRoot = true;
        }
        pending.clear();
    };
    // A layer made for art outside layers is written as that art, at the root.
    const auto looseLayer = [&] {
        Layer* layer = NextLayer();
        KeptOf(layer->group);
        return layer;
    };
    // File order is paint order, so loose art after a layer needs a new layer above it. A rect, a
    // layer and a path give three layers: one for the rect, the file's own, and one for the path.
    // Reusing the first for the path would paint it below the layer.
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        if (IsLayer(child)) {
            Layer* layer = last = NextLayer();
            loose = nullptr;
            // The waiting elements go in before the layer's own content, which puts them at its
            // bottom.
            flush(layer);
            if (ReadLayer(child, context, layer)) current = layer;
        } else if (loose == nullptr && !Renders(child) && !Wrapper(child)) {
            CheckDepth(kRootDepth, child);
            pending.push_back(child);
        } else {
            // While a loose layer is open, opaque elements also come this way and keep their place
            // among its art instead of waiting.
            if (loose == nullptr) {
                loose = last = looseLayer();
                flush(loose);
            }
            Walk(child, context, loose->group, kRootDepth);
        }
    }
    // Elements still waiting have no layer above them. They go on top of the last layer, or into a
    // loose one if the root held nothing else.
    if (!pending.empty()) flush(last != nullptr ? last : looseLayer());
    if (current != nullptr) document_->SetCurrentLayer(current);
    KeepFingerprints();
    return std::move(document_);
}

// ----- Page

double Reader::RootLength(const pugi::xml_node& root, const char* name, bool* given, bool* percent) {
    *given = false;
    // The result is in points, and given is set only for a well-formed, positive, absolute length.
    // A percentage is reported separately because PageGeometry sizes it differently from a side
    // that is missing.
    const std::string_view value = Trim(Attribute(root, name));
    *percent = value.ends_with('%');
    if (value.empty() || value == "auto" || *percent) return 0;
    const std::string quoted = std::string(name) + " " + Quote(value);
    if (HoldsNonFinite(value)) Fail("bad " + quoted, root);
    // A malformed or negative side is left out: the page then has the size it has without it.
    const auto ignored = [&](const char* what) {
        Warn(what + quoted + ", ignored", root);
        return 0.0;
    };
    std::size_t i = 0;
    double v = 0;
    // ScanNumber leaves i behind the number and the rest is taken as the unit: "210mm" gives 210
    // and "mm", then 210 * 72 / 25.4, about 595.28 points.
    if (ScanNumber(value, i, &v) != Scan::Ok) return ignored("bad ");
    const std::string unit = LowerCopy(value.substr(i));
    double points = 0;
    if (unit.empty() || unit == "px")
        points = v * kPxToPt;
    else if (unit == "pt")
        points = v;
    else if (unit == "pc")
        points = v * kPointsPerPica;
    else if (unit == "mm")
        points = v * kPointsPerInch / kMmPerInch;
    else if (unit == "cm")
        points = v * kPointsPerInch / kCmPerInch;
    else if (unit == "in")
        points = v * kPointsPerInch;
    else if (unit == "em")
        points = v * kPointsPerEm;
    else if (unit == "ex")
        points = v * kPointsPerEx;
    else
        return ignored("bad ");
    // Tested as a float because that is how the document takes its size; a value that is finite
    // only as a double would not do.
    if (!std::isfinite(static_cast<float>(points))) Fail("bad " + quoted, root);
    if (points < 0) return ignored("negative ");
    // A side of 0 takes the size it would have without one; a side too small for the page is refused later.
    *given = points > 0;
    return points;
}

// No box and a malformed box both give nullopt, the latter with a warning, so callers need only
// one path for doing without. A non-finite number is the exception and ends the reading.
std::optional<ViewBox> Reader::ViewBoxOf(const pugi::xml_node& node) {
    const std::string_view value = Attribute(node, "viewBox");
    if (Trim(value).empty()) return std::nullopt;
    const std::optional<ViewBox> box = ParseViewBox(value);
    if (!box && HoldsNonFinite(value)) Fail("bad viewBox " + Quote(value), node);
    if (!box) Warn("bad viewBox " + Quote(value) + ", ignored", node);
    return box;
}

// Given sides come first, then the view box, then the default size. With viewBox "0 0 100 50" and
// only height="36pt", the width is 36 * 100 / 50 = 72 points. If neither side is given, both come
// from the box, taking its units as pixels.
void Reader::PageGeometry(const pugi::xml_node& root, double* width, double* height, Affine* ctm, Viewport* viewport) {
    bool hasWidth = false, hasHeight = false, widthPercent = false, heightPercent = false;
    double w = RootLength(root, "width", &hasWidth, &widthPercent);
    double h = RootLength(root, "height", &hasHeight, &heightPercent);
    if (const std::optional<ViewBox> box = ViewBoxOf(root)) {
        // A missing size keeps the view box's proportions; a percentage takes its size.
        if (!hasWidth && hasHeight && !widthPercent)
            w = h * box->width / box->height;
        else if (!hasWidth)
            w = box->width * kPxToPt;
        // hasWidth still tells what the file gave, even after w was filled in above, so a height
        // is never derived from a width that was itself derived.
        if (!hasHeight && hasWidth && !heightPercent)
            h = w * box->height / box->width;
        else if (!hasHeight)
            h = box->height * kPxToPt;
        *ctm = ViewBoxMap(*box, Attribute(root, "preserveAspectRatio"), w, h);
        *viewport = {box->width, box->height};
    } else {
        // Without a view box a user unit is one pixel, so the viewport is the page size turned
        // back from points to pixels.
        if (!hasWidth) w = kDefaultWidthPx * kPxToPt;
        if (!hasHeight) h = kDefaultHeightPx * kPxToPt;
        *ctm = {kPxToPt, 0, 0, kPxToPt, 0, 0};
        *viewport = {w / kPxToPt, h / kPxToPt};
    }
    // Checked once both sides are settled, so sides derived from the view box's proportions are
    // bounded as well as those given.
    if (!SvgPageSideFits(w) || !SvgPageSideFits(h)) Fail(SvgPageSizeError(w, h), root);
    *width = w;
    *height = h;
}

// The element's transform is multiplied on the right, so it acts on the element's points before
// the maps of its ancestors. A malformed one is passed over silently here, because Walk may call
// this twice for a node; CheckTransform does the reporting, once.
Affine Reader::Transformed(const pugi::xml_node& node, const Affine& ctm) {
    if (!HasAttribute(node, "transform")) return ctm;
    const std::optional<Affine> transform = ParseTransform(Attribute(node, "transform"));
    return transform ? Multiply(ctm, *transform) : ctm;
}

void Reader::CheckTransform(const pugi::xml_node& node) {
    if (!HasAttribute(node, "transform")) return;
    const std::string_view value = Attribute(node, "transform");
    if (ParseTransform(value)) return;
    if (HoldsNonFinite(value)) Fail("bad transform " + Quote(value), node);
    Warn("bad transform " + Quote(value) + ", ignored", node);
}

// ----- Structure

void Reader::CheckDepth(int depth, const pugi::xml_node& node) {
    // Walk and Collect call themselves for nested elements and check this first, so the limit also
    // bounds how much stack a deeply nested file can use.
    if (depth > kSvgMaxDepth) Fail("elements nested more than " + std::to_string(kSvgMaxDepth) + " deep", node);
}

// Read asks this of the root's direct children. Walk does not ask it, so a group marked as a layer
// deeper down does not become a layer.
bool Reader::IsLayer(const pugi::xml_node& node) {
    return LocalName(node) == "g" &&
           (HasAttribute(node, "data-layer") || Attribute(node, "inkscape:groupmode") == "layer");
}

bool Reader::Renders(const pugi::xml_node& node) {
    // Goes by the element's name alone; Walk looks at display and visibility later. A name left
    // out here ends up in ReadOpaque, and one added is passed on to ReadShape unless Walk has a
    // branch for it.
    static constexpr std::string_view kRendered[] = {"g",      "a",       "svg",  "switch",   "path",    "rect",
                                                     "circle", "ellipse", "line", "polyline", "polygon", "text"};
    const std::string_view name = LocalName(node);
    return std::find(std::begin(kRendered), std::end(kRendered), name) != std::end(kRendered);
}

// The child of a <switch> that is shown: the first whose conditions hold, drawn or kept whole
// (an image). No extension is supported; every language is taken.
bool Reader::Chosen(const pugi::xml_node& node) {
    return (Renders(node) || Opaque(node)) && Trim(Attribute(node, "requiredExtensions")).empty();
}

// A new document already has a layer. The first call hands that one out, so no empty layer is left
// at the bottom, and later calls add layers on top.
Layer* Reader::NextLayer() {
    if (!usedFirstLayer_) {
        usedFirstLayer_ = true;
        return document_->Layers().front().get();
    }
    return document_->InsertLayer(nullptr, host::PaintOrder::Above);
}

// Placing each object on top makes file order the paint order, and it lets callers find what was
// just made at the group's top. The count covers groups, texts and the rest alike.
Art* Reader::NewArt(host::ArtKind kind, Art* parent, const pugi::xml_node& node) {
    if (++artCount_ > kSvgMaxArt) Fail("more than " + std::to_string(kSvgMaxArt) + " objects", node);
    return document_->NewArt(kind, host::PaintOrder::InsideOnTop, parent);
}

// Some characters cannot be written in an attribute as they are, so a twin attribute may hold the
// exact string as JSON. It is used only if its attribute form still matches the visible value;
// after an edit of that value, the edit wins.
std::string Reader::ExactString(const pugi::xml_node& node, const std::string& name) {
    const std::string_view shown = Attribute(node, name.c_str());
    const std::string twin = name + "-json";
    if (HasAttribute(node, twin.c_str())) {
        if (const auto exact = ReadJsonString(Attribute(node, twin.c_str())))
            if (AttributeText(*exact) == shown) return EncodeUtf8(*exact);
    }
    return Valid(shown);
}

void Reader::ReadArtAttributes(const pugi::xml_node& node, Art* art, bool layerGroup) {
    // Most elements carry none of these: one pass over the attributes tells.
    static constexpr std::string_view kRead[] = {"data-name", "inkscape:label", "id",
                                                 "data-tags", "data-locked",    "sodipodi:insensitive"};
    // The list above must name each attribute read further down. One that is read but not listed
    // would be skipped on elements that carry none of the others.
    const auto read = [](const pugi::xml_attribute& a) {
        return std::find(std::begin(kRead), std::end(kRead), std::string_view(a.name())) != std::end(kRead);
    };
    if (std::none_of(node.attributes_begin(), node.attributes_end(), read)) {
        art->locked = false;
        return;
    }
    // data-name comes before the Inkscape label. On a layer's group the label is not taken as a
    // name, since ReadLayer uses it for the layer's title.
    if (HasAttribute(node, "data-name")) {
        art->name = ExactString(node, "data-name");
        art->named = true;
    } else if (!layerGroup && HasAttribute(node, "inkscape:label")) {
        art->name = Valid(Attribute(node, "inkscape:label"));
        art->named = true;
    }
    if (HasAttribute(node, "id")) art->fileId = Valid(Attribute(node, "id"));
    if (HasAttribute(node, "data-tags"))
        if (auto tags = ReadJsonObject(Attribute(node, "data-tags"))) art->tags = std::move(*tags);
    art->locked =
        Attribute(node, "data-locked") == "true" || (!layerGroup && Attribute(node, "sodipodi:insensitive") == "true");
}

// Fills the layer and its group, then walks the children into the group; the result says whether
// the file marks this layer as the current one. A hidden layer is read like any other, with the
// hiding kept in the layer's visible flag.
bool Reader::ReadLayer(const pugi::xml_node& node, const Context& parent, Layer* layer) {
    constexpr double kMaxChannel = 65535;  // of a layer colour
    Style style = ComputeStyle(node, *parent.style, parent.viewport, sheet_);
    layer->visible = !style.displayNone && !style.hidden;
    style.hidden = false;  // the layer hides its art, the art itself is shown
    if (HasAttribute(node, "data-layer")) {
        layer->title = ExactString(node, "data-layer");
        // A label that differs from data-layer is taken as the newer title: data-layer="Ink" with
        // the label "Lines" gives "Lines". While the two agree, the exact title stays.
        const std::string_view label = Attribute(node, "inkscape:label");
        if (HasAttribute(node, "inkscape:label") && label != Attribute(node, "data-layer")) layer->title = Valid(label);
    } else if (HasAttribute(node, "inkscape:label")) {
        layer->title = Valid(Attribute(node, "inkscape:label"));
    }
    layer->editable =
        !(Attribute(node, "data-layer-locked") == "true" || Attribute(node, "sodipodi:insensitive") == "true");
    if (HasAttribute(node, "data-layer-colour")) {
        std::vector<double> v;
        // All three channels must be whole numbers from 0 to 65535, which makes the casts to 16
        // bits exact. If one is not, the layer keeps the colour it was made with.
        if (ParseNumberList(Attribute(node, "data-layer-colour"), &v, 3) && v.size() == 3 &&
            std::all_of(v.begin(), v.end(), [](double x) { return x >= 0 && x <= kMaxChannel && x == std::floor(x); }))
            layer->colour = {static_cast<std::uint16_t>(v[0]), static_cast<std::uint16_t>(v[1]),
                             static_cast<std::uint16_t>(v[2])};
    }
    ReadArtAttributes(node, layer->group, true);
    KeepAttributes(node, parent.ctm, layer->group);
    layer->group->opacity = static_cast<float>(style.opacity);
    CheckTransform(node);
    const Context context{Transformed(node, parent.ctm), &style, parent.viewport};
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) Walk(child, context, layer->group, kLayerDepth);
    return Attribute(node, "data-current") == "true";
}

// The order of the tests decides what an element becomes: wrappers and opaque elements are taken
// out first, then names that do not draw, and only for the rest is a style computed.
void Reader::Walk(const pugi::xml_node& node, const Context& parent, Art* group, int depth) {
    CheckDepth(depth, node);
    if (Wrapper(node)) {
        CheckTransform(node);
        // A wrapper leaves only its transform behind. Its children get the parent's style and land
        // directly in the same group.
        const Context context{Transformed(node, parent.ctm), parent.style, parent.viewport};
        for (pugi::xml_node child : node.children())
            if (child.type() == pugi::node_element) Walk(child, context, group, depth + 1);
        return;
    }
    if (Opaque(node)) {
        ReadOpaque(node, parent, group, depth);
        return;
    }
    // What does not draw (hidden elements, titles, unknown elements) is kept as it was.
    if (!Renders(node)) {
        ReadOpaque(node, parent, group, depth);
        return;
    }
    const std::string_view name = LocalName(node);
    const Style style = ComputeStyle(node, *parent.style, parent.viewport, sheet_);
    if (style.displayNone) {
        ReadOpaque(node, parent, group, depth);
        return;
    }
    CheckTransform(node);
    Context context{Transformed(node, parent.ctm), &style, parent.viewport};

    if (name == "g" || name == "a" || name == "svg" || name == "switch") {
        // The map of this element alone, without its ancestors, is what KeepAttributes is handed.
        // For a nested svg it includes the viewport's map, and NestedViewport updates context at
        // the same time, so it must run before the children are walked.
        Affine local = Transformed(node, Affine{});
        if (name == "svg") local = Multiply(local, NestedViewport(node, &context));
        Art* inner = NewArt(host::ArtKind::Group, group, node);
        ReadArtAttributes(node, inner, false);
        KeepAttributes(node, parent.ctm, inner, &local);
        inner->opacity = static_cast<float>(style.opacity);
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (name == "switch" && !Chosen(child)) continue;
            // For a switch, the first child that passes Chosen is walked and the loop ends there,
            // even if that child makes no art.
            Walk(child, context, inner, depth + 1);
            if (name == "switch") break;
        }
        return;
    }
    // Asked only after the containers, because a child of a hidden group may set its own
    // visibility back to visible; display none, tested earlier, takes the whole subtree with it.
    if (style.hidden) {
        ReadOpaque(node, parent, group, depth);
        return;
    }
    // The art the element makes comes on top of the group; its opacity is the element's.
    const Art* before = group->top;
    if (name == "text")
        ReadText(node, context, group, depth);
    else
        ReadShape(node, name, context, group);
    // A reader may make nothing, for instance for a text whose lines are all blank. Comparing the
    // tops then keeps this element's style from going onto an older sibling.
    if (group->top != before && group->top != nullptr) {
        ApplyStyle(node, context, group->top);
        KeepAttributes(node, parent.ctm, group->top);
    }
}

// Places a nested svg: the context gets the new viewport and map for its children, and the map
// alone is returned. With x 10, width and height 100 and viewBox "0 0 50 50", a child's x of 25
// lands at 10 + 2 * 25 = 60 in the outer units.
Affine Reader::NestedViewport(const pugi::xml_node& node, Context* context) {
    const Viewport& outer = context->viewport;
    const double em = context->style->fontSize;
    const double x = GeometryLength(node, "x", outer.width, em, 0);
    const double y = GeometryLength(node, "y", outer.height, em, 0);
    // outer refers to the viewport that is overwritten below, so all four lengths have to be read
    // before that. A missing width or height takes the whole of the outer one.
    const double w = GeometryLength(node, "width", outer.width, em, outer.width);
    const double h = GeometryLength(node, "height", outer.height, em, outer.height);
    Affine map{1, 0, 0, 1, x, y};
    const std::optional<ViewBox> box = ViewBoxOf(node);
    if (box && w > 0 && h > 0) {
        map = Multiply(map, ViewBoxMap(*box, Attribute(node, "preserveAspectRatio"), w, h));
        context->viewport = {box->width, box->height};
    } else {
        context->viewport = {w, h};
    }
    context->ctm = Multiply(context->ctm, map);
    return map;
}

// ----- Geometry attributes

double Reader::GeometryLength(const pugi::xml_node& node, const char* name, double percentBase, double fontSize,
                              double fallback) {
    // An absent attribute and "auto" take the fallback without a word; a malformed length takes it
    // with a warning. The fallback is returned as it is, so it must already be in user units.
    const pugi::xml_attribute attribute = node.attribute(name);
    if (attribute.empty()) return fallback;
    const std::string_view value = attribute.value();
    if (Trim(value) == "auto") return fallback;
    double v = 0;
    if (ParseLength(value, fontSize, percentBase, &v)) return v;
    // A malformed length is left out, as browsers have it.
    if (HoldsNonFinite(value)) Fail(BadNumber(value, name), node);
    Warn(BadNumber(value, name) + ", ignored", node);
    return fallback;
}

// Returns nullopt rather than 0 for a missing value, since the two differ for spans: x="0" starts
// a new line and no x does not. Of a list such as "10,20 30" only the 10 is read, so the later
// values are neither used nor checked.
std::optional<double> Reader::FirstLength(const pugi::xml_node& node, const char* name, double percentBase,
                                          double fontSize) {
    std::string_view value = Trim(Attribute(node, name));
    if (value.empty()) return std::nullopt;
    std::size_t end = 0;
    while (end < value.size() && value[end] != ',' && !IsSpace(value[end])) ++end;
    value = value.substr(0, end);
    double v = 0;
    if (ParseLength(value, fontSize, percentBase, &v)) return v;
    if (HoldsNonFinite(value)) Fail(BadNumber(value, name), node);
    Warn(BadNumber(value, name) + ", ignored", node);
    return std::nullopt;
}

}  // namespace emu::svg
