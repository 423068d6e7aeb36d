// Laying out a single line of styled text: the one path behind both measuring and drawing, so a
// text's reported bounds and its ink always agree. Layouts over the same fonts share one font map
// (FontMaps.h), reached on the first text.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>

#include "text/FontCatalogue.h"

namespace emu {

// A character carries at most this many combining marks, the bound Unicode's stream-safe text
// puts on a run of non-starters. Shaping places each mark of a run against all those before it,
// so a run costs the square of its length: the document refuses a longer run, and the layout
// leaves out the marks past this many on a character in whatever text reaches it.
inline constexpr std::size_t kMaxCombiningMarks = 30;

// Counts the combining marks (general categories Mn, Mc and Me) of the current character as a
// text goes by one character at a time. Format and unassigned characters (joiners, direction
// marks, soft hyphens) between the marks are passed over by shaping as well: they neither count
// nor end the run. Any other character starts a new one.
class MarkCount {
public:
    // Takes the next character: true when it is a mark past the kMaxCombiningMarks-th of its run.
    bool Excess(char32_t c);

private:
    std::size_t marks_ = 0;
};

struct TextStyle {
    std::int32_t font = 0;    // index in the catalogue; out of range means its default face
    float size = 12;          // points; below 0.1 or not finite means 0.1, above 4096 means 4096
    float tracking = 0;       // thousandths of an em after each character, within [-1000, 10000]
    float baselineShift = 0;  // points, upwards, within [-32768, 32768]
    // Tracking and shift out of their ranges are clamped; when not finite they are 0.
};

struct TextSpan {
    std::string_view utf8;  // invalid sequences are laid out as U+FFFD
    TextStyle style;
};

// Points. `width` is the advance from the line's origin to its end; `ascent` (up) and `descent`
// (down) bound the line box from the baseline: the fonts' ascents and descents, moved by the
// baseline shifts.
struct LineMetrics {
    float width = 0;
    float ascent = 0;
    float descent = 0;
};

// Tracking adds space after every character but the last one of the line, so it widens the line
// without leaving a gap at its end: a tracked word still centres or right-aligns on its letters.
// Tracking turns optional ligatures off in its span, so that each character gets its space.
// The spans form one line: paragraph and line separators show as glyphs, they do not break it.
// Marks past kMaxCombiningMarks on a character (MarkCount, across spans) are neither measured nor
// drawn.
// The empty text (no span, or only empty spans) is 0 wide and has the ascent and descent of its
// first span's font, size and baseline shift, or of the default face at 12 points without a span.
// Hinting and metric rounding are off: widths and heights are proportional to the point size.
// Thread-safe: every use of a layout holds its font map's lock, so layouts, one or several, may
// be used, made and destroyed on several threads at once, their uses taking turns.
// Making a layout asks nothing of its catalogue: the fonts are listed and the font map is reached
// on the first Measure or Draw. Destroying a layout leaves the font map to the process.
class TextLayout {
public:
    // `fonts` must outlive the layout.
    explicit TextLayout(const FontCatalogue& fonts);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // With no font at all in the catalogue, every text measures 0 by 0 and draws nothing.
    LineMetrics Measure(std::span<const TextSpan> spans) const;

    // Draws the line with the left end of its baseline at cairo's current point (the user-space
    // origin when there is none), in cairo's user space (points, y down), with cairo's source,
    // laid out exactly as Measure measures it. The current point moves to the end of the line;
    // any other current path is dropped. On an image surface the glyphs' outlines are filled
    // (nonzero rule) at their exact, fractional places; other surfaces (PDF) get them as text.
    void Draw(cairo_t* cr, std::span<const TextSpan> spans) const;

    const FontCatalogue& Fonts() const { return fonts_; }

    // Whether the layout has reached its font map: false until the first Measure or Draw.
    bool IsBuilt() const { return impl_ != nullptr; }

private:
    struct Impl;
    // The font map and the lines laid out, built on the first call.
    Impl& Built() const;

    const FontCatalogue& fonts_;
    mutable std::once_flag once_;
    mutable std::unique_ptr<Impl> impl_;
};

}  // namespace emu
