#include "text/TextLayout.h"

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "text/FontMaps.h"

namespace emu {
namespace {

constexpr float kMinSize = 0.1f;
constexpr float kMaxSize = 4096;
// Tracking limits are in thousandths of an em: -1000 to 10000 becomes -1 to 10 ems in Resolve.
constexpr float kMinTracking = -1000;
constexpr float kMaxTracking = 10000;
constexpr float kMaxShift = 32768;

// Every run is shaped at one reference size and scaled to its own size when placed. With hinting
// off, advances are linear in the size, so this is exact, far finer than whole Pango units at the
// real size, and fontconfig is asked once per face rather than once per face and size.
constexpr double kReferenceSize = 256;  // points
// One em at the reference size, in Pango units: 256 * 1024 = 262144. Multiplying shaped units by
// size / kReferenceUnits gives points.
constexpr double kReferenceUnits = kReferenceSize * PANGO_SCALE;

// A style made safe.
struct Resolved {
    std::int32_t face = 0;
    double size = 0;      // points
    double tracking = 0;  // ems added after each character
    double shift = 0;     // points up
};

// One shaped run of the line, placed: its glyphs, shaped at the reference size, are drawn scaled
// by `scale` from (x, -shift) off the origin, in points.
struct Piece {
    PangoGlyphItem* run = nullptr;
    double x = 0;
    double shift = 0;
    double scale = 1;
};

// Owns its runs, so it cannot be copied: a copy would free the same glyph items twice.
struct Line {
    std::vector<Piece> pieces;
    double width = 0, ascent = 0, descent = 0;  // points

    Line() = default;
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    ~Line() {
        for (Piece& piece : pieces) pango_glyph_item_free(piece.run);
    }
};

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

// Appends `utf8`, valid, to `text` without the marks `marks` finds in excess.
void AppendBounded(std::string& text, std::string_view utf8, MarkCount& marks) {
    const char* kept = utf8.data();  // the first character not yet appended
    const char* const end = utf8.data() + utf8.size();
    for (const char* p = kept; p < end;) {
        const char* next = g_utf8_next_char(p);
        if (marks.Excess(g_utf8_get_char(p))) {
            text.append(kept, p);
            kept = next;
        }
        p = next;
    }
    text.append(kept, end);
}

}  // namespace

// The count runs from the last base character. Format and unassigned characters neither add to it
// nor reset it, so a joiner placed between marks does not start a new allowance; any other
// character that is not a mark does.
bool MarkCount::Excess(char32_t c) {
    switch (g_unichar_type(c)) {
        case G_UNICODE_NON_SPACING_MARK:
        case G_UNICODE_SPACING_MARK:
        case G_UNICODE_ENCLOSING_MARK:
            return ++marks_ > kMaxCombiningMarks;
        case G_UNICODE_FORMAT:
        case G_UNICODE_UNASSIGNED:
            return false;
        default:
            marks_ = 0;
            return false;
    }
}

struct TextLayout::Impl {
    const FontCatalogue& fonts;
    SharedFontMap shared;      // held while anything of it is made, used or freed
    mutable std::mutex alone;  // held in its place without a map
    PangoContext* context = nullptr;
    mutable std::vector<PangoFontDescription*> faces;  // by face index, made when first used
    // Lines laid out lately, by their spans: labels are measured and drawn again at every redraw.
    // At most kCachedLines lines and kCachedBytes of their texts and styles, so that a long text
    // typed one keystroke at a time keeps only its last few layouts.
    mutable std::unordered_map<std::string, std::shared_ptr<const Line>> lines;
    mutable std::size_t cachedBytes = 0;
    static constexpr std::size_t kCachedLines = 512;
    static constexpr std::size_t kCachedBytes = std::size_t{1} << 20;

    explicit Impl(const FontCatalogue& catalogue) : fonts(catalogue), shared(FontMapFor(catalogue)) {
        if (shared.map == nullptr) return;
        const std::unique_lock<std::mutex> hold = Hold();
        context = pango_font_map_create_context(shared.map);
        pango_cairo_context_set_resolution(context, 72);
        pango_context_set_language(context, pango_language_from_string("en"));
        pango_context_set_round_glyph_positions(context, FALSE);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        faces.assign(static_cast<std::size_t>(fonts.Count()), nullptr);
    }

    ~Impl() {
        const std::unique_lock<std::mutex> hold = Hold();
        lines.clear();
        for (PangoFontDescription* face : faces)
            if (face) pango_font_description_free(face);
        if (context) g_object_unref(context);
    }

    // The shared map's lock (or the layout's own without a map), held.
    std::unique_lock<std::mutex> Hold() const {
        return std::unique_lock<std::mutex>(shared.lock ? *shared.lock : alone);
    }

    bool Usable() const { return context != nullptr && fonts.DefaultFace() >= 0; }

    // The face's family, weight, slant and width under its own family name (FontMapFaceFamily), at the
    // reference size.
    const PangoFontDescription* Face(std::int32_t index) const {
        PangoFontDescription*& face = faces[static_cast<std::size_t>(index)];
        if (face == nullptr) {
            face = pango_fc_font_description_from_pattern(const_cast<FcPattern*>(fonts.Pattern(index)), FALSE);
            pango_font_description_set_family(face, FontMapFaceFamily(index).c_str());
            pango_font_description_set_size(face, static_cast<int>(kReferenceUnits));
        }
        return face;
    }

    // An unknown font becomes the default face, and a number that is not finite becomes the
    // smallest size, no tracking or no shift. A size of 0 or infinity gives 0.1 point; a tracking
    // of 50 gives 0.05 em.
    Resolved Resolve(const TextStyle& style) const {
        Resolved resolved;
        resolved.face = fonts.Face(style.font) ? style.font : fonts.DefaultFace();
        resolved.size =
            std::isfinite(style.size) && style.size > 0 ? std::clamp(style.size, kMinSize, kMaxSize) : kMinSize;
        resolved.tracking =
            std::isfinite(style.tracking) ? std::clamp(style.tracking, kMinTracking, kMaxTracking) / 1000.0 : 0;
        resolved.shift =
            std::isfinite(style.baselineShift) ? std::clamp(style.baselineShift, -kMaxShift, kMaxShift) : 0;
        return resolved;
    }

    // The empty line: no advance, the box of the style's font.
    void LayEmpty(const Resolved& style, Line& line) const {
        PangoFont* font = pango_context_load_font(context, Face(style.face));
        if (font == nullptr) return;
        PangoFontMetrics* metrics = pango_font_get_metrics(font, pango_context_get_language(context));
        const double scale = style.size / kReferenceUnits;
        // The shift moves the whole box: ascent 9 and descent 3 with a shift of 2 become 11 and 1.
        line.ascent = pango_font_metrics_get_ascent(metrics) * scale + style.shift;
        line.descent = pango_font_metrics_get_descent(metrics) * scale - style.shift;
        pango_font_metrics_unref(metrics);
        g_object_unref(font);
    }

    std::shared_ptr<const Line> Get(std::span<const TextSpan> spans) const {
        std::string key;
        const auto put = [&key](const auto& value) {
            key.append(reinterpret_cast<const char*>(&value), sizeof(value));
        };
        for (const TextSpan& span : spans) {
            put(span.utf8.size());
            put(span.style.font);
            put(span.style.size);
            put(span.style.tracking);
            put(span.style.baselineShift);
            key.append(span.utf8);
        }
        if (const auto found = lines.find(key); found != lines.end()) return found->second;
        auto line = std::make_shared<Line>();
        Lay(spans, *line);
        if (lines.size() >= kCachedLines || cachedBytes + key.size() > kCachedBytes) {
            lines.clear();
            cachedBytes = 0;
        }
        cachedBytes += key.size();
        lines.emplace(std::move(key), line);
        return line;
    }

    void Lay(std::span<const TextSpan> spans, Line& line) const {
        if (!Usable()) return;
        std::string text;
        std::vector<std::size_t> starts;  // byte offset of each non-empty span in text
        std::vector<Resolved> styles;
        // One count serves all spans, so marks that open a span add to those that end the one
        // before.
        MarkCount marks;
        for (const TextSpan& span : spans) {
            const std::size_t start = text.size();
            if (g_utf8_validate_len(span.utf8.data(), span.utf8.size(), nullptr)) {
                AppendBounded(text, span.utf8, marks);
            } else {
                // AppendBounded steps by lead bytes and needs valid text, so broken sequences
                // become replacement characters first.
                gchar* valid = g_utf8_make_valid(span.utf8.data(), static_cast<gssize>(span.utf8.size()));
                AppendBounded(text, valid, marks);
                g_free(valid);
            }
            // A span that adds no text gets no entry, which keeps `starts` strictly increasing
            // from 0, as styleAt's search needs.
            if (text.size() == start) continue;
            starts.push_back(start);
            styles.push_back(Resolve(span.style));
        }
        if (text.empty()) {
            LayEmpty(spans.empty() ? Resolve(TextStyle{fonts.DefaultFace()}) : Resolve(spans.front().style), line);
            return;
        }

        std::unique_ptr<PangoLayout, Unref> layout(pango_layout_new(context));
        pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
        pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
        PangoAttrList* attributes = pango_attr_list_new();
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const auto start = static_cast<guint>(starts[i]);
            const auto end = static_cast<guint>(i + 1 < starts.size() ? starts[i + 1] : text.size());
            const Resolved& style = styles[i];
            // The colour encodes the span's number, low 16 bits in red and the rest in green, so
            // neighbours differ. Ligatures are off under tracking, because letters joined in one
            // glyph cannot be spread apart.
            PangoAttribute* added[3] = {
                pango_attr_font_desc_new(Face(style.face)),
                // Draws nothing: it ends the runs where the spans end, so that each piece has one
                // size and shift even where neighbouring spans share a face.
                pango_attr_foreground_new(static_cast<guint16>(i & 0xFFFF), static_cast<guint16>(i >> 16), 0),
                style.tracking != 0 ? pango_attr_font_features_new("liga=0,clig=0,dlig=0,hlig=0") : nullptr};
            for (PangoAttribute* attribute : added) {
                if (attribute == nullptr) continue;
                attribute->start_index = start;
                attribute->end_index = end;
                pango_attr_list_insert(attributes, attribute);
            }
        }
        pango_layout_set_attributes(layout.get(), attributes);
        pango_attr_list_unref(attributes);

        // Where each character that starts a grapheme is, and the last one, which gets no tracking.
        int attrCount = 0;
        const PangoLogAttr* logAttrs = pango_layout_get_log_attrs_readonly(layout.get(), &attrCount);
        std::vector<char> graphemeStart(text.size(), 0);
        std::size_t lastGrapheme = 0;
        int character = 0;
        // Pango's attributes go by character, the spans and clusters by byte, so both are stepped
        // together: after a two-byte "é", character 1 is byte 2.
        for (const char* p = text.data(); p < text.data() + text.size(); p = g_utf8_next_char(p), ++character) {
            const auto byte = static_cast<std::size_t>(p - text.data());
            if (character < attrCount && logAttrs[character].is_cursor_position) {
                graphemeStart[byte] = 1;
                lastGrapheme = byte;
            }
        }
        // The last span starting at or before `byte`: with starts 0, 5, 9, byte 5 finds the 9 at
        // index 2, and one less is style 1.
        const auto styleAt = [&](int byte) -> const Resolved& {
            const auto after = std::upper_bound(starts.begin(), starts.end(), static_cast<std::size_t>(byte));
            return styles[static_cast<std::size_t>(after - starts.begin()) - 1];
        };

        PangoLayoutLine* layoutLine = pango_layout_get_line_readonly(layout.get(), 0);
        double x = 0;
        for (GSList* node = layoutLine ? layoutLine->runs : nullptr; node != nullptr; node = node->next) {
            // Copied because the tracking below changes glyph widths and the run must outlive the
            // layout; the line frees it.
            PangoGlyphItem* run = pango_glyph_item_copy(static_cast<PangoGlyphItem*>(node->data));
            const Resolved& style = styleAt(run->item->offset);
            line.pieces.push_back({run, x, style.shift, style.size / kReferenceUnits});
            PangoGlyphInfo* glyphs = run->glyphs->glyphs;

            // Tracking in reference units, given out in whole units without losing the remainders.
            double owed = 0;
            long long given = 0;
            PangoGlyphItemIter cluster;
            for (gboolean more = pango_glyph_item_iter_init_start(&cluster, run, text.c_str()); more;
                 more = pango_glyph_item_iter_next_cluster(&cluster)) {
                // A ligature cluster may hold several graphemes. The last one of the text is left
                // out, so n graphemes get n - 1 spaces.
                int graphemes = 0;
                for (int byte = cluster.start_index; byte < cluster.end_index; ++byte)
                    graphemes +=
                        graphemeStart[static_cast<std::size_t>(byte)] && static_cast<std::size_t>(byte) != lastGrapheme;
                if (graphemes == 0) continue;
                owed += graphemes * styleAt(cluster.start_index).tracking * kReferenceUnits;
                // The running total is rounded, not each step: at 0.05 em a grapheme is owed
                // 13107.2 units, so three single ones get 13107, 13107 and 13108.
                const int delta = static_cast<int>(std::llround(owed) - given);
                given += delta;
                // The space goes after the cluster in reading order: on its right left to right,
                // on its left right to left.
                if (cluster.start_glyph < cluster.end_glyph) {
                    glyphs[cluster.end_glyph - 1].geometry.width += delta;
                } else {
                    // Right to left, the iterator steps down and `end_glyph` is one below the
                    // cluster: from 5 to 3 it covers glyphs 5 and 4, and 4 is leftmost. Widening
                    // that glyph and offsetting it equally opens the space on its left.
                    PangoGlyphInfo& left = glyphs[cluster.end_glyph + 1];
                    left.geometry.width += delta;
                    left.geometry.x_offset += delta;
                }
            }

            long long width = 0;
            for (int i = 0; i < run->glyphs->num_glyphs; ++i) width += glyphs[i].geometry.width;
            PangoRectangle logical;
            pango_glyph_string_extents(run->glyphs, run->item->analysis.font, nullptr, &logical);
            const Piece& piece = line.pieces.back();
            const double ascent = -logical.y * piece.scale + piece.shift;
            const double descent = (logical.y + logical.height) * piece.scale - piece.shift;
            // The first piece sets the box instead of being compared with 0, since a shift can
            // make a value negative: ascent 9 shifted by -20 is -11.
            line.ascent = line.pieces.size() == 1 ? ascent : std::max(line.ascent, ascent);
            line.descent = line.pieces.size() == 1 ? descent : std::max(line.descent, descent);
            x += static_cast<double>(width) * piece.scale;
        }
        line.width = x;
    }
};

TextLayout::TextLayout(const FontCatalogue& fonts) : fonts_(fonts) {}

TextLayout::~TextLayout() = default;

// Impl asks the catalogue for its fonts, so building it at first use keeps construction of a
// TextLayout cheap.
TextLayout::Impl& TextLayout::Built() const {
    std::call_once(once_, [this] { impl_ = std::make_unique<Impl>(fonts_); });
    return *impl_;
}

LineMetrics TextLayout::Measure(std::span<const TextSpan> spans) const {
    const Impl& impl = Built();
    const std::unique_lock<std::mutex> hold = impl.Hold();
    const std::shared_ptr<const Line> line = impl.Get(spans);
    return {static_cast<float>(line->width), static_cast<float>(line->ascent), static_cast<float>(line->descent)};
}

void TextLayout::Draw(cairo_t* cr, std::span<const TextSpan> spans) const {
    if (cr == nullptr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
    const Impl& impl = Built();
    const std::unique_lock<std::mutex> hold = impl.Hold();
    const std::shared_ptr<const Line> line = impl.Get(spans);
    double x = 0, y = 0;
    if (cairo_has_current_point(cr)) cairo_get_current_point(cr, &x, &y);
    // On pixels, the glyphs' outlines are filled where the layout puts them: cairo's glyph cache
    // would round each glyph to a whole pixel. Vector surfaces keep the glyphs as text.
    const bool outlines = cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE;
    cairo_new_path(cr);
    for (const Piece& piece : line->pieces) {
        cairo_save(cr);
        cairo_translate(cr, x + piece.x, y - piece.shift);
        cairo_scale(cr, piece.scale * PANGO_SCALE, piece.scale * PANGO_SCALE);
        cairo_move_to(cr, 0, 0);
        if (outlines) {
            pango_cairo_glyph_string_path(cr, piece.run->item->analysis.font, piece.run->glyphs);
        } else {
            pango_cairo_show_glyph_string(cr, piece.run->item->analysis.font, piece.run->glyphs);
        }
        cairo_restore(cr);
    }
    if (outlines) {
        // Outlines of a glyph's parts may overlap: they fill by the nonzero rule, as glyphs do.
        const cairo_fill_rule_t rule = cairo_get_fill_rule(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
        cairo_set_fill_rule(cr, rule);
    }
    cairo_move_to(cr, x + line->width, y);
}

}  // namespace emu
