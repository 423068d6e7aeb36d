#include "io/SvgWriter.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>

#include "document/Colour.h"
#include "document/TextCodec.h"
#include "io/AtomicFile.h"

namespace emu {

namespace {

const host::RGBColour16 kDefaultLayerColour = Layer{}.colour;

bool XmlCannotHold(char32_t c) {
    return (c < 0x20 && c != U'\t' && c != U'\n' && c != U'\r') || c == 0xFFFE || c == 0xFFFF ||
           (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF;
}

std::string Shortest(float v) {
    if (!std::isfinite(v) || v == 0) return "0";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

std::string Shortest(double v) {
    if (!std::isfinite(v) || v == 0) return "0";
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

double Read(const std::string& text) {
    double v = 0;
    svg::ParseNumber(text, &v);
    return v;
}

// The page height as the reader gets it from the file, which y flips against.
double FlipHeight(float height) { return Read(Shortest(height)); }

// A number as it is written and whether the reader gets the very same float back.
struct Number {
    std::string text;
    bool exact = true;
};

Number X(float x) {
    Number n{Shortest(x)};
    n.exact = std::isfinite(x) && static_cast<float>(Read(n.text)) == x;
    return n;
}

// A document y written flipped (height − y): the shortest text the reader flips back exactly.
Number Y(float y, double height) {
    if (!std::isfinite(y)) return {"0", false};
    const auto back = [&](const std::string& text) { return static_cast<float>(height - Read(text)) == y; };
    if (static_cast<float>(height) == y) return {"0"};
    Number n{Shortest(static_cast<float>(height - y))};
    if (back(n.text)) return n;
    // The fewest digits that still flip back to y.
    const double flipped = height - y;
    for (int digits = 1; digits <= 17; ++digits) {
        char buffer[40];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, flipped, std::chars_format::general, digits);
        n.text.assign(buffer, result.ptr);
        if (back(n.text)) return n;
    }
    n.text = Shortest(flipped);
    n.exact = back(n.text);
    return n;
}

bool SameColour(const host::Colour& a, const host::Colour& b) {
    return a.kind == b.kind && a.gray == b.gray && a.cyan == b.cyan && a.magenta == b.magenta && a.yellow == b.yellow &&
           a.black == b.black && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

std::string Hex(std::uint32_t rgb) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out = "#";
    for (int shift = 20; shift >= 0; shift -= 4) out += kDigits[(rgb >> shift) & 0xF];
    return out;
}

std::string ExactColour(const host::Colour& c) {
    switch (c.kind) {
        case host::ColourKind::Gray:
            return "gray " + Shortest(c.gray);
        case host::ColourKind::FourColour:
            return "cmyk " + Shortest(c.cyan) + " " + Shortest(c.magenta) + " " + Shortest(c.yellow) + " " +
                   Shortest(c.black);
        case host::ColourKind::Rgb:
            return "rgb " + Shortest(c.red) + " " + Shortest(c.green) + " " + Shortest(c.blue);
    }
    return "gray 0";
}

void AppendUtf8(std::string& out, char32_t c) { out += EncodeUtf8(std::u32string_view(&c, 1)); }

void JsonString(std::string& out, std::u32string_view chars) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += '"';
    for (char32_t c : chars) {
        switch (c) {
            case U'"':
                out += "\\\"";
                continue;
            case U'\\':
                out += "\\\\";
                continue;
            case U'\n':
                out += "\\n";
                continue;
            case U'\r':
                out += "\\r";
                continue;
            case U'\t':
                out += "\\t";
                continue;
            default:
                break;
        }
        if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) c = 0xFFFD;
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(c >> shift) & 0xF];
        } else {
            AppendUtf8(out, c);
        }
    }
    out += '"';
}

struct FontCss {
    std::string family;
    int weight = 400;
    const char* style = nullptr;    // null: normal
    const char* stretch = nullptr;  // null: normal
};

// The CSS that names a face to a browser; the exact face goes into data-font.
FontCss CssOf(const FontCatalogue& fonts, std::int32_t index) {
    FontCss css;
    const FontFace* face = fonts.Face(index);
    if (face == nullptr) return css;
    css.family = face->family;
    FcPattern* pattern = const_cast<FcPattern*>(fonts.Pattern(index));
    if (pattern == nullptr) return css;
    double weight = 0;
    if (FcPatternGetDouble(pattern, FC_WEIGHT, 0, &weight) == FcResultMatch)
        css.weight = std::clamp(static_cast<int>(std::lround(FcWeightToOpenTypeDouble(weight) / 100)) * 100, 100, 900);
    int slant = 0;
    if (FcPatternGetInteger(pattern, FC_SLANT, 0, &slant) == FcResultMatch)
        css.style = slant >= FC_SLANT_OBLIQUE ? "oblique" : slant >= FC_SLANT_ITALIC ? "italic" : nullptr;
    int width = 100;
    if (FcPatternGetInteger(pattern, FC_WIDTH, 0, &width) == FcResultMatch && width != 100) {
        static constexpr std::pair<int, const char*> kWidths[] = {
            {50, "ultra-condensed"}, {63, "extra-condensed"}, {75, "condensed"},
            {87, "semi-condensed"},  {100, nullptr},          {113, "semi-expanded"},
            {125, "expanded"},       {150, "extra-expanded"}, {200, "ultra-expanded"}};
        int best = 0;
        for (int i = 1; i < 9; ++i)
            if (std::abs(kWidths[i].first - width) < std::abs(kWidths[best].first - width)) best = i;
        css.stretch = kWidths[best].second;
    }
    return css;
}

// A family name for font-family: bare when it is a run of CSS identifiers, else quoted.
std::string FamilyValue(const std::string& family) {
    bool bare = !family.empty();
    bool wordStart = true;
    for (char c : family) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-' ||
                            static_cast<unsigned char>(c) >= 0x80;
        const bool digit = c >= '0' && c <= '9';
        if (c == ' ') {
            if (wordStart) bare = false;
            wordStart = true;
        } else if (letter || (digit && !wordStart)) {
            wordStart = false;
        } else {
            bare = false;
        }
    }
    if (wordStart) bare = false;
    if (bare) return family;
    std::string quoted = "'";
    for (char c : family) {
        if (c == '\'' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

struct Limits {
    int depth = 0;  // of elements below the root
    std::size_t art = 0, segments = 0, texts = 0, longestText = 0;
};

class Writer {
public:
    explicit Writer(const Document& document)
        : document_(document), fonts_(document.Layout().Fonts()), height_(FlipHeight(document.height)) {}

    std::string Write() {
        out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg";
        Attr("xmlns", "http://www.w3.org/2000/svg");
        Attr("xmlns:inkscape", "http://www.inkscape.org/namespaces/inkscape");
        Attr("version", "1.1");
        const std::string width = Shortest(document_.width), height = Shortest(document_.height);
        Attr("width", width + "pt");
        Attr("height", height + "pt");
        Attr("viewBox", "0 0 " + width + " " + height);
        const char* model = document_.colourModel == host::kDocumentGray   ? "gray"
                            : document_.colourModel == host::kDocumentCmyk ? "cmyk"
                                                                           : "rgb";
        Attr("data-colour-model", model);
        out_ += ">\n";
        const auto& layers = document_.Layers();
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) WriteLayer(**layer);
        out_ += "</svg>\n";
        return std::move(out_);
    }

    const Limits& Reached() const { return limits_; }

private:
    void Indent(int depth) { out_.append(static_cast<std::size_t>(std::min(depth, 32)) * 2, ' '); }

    void Escaped(std::string_view text, char quote) {
        for (char c : text) {
            switch (c) {
                case '&':
                    out_ += "&amp;";
                    break;
                case '<':
                    out_ += "&lt;";
                    break;
                case '>':
                    out_ += "&gt;";
                    break;
                case '\t':
                    out_ += quote ? "&#9;" : "\t";
                    break;
                case '\n':
                    out_ += quote ? "&#10;" : "\n";
                    break;
                case '\r':
                    out_ += "&#13;";
                    break;
                case '"':
                    out_ += quote == '"' ? "&quot;" : "\"";
                    break;
                case '\'':
                    out_ += quote == '\'' ? "&apos;" : "'";
                    break;
                default:
                    out_ += c;
            }
        }
    }

    void Attr(std::string_view name, std::string_view value) {
        const char quote =
            value.find('"') != std::string_view::npos && value.find('\'') == std::string_view::npos ? '\'' : '"';
        out_ += ' ';
        out_ += name;
        out_ += '=';
        out_ += quote;
        Escaped(value, quote);
        out_ += quote;
    }

    // A string attribute, with an exact "-json" twin when XML cannot hold all its characters.
    void StringAttr(const std::string& name, std::string_view utf8) {
        const std::u32string chars = DecodeUtf8(utf8);
        const std::string shown = svg::AttributeText(chars);
        Attr(name, shown);
        if (DecodeUtf8(shown) != chars) {
            std::string json;
            JsonString(json, chars);
            Attr(name + "-json", json);
        }
    }

    void ArtAttrs(const Art& art) {
        if (art.named) StringAttr("data-name", art.name);
        if (!art.tags.empty()) {
            std::string json = "{";
            for (const auto& [name, value] : art.tags) {
                if (json.size() > 1) json += ',';
                JsonString(json, DecodeUtf8(name));
                json += ':';
                JsonString(json, DecodeUtf8(value));
            }
            json += '}';
            Attr("data-tags", json);
        }
        if (art.locked) Attr("data-locked", "true");
    }

    void WriteLayer(const Layer& layer) {
        out_ += "  <g";
        StringAttr("data-layer", layer.title);
        Attr("inkscape:groupmode", "layer");
        Attr("inkscape:label", svg::AttributeText(DecodeUtf8(layer.title)));
        if (!layer.visible) Attr("display", "none");
        if (!layer.editable) Attr("data-layer-locked", "true");
        const host::RGBColour16 c = layer.colour;
        if (c.red != kDefaultLayerColour.red || c.green != kDefaultLayerColour.green ||
            c.blue != kDefaultLayerColour.blue)
            Attr("data-layer-colour",
                 std::to_string(c.red) + " " + std::to_string(c.green) + " " + std::to_string(c.blue));
        if (&layer == document_.CurrentLayer()) Attr("data-current", "true");
        ArtAttrs(*layer.group);
        limits_.depth = std::max(limits_.depth, 1);

        // Children bottom first, without recursion: the art tree may be deep.
        struct Frame {
            const Art* group;
            const Art* next;
            int depth;
        };
        std::vector<Frame> stack{{layer.group, layer.group->bottom, 2}};
        if (layer.group->bottom == nullptr) {
            out_ += "/>\n";
            return;
        }
        out_ += ">\n";
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next == nullptr) {
                Indent(frame.depth - 1);
                out_ += "</g>\n";
                stack.pop_back();
                continue;
            }
            const Art& art = *frame.next;
            const int depth = frame.depth;
            frame.next = art.above;
            ++limits_.art;
            limits_.depth = std::max(limits_.depth, depth);
            switch (art.kind) {
                case host::ArtKind::Group:
                    Indent(depth);
                    out_ += "<g";
                    ArtAttrs(art);
                    if (art.bottom == nullptr) {
                        out_ += "/>\n";
                    } else {
                        out_ += ">\n";
                        stack.push_back({&art, art.bottom, depth + 1});
                    }
                    break;
                case host::ArtKind::Path:
                    WritePath(art, depth);
                    break;
                case host::ArtKind::Text:
                    WriteText(art, depth);
                    break;
                case host::ArtKind::Unknown:
                    --limits_.art;
                    break;
            }
        }
    }

    void Paint(const char* name, const char* exactName, bool painted, const host::Colour& colour,
               const host::Colour& unpainted, bool writeNone) {
        const std::uint32_t rgb = svg::DisplayRgb(colour);
        if (painted)
            Attr(name, Hex(rgb));
        else if (writeNone)
            Attr(name, "none");
        if (painted ? !SameColour(colour, svg::RgbColour(rgb)) : !SameColour(colour, unpainted))
            Attr(exactName, ExactColour(colour));
    }

    void WritePath(const Art& art, int depth) {
        limits_.segments += art.segments.size();
        Indent(depth);
        out_ += "<path";
        ArtAttrs(art);
        const std::string d = svg::PathData(art.segments, art.closed, document_.height);
        Attr("d", d);
        const host::PathStyle& s = art.style;
        Paint("fill", "data-fill", s.fillPaint, s.fill.colour, host::Colour{}, true);
        if (s.evenOdd) Attr("fill-rule", "evenodd");
        Paint("stroke", "data-stroke", s.strokePaint, s.stroke.colour, host::Colour{}, false);
        const std::int32_t dashes = std::clamp(s.stroke.dash.count, 0, host::kMaxDashes);
        std::string dashList;
        for (std::int32_t i = 0; i < dashes; ++i) {
            if (i > 0) dashList += ',';
            dashList += Shortest(s.stroke.dash.lengths[i]);
        }
        if (s.strokePaint) {
            if (s.stroke.width != 1) Attr("stroke-width", Shortest(s.stroke.width));
            if (s.stroke.cap == host::kRoundCap) Attr("stroke-linecap", "round");
            if (s.stroke.cap == host::kProjectingCap) Attr("stroke-linecap", "square");
            if (s.stroke.join == host::kRoundJoin) Attr("stroke-linejoin", "round");
            if (s.stroke.join == host::kBevelJoin) Attr("stroke-linejoin", "bevel");
            // SVG holds miter limits to 1 and more; a limit below that bevels every join as 1 does.
            if (s.stroke.miterLimit >= 1 && s.stroke.miterLimit != 4 && std::isfinite(s.stroke.miterLimit)) {
                Attr("stroke-miterlimit", Shortest(s.stroke.miterLimit));
            } else if (s.stroke.miterLimit < 1) {
                Attr("stroke-miterlimit", "1");
                Attr("data-miterlimit", Shortest(s.stroke.miterLimit));
            }
            if (dashes > 0) Attr("stroke-dasharray", dashList);
            if (s.stroke.dash.offset != 0) Attr("stroke-dashoffset", Shortest(s.stroke.dash.offset));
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

        // Smooth points the reader would not guess, and the exact anchors when the path data
        // shown does not read back as they are.
        std::string corners;
        bool guessed = true;
        for (const host::PathSegment& segment : art.segments) {
            corners += segment.corner ? '1' : '0';
            guessed = guessed && segment.corner == !svg::LooksSmooth(segment);
        }
        if (!guessed) Attr("data-corners", corners);
        if (!ReadsBack(d, art)) {
            std::string exact;
            for (const host::PathSegment& g : art.segments) {
                for (float v : {g.p.x, g.p.y, g.in.x, g.in.y, g.out.x, g.out.y}) {
                    if (!exact.empty()) exact += ' ';
                    exact += Shortest(v);
                }
            }
            if (art.closed) exact += exact.empty() ? "z" : " z";
            Attr("data-d", exact);
        }
        out_ += "/>\n";
    }

    // True when the reader gets the path's very anchors and closed flag back from `d` alone.
    bool ReadsBack(const std::string& d, const Art& art) const {
        std::vector<svg::Subpath> subpaths;
        std::string error;
        if (!svg::ParsePathData(d, art.segments.size() + 1, &subpaths, &error) || subpaths.size() != 1) return false;
        if (subpaths[0].anchors.size() < 2 || subpaths[0].closed != art.closed) return false;
        std::vector<host::PathSegment> read;
        if (!svg::ToDocument(subpaths[0], {}, height_, &read) || read.size() != art.segments.size()) return false;
        for (std::size_t i = 0; i < read.size(); ++i) {
            const host::PathSegment& a = read[i];
            const host::PathSegment& b = art.segments[i];
            if (a.p.x != b.p.x || a.p.y != b.p.y || a.in.x != b.in.x || a.in.y != b.in.y || a.out.x != b.out.x ||
                a.out.y != b.out.y)
                return false;
        }
        return true;
    }

    void RunAttrs(const TextRun& run) {
        std::int32_t face = run.style.font;
        if (fonts_.Face(face) == nullptr) face = fonts_.DefaultFace();
        if (const FontFace* font = fonts_.Face(face)) {
            const FontCss css = CssOf(fonts_, face);
            Attr("font-family", FamilyValue(css.family));
            if (css.weight != 400)
                Attr("font-weight", css.weight == 700 ? std::string("bold") : std::to_string(css.weight));
            if (css.style) Attr("font-style", css.style);
            if (css.stretch) Attr("font-stretch", css.stretch);
            StringAttr("data-font", font->fullName);
        }
        const std::string size = Shortest(run.style.size);
        Attr("font-size", size);
        if (run.style.tracking != 0) {
            const double sizeRead = Read(size);
            const double space = double(run.style.tracking) * run.style.size / 1000;
            const std::string spacing =
                std::isfinite(static_cast<float>(space)) ? Shortest(static_cast<float>(space)) : Shortest(space);
            Attr("letter-spacing", spacing);
            const double readBack = sizeRead > 0 ? Read(spacing) / sizeRead * 1000 : 0;
            if (static_cast<float>(readBack) != run.style.tracking) Attr("data-tracking", Shortest(run.style.tracking));
        }
        if (run.style.baselineShift != 0) Attr("baseline-shift", Shortest(run.style.baselineShift));
        host::Colour black;
        black.gray = 1;
        Paint("fill", "data-fill", run.fillPaint, run.fill, black, true);
    }

    // The characters of a run as an element's content, with an exact twin when needed.
    void Contents(const TextRun& run, bool open) {
        const std::string shown = svg::DisplayText(run.chars);
        if (DecodeUtf8(shown) != run.chars) {
            std::string json;
            JsonString(json, run.chars);
            Attr("data-text-json", json);
        }
        if (open) out_ += '>';
        Escaped(shown, 0);
    }

    void WriteText(const Art& art, int depth) {
        const TextFrame& frame = *art.text;
        ++limits_.texts;
        std::size_t length = 0;
        for (const TextRun& run : frame.runs) length += run.chars.size();
        limits_.longestText = std::max(limits_.longestText, length);
        limits_.depth = std::max(limits_.depth, depth + 1);

        Indent(depth);
        out_ += "<text";
        ArtAttrs(art);
        const host::RealMatrix& m = frame.matrix;
        bool exact = false;
        if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1) {
            const Number x = X(m.tx), y = Y(m.ty, height_);
            Attr("x", x.text);
            Attr("y", y.text);
            exact = x.exact && y.exact;
        } else {
            Attr("transform", "matrix(" + Shortest(m.a) + " " + Shortest(-m.b) + " " + Shortest(-m.c) + " " +
                                  Shortest(m.d) + " " + X(m.tx).text + " " + Y(m.ty, height_).text + ")");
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
            out_ += '>';
            for (const TextRun& run : frame.runs) {
                out_ += "<tspan";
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
    std::string out_;
    Limits limits_;
};

}  // namespace

namespace svg {

std::string PathData(const std::vector<host::PathSegment>& segments, bool closed, float height) {
    const double h = FlipHeight(height);
    std::string d;
    d.reserve(segments.size() * 24);
    const auto point = [&](host::RealPoint p) {
        d += X(p.x).text;
        d += ' ';
        d += Y(p.y, h).text;
    };
    const auto piece = [&](const host::PathSegment& from, const host::PathSegment& to) {
        const bool straight =
            from.out.x == from.p.x && from.out.y == from.p.y && to.in.x == to.p.x && to.in.y == to.p.y;
        if (straight) {
            d += " L";
        } else {
            d += " C";
            point(from.out);
            d += ' ';
            point(to.in);
            d += ' ';
        }
        point(to.p);
    };
    if (segments.empty()) return d;
    d += 'M';
    point(segments[0].p);
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) piece(segments[i], segments[i + 1]);
    if (closed) {
        const host::PathSegment& last = segments.back();
        const host::PathSegment& first = segments.front();
        const bool straight =
            last.out.x == last.p.x && last.out.y == last.p.y && first.in.x == first.p.x && first.in.y == first.p.y;
        if (!straight && segments.size() > 1) piece(last, first);
        d += " Z";
    }
    return d;
}

std::uint32_t DisplayRgb(const host::Colour& colour) {
    const Rgb rgb = ToRgb(colour);
    const auto channel = [](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    return channel(rgb.red) << 16 | channel(rgb.green) << 8 | channel(rgb.blue);
}

std::string AttributeText(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars) AppendUtf8(out, XmlCannotHold(c) ? U'\uFFFD' : c);
    return out;
}

std::string DisplayText(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars) {
        if (c == U'\t' || c == U'\n' || c == U'\r') c = U' ';
        AppendUtf8(out, XmlCannotHold(c) ? U'\uFFFD' : c);
    }
    return out;
}

}  // namespace svg

std::string WriteSvg(const Document& document) { return Writer(document).Write(); }

bool SaveSvg(const Document& document, const std::filesystem::path& file, SvgError* error) {
    const auto fail = [&](std::string why) {
        if (error != nullptr) *error = {std::move(why), 0};
        return false;
    };
    try {
        if (!(document.width > 0) || !(document.height > 0) || !std::isfinite(document.width) ||
            !std::isfinite(document.height))
            return fail("the page size is not positive");
        Writer writer(document);
        const std::string text = writer.Write();
        const Limits& reached = writer.Reached();
        if (reached.depth > kSvgMaxDepth)
            return fail("art is nested deeper than a file may hold (" + std::to_string(kSvgMaxDepth) + " elements)");
        if (reached.art > kSvgMaxArt) return fail("more than " + std::to_string(kSvgMaxArt) + " objects");
        if (reached.segments > kSvgMaxSegments)
            return fail("more than " + std::to_string(kSvgMaxSegments) + " path anchors");
        if (reached.texts > kSvgMaxTexts) return fail("more than " + std::to_string(kSvgMaxTexts) + " texts");
        if (reached.longestText > kSvgMaxTextChars)
            return fail("a text of more than " + std::to_string(kSvgMaxTextChars) + " characters");
        if (text.size() > kSvgMaxFileSize)
            return fail("the file would be larger than " + std::to_string(kSvgMaxFileSize >> 20) + " MiB");
        std::string why;
        if (!WriteFileAtomically(file, text, &why)) return fail(std::move(why));
        return true;
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
}

}  // namespace emu
