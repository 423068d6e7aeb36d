// The reader's texts: a text element and its spans become one point text per line.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "document/TextCodec.h"
#include "io/SvgReader.h"
#include "io/svg/Colours.h"
#include "io/svg/Elements.h"
#include "io/svg/JsonText.h"
#include "io/svg/Reader.h"
#include "io/svg/Tokens.h"
#include "io/svg/XmlText.h"

namespace emu::svg {
namespace {

constexpr std::size_t kMatrixValues = 6;     // a b c d tx ty
constexpr std::size_t kParagraphValues = 3;  // start indent, first line indent, leading
constexpr double kMatrixSlack = 1e-4;        // share of a value data-matrix may differ by and still stand
constexpr double kTrackingSlack = 1e-4;      // the same for the spacing data-tracking gives
constexpr double kScaleSlack = 1e-9;         // a text scale this near 1 is 1
constexpr double kTrackingUnits = 1000;      // tracking is in thousandths of an em
constexpr char32_t kLastCodePoint = 0x10FFFF;
// The range is half open: kSurrogatesEnd is the first code point after the surrogates, so RunOf
// tests it with less than.
constexpr char32_t kSurrogates = 0xD800, kSurrogatesEnd = 0xE000;

[[noreturn]] void TooManyTexts(const pugi::xml_node& at) {
    Fail("more than " + std::to_string(kSvgMaxTexts) + " texts", at);
}

}  // namespace

// Collect first gathers raw chunks into lines, Spaces then settles each line's white space, and
// only the lines still worth showing become art. That order matters because a line's length is not
// known until its spaces are collapsed. Depending on the result the element yields nothing, one
// text, or one group holding a text per line, so at most one new object lands directly in the
// group.
void Reader::ReadText(const pugi::xml_node& node, const Context& context, Art* group, int depth) {
    const Style& style = *context.style;
    std::vector<TextLine> lines(1);
    lines[0].x = FirstLength(node, "x", context.viewport.width, style.fontSize).value_or(0);
    lines[0].y = FirstLength(node, "y", context.viewport.height, style.fontSize).value_or(0);
    lines[0].anchor = style.anchor;
    // The element's own dy moves the first line's origin. It is then zeroed, because from here on
    // dy collects only the shifts of spans, which become a rise of their characters and not a move
    // of the line.
    double dy = FirstLength(node, "dy", context.viewport.height, style.fontSize).value_or(0);
    lines[0].x += FirstLength(node, "dx", context.viewport.width, style.fontSize).value_or(0);
    lines[0].y += dy;
    dy = 0;
    Collect(node, style, context, lines, dy, depth + 1);

    // Pointers into lines are taken only now that Collect has finished, since a later push_back
    // could move the elements. A lone line is kept even when blank, so an empty text survives;
    // among several lines the blank ones are dropped.
    std::vector<TextLine*> shown;
    for (TextLine& line : lines) {
        Spaces(line);
        if (line.length > 0 || lines.size() == 1) shown.push_back(&line);
    }
    if (shown.empty()) return;
    Art* holder = group;
    if (shown.size() > 1) {
        // The lines of one text element stay together, in a group that carries its name.
        holder = NewArt(host::ArtKind::Group, group, node);
        ReadArtAttributes(node, holder, false);
    }
    // The document paints texts with flat fills only: a text stroked, or filled with a paint
    // server, is drawn as its file has it.
    bool apart = false;
    // Only the lines shown are asked, so a stroke on a span whose line was dropped does not count.
    // The mark then goes on the one text, or on the group when there are several, never on the
    // texts inside that group.
    for (const TextLine* line : shown)
        for (const Chunk& chunk : line->chunks)
            apart = apart || chunk.style.stroke.kind != Paint::None || chunk.style.fill.kind == Paint::Url;
    for (TextLine* line : shown) {
        Art* text = MakeText(node, *line, context, shown.size() == 1, holder);
        if (shown.size() == 1) ReadArtAttributes(node, text, false);
        if (apart && shown.size() == 1) KeptOf(text).paintedApart = true;
        document_->TextChanged(*text);
    }
    if (apart && shown.size() > 1) KeptOf(holder).paintedApart = true;
}

// Walks the element's children in file order and appends to the last line; the recursion shares
// lines and dy, so what a nested span shifts stays in force for the text that follows it. Style is
// passed down by reference and each chunk copies it, which lets a chunk outlive the call that
// computed it.
void Reader::Collect(const pugi::xml_node& element, const Style& style, const Context& context,
                     std::vector<TextLine>& lines, double& dy, int depth) {
    CheckDepth(depth, element);
    // Exact characters saved beside the ones shown, for an element with a single text child.
    std::optional<std::u32string> exact;
    // The saved characters count only while their display form still equals the text in the file.
    // If the text was edited since, or the element has more than one text child, the visible
    // characters are read instead.
    if (HasAttribute(element, "data-text-json")) {
        std::size_t texts = 0;
        pugi::xml_node only;
        for (pugi::xml_node child : element.children())
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) ++texts, only = child;
        const std::string_view shown = only ? only.value() : "";
        if (texts <= 1)
            if (auto chars = ReadJsonString(Attribute(element, "data-text-json")))
                if (DisplayText(*chars) == shown) exact = std::move(chars);
    }
    bool any = false;
    for (pugi::xml_node child : element.children()) {
        TextLine& line = lines.back();
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            any = true;
            Chunk chunk;
            chunk.chars = exact ? *exact : DecodeUtf8(child.value());
            chunk.exact = exact.has_value();
            chunk.style = style;
            chunk.owner = element;
            // SVG's dy grows downwards and a rise upwards, hence the sign: a dy of -3 gives a rise
            // of 3.
            chunk.rise = -dy;
            Append(line, std::move(chunk), element);
            continue;
        }
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = LocalName(child);
        if (name != "tspan" && name != "a") continue;  // textPath, tref and the like are not read
        const Style inner = ComputeStyle(child, style, context.viewport, sheet_);
        if (inner.displayNone) continue;
        const std::optional<double> x = FirstLength(child, "x", context.viewport.width, inner.fontSize);
        const std::optional<double> y = FirstLength(child, "y", context.viewport.height, inner.fontSize);
        // Either coordinate is enough to start a line, and the one not given comes from the line
        // before. With y="40" alone after a line at x 10, y 20, the new line starts at 10, 40. A
        // line that has no chunks yet is moved in place, so a text whose first span is positioned
        // gets no blank line in front.
        if (x || y) {
            // A positioned span starts a new line of its own.
            if (line.length > 0 || !line.chunks.empty()) {
                TextLine next;
                next.x = line.x;
                next.y = line.y;
                next.anchor = inner.anchor;
                lines.push_back(std::move(next));
                if (lines.size() > kSvgMaxTexts) TooManyTexts(child);
            }
            // The push_back above may have moved the vector's storage, so the reference taken at
            // the top of the loop must not be used past this point; the last line is fetched
            // afresh.
            TextLine& target = lines.back();
            if (x) target.x = *x;
            if (y) target.y = *y;
            target.anchor = inner.anchor;
            dy = 0;
        }
        // dx moves what follows; it is kept only where it moves the whole line.
        const double dx = FirstLength(child, "dx", context.viewport.width, inner.fontSize).value_or(0);
        if (lines.back().length == 0) lines.back().x += dx;
        dy += FirstLength(child, "dy", context.viewport.height, inner.fontSize).value_or(0);
        Collect(child, inner, context, lines, dy, depth + 1);
    }
    // An empty element still gives its features to an empty text.
    if (!any && lines.back().chunks.empty()) {
        // The chunk has no characters, but it carries the style and owner from which MakeText
        // builds the run of a text without characters.
        Chunk chunk;
        chunk.style = style;
        chunk.owner = element;
        chunk.rise = -dy;
        lines.back().chunks.push_back(std::move(chunk));
    }
}

void Reader::Append(TextLine& line, Chunk chunk, const pugi::xml_node& at) {
    // Characters are counted per line and before white space collapses, so the limit bounds what
    // is held in memory and not just what is shown.
    line.length += chunk.chars.size();
    if (line.length > kSvgMaxTextChars)
        Fail("a text of more than " + std::to_string(kSvgMaxTextChars) + " characters", at);
    // A placeholder left by an empty element gives way to characters.
    if (line.chunks.size() == 1 && line.chunks[0].chars.empty() && !line.chunks[0].exact) line.chunks.clear();
    line.chunks.push_back(std::move(chunk));
}

// SVG white space: without xml:space="preserve" line breaks go, tabs become spaces, runs of
// spaces become one and the line loses its leading and trailing spaces; with it, tabs and
// line breaks become spaces.
void Reader::Spaces(TextLine& line) {
    // Starting as if after a space is what drops the leading ones. The flag runs on across chunks,
    // so "a " followed by " b" in another span becomes "a " and "b", with a single space between
    // them.
    bool afterSpace = true;
    for (Chunk& chunk : line.chunks) {
        if (chunk.exact) {
            // Exact characters are never changed, but their last one still decides whether the
            // next chunk may begin with a space. An empty exact chunk leaves the flag as it was.
            if (!chunk.chars.empty()) afterSpace = chunk.chars.back() == U' ';
            continue;
        }
        std::u32string out;
        out.reserve(chunk.chars.size());
        for (char32_t c : chunk.chars) {
            if (chunk.style.preserveSpace) {
                out += (c == U'\n' || c == U'\t' || c == U'\r') ? U' ' : c;
                continue;
            }
            if (c == U'\n' || c == U'\r') continue;
            if (c == U'\t') c = U' ';
            if (c == U' ' && afterSpace) continue;
            afterSpace = c == U' ';
            out += c;
        }
        if (chunk.style.preserveSpace && !out.empty()) afterSpace = out.back() == U' ';
        chunk.chars = std::move(out);
    }
    // Trailing spaces may span several chunks: after "a " and a chunk emptied by trimming, the
    // loop goes back and trims the first to "a". It stops at the first chunk that keeps characters
    // or whose spaces must stay.
    for (auto chunk = line.chunks.rbegin(); chunk != line.chunks.rend(); ++chunk) {
        if (chunk->exact || chunk->style.preserveSpace) break;
        while (!chunk->chars.empty() && chunk->chars.back() == U' ') chunk->chars.pop_back();
        if (!chunk->chars.empty()) break;
    }
    // Collapsing has shortened the chunks, and both ReadText and MakeText decide by this length
    // whether the line is empty.
    line.length = 0;
    for (const Chunk& chunk : line.chunks) line.length += chunk.chars.size();
}

// Makes one text from one line. The parameter single says that the line is the element's only one,
// which is the condition for trusting data-matrix, as that attribute describes one text and not
// several.
Art* Reader::MakeText(const pugi::xml_node& node, const TextLine& line, const Context& context, bool single,
                      Art* group) {
    if (++textCount_ > kSvgMaxTexts) TooManyTexts(node);
    Art* art = NewArt(host::ArtKind::Text, group, node);
    TextFrame& frame = *art->text;

    // Text space to document: y flips on both sides.
    const Affine t = Multiply(context.ctm, {1, 0, 0, 1, line.x, line.y});
    // Flipping y on both sides negates b and c, leaves a and d, and measures the origin from the
    // page's bottom. With a scale of 2, a line at 10, 20 and a page height of 100 this gives 2 0 0
    // 2 20 60.
    double m[kMatrixValues] = {t.a, -t.b, -t.c, t.d, t.e, height_ - t.f};
    double scale = 1;
    bool exactMatrix = false;
    // The saved matrix stands only while each value agrees with the one computed from the file, so
    // a text moved or transformed since follows its new place. For a computed 500 the slack is
    // 0.05; values below 1 get 0.0001. When it stands, scale stays 1 and the font sizes are used
    // as written.
    if (single && HasAttribute(node, "data-matrix")) {
        std::vector<double> v;
        if (ParseNumberList(Attribute(node, "data-matrix"), &v, kMatrixValues) && v.size() == kMatrixValues) {
            bool near = true;
            for (std::size_t k = 0; k < kMatrixValues; ++k)
                near = near && std::fabs(v[k] - m[k]) <= kMatrixSlack * std::max(1.0, std::fabs(m[k]));
            if (near) {
                std::copy(v.begin(), v.end(), m);
                exactMatrix = true;
            }
        }
    }
    if (!exactMatrix) {
        // Sizes carry the scale of the text, the matrix only its turn and slant.
        scale = Scale(t);
        // Dividing the matrix and multiplying the sizes must go together, or the text would change
        // size: if Scale gives 2, the matrix 2 0 0 2 becomes 1 0 0 1 and a 12 unit font 24. A
        // scale of zero or one that is not finite cannot be divided out, so the matrix then stays
        // whole and sizes are not scaled.
        if (scale > 0 && std::isfinite(scale) && std::fabs(scale - 1) > kScaleSlack)
            for (int k = 0; k < 4; ++k) m[k] /= scale;
        else
            scale = 1;
    }
    float f[kMatrixValues];
    for (std::size_t k = 0; k < kMatrixValues; ++k) {
        f[k] = static_cast<float>(m[k]);
        if (!std::isfinite(f[k])) Fail("text position out of range", node);
    }
    frame.matrix = {f[0], f[1], f[2], f[3], f[4], f[5]};
    frame.paragraph.justification = line.anchor;
    if (HasAttribute(node, "data-paragraph")) {
        constexpr std::string_view kAuto = "auto", kFixed = "fixed";
        const std::string_view data = Attribute(node, "data-paragraph");
        std::vector<double> v;
        const std::size_t automatic = data.find(kAuto);
        const std::size_t fixed = data.find(kFixed);
        // npos is the largest value, so the minimum picks whichever word is present, or the
        // earlier of the two.
        const std::size_t word = std::min(automatic, fixed);
        if (word != std::string_view::npos) {
            // The word is cut out so that the rest parses as plain numbers: "0 12 auto 14" gives a
            // start indent of 0, a first line indent of 12 and a leading of 14 with autoLeading
            // set. Any other count of numbers leaves the paragraph's defaults.
            const std::string numbers = std::string(data.substr(0, word)) + " " +
                                        std::string(data.substr(word + (word == automatic ? kAuto : kFixed).size()));
            if (ParseNumberList(numbers, &v, kParagraphValues) && v.size() == kParagraphValues) {
                frame.paragraph.startIndent = static_cast<float>(v[0]);
                frame.paragraph.firstLineIndent = static_cast<float>(v[1]);
                frame.paragraph.autoLeading = word == automatic;
                frame.paragraph.leading = static_cast<float>(v[2]);
            }
        }
    }

    frame.runs.clear();
    // Empty chunks add no run to a line with characters. In a line without any, the first chunk
    // alone gives its features and the loop stops.
    for (const Chunk& chunk : line.chunks) {
        if (chunk.chars.empty() && line.length > 0) continue;
        TextRun run = RunOf(chunk, scale);
        if (!frame.runs.empty() && SameFeatures(frame.runs.back(), run)) {
            frame.runs.back().chars += run.chars;
        } else {
            frame.runs.push_back(std::move(run));
        }
        if (line.length == 0) break;
    }
    if (frame.runs.empty()) {
        Chunk empty;
        empty.style = *context.style;
        empty.owner = node;
        frame.runs.push_back(RunOf(empty, scale));
    }
    if (!MarksWithinLimit(frame))
        Fail("a character with more than " + std::to_string(kMaxCombiningMarks) + " combining marks", node);
    return art;
}

// Compares what RunOf has worked out, not the style sources, so spans written differently but
// resolved alike are joined into one run. A feature added to TextRun has to be compared here too,
// or runs that differ in it would be merged.
bool Reader::SameFeatures(const TextRun& a, const TextRun& b) {
    return a.style.font == b.style.font && a.style.size == b.style.size && a.style.tracking == b.style.tracking &&
           a.style.baselineShift == b.style.baselineShift && a.fillPaint == b.fillPaint &&
           std::memcmp(&a.fill, &b.fill, sizeof a.fill) == 0 && a.fillOpacity == b.fillOpacity;
}

TextRun Reader::RunOf(const Chunk& chunk, double scale) {
    const Style& s = chunk.style;
    const pugi::xml_node& owner = chunk.owner;
    TextRun run;
    run.chars = chunk.chars;
    for (char32_t& c : run.chars)
        if (c > kLastCodePoint || (c >= kSurrogates && c < kSurrogatesEnd)) c = U'\uFFFD';
    run.style.font = fonts_.Count() == 0 ? 0
                                         : matcher_.Find(Attribute(owner, "data-font"), s.fontFamily, s.fontWeight,
                                                         s.fontSlant, s.fontStretch);
    constexpr float kMax = std::numeric_limits<float>::max();
    run.style.size = std::min(static_cast<float>(s.fontSize * scale), kMax);
    // Letter spacing becomes a share of the font size: 1.2 at size 12 is a tracking of 100. It
    // therefore needs no scale, unlike the size and the baseline shift. A font size of 0 would
    // divide by zero and gets 0.
    double tracking = s.fontSize > 0 ? s.letterSpacing / s.fontSize * kTrackingUnits : 0;
    double exact = 0;
    // The saved tracking is used only if it leads back to the spacing in the style, as 100 at size
    // 12 leads back to 1.2; otherwise the style was changed and wins.
    if (ParseNumber(Attribute(owner, "data-tracking"), &exact) &&
        std::fabs(exact * s.fontSize / kTrackingUnits - s.letterSpacing) <=
            kTrackingSlack * std::max(1.0, std::fabs(s.letterSpacing)))
        tracking = exact;
    run.style.tracking = std::clamp(static_cast<float>(tracking), -kMax, kMax);
    run.style.baselineShift = std::clamp(static_cast<float>((s.baselineShift + chunk.rise) * scale), -kMax, kMax);
    // Without a gradient to fill in, a paint server comes down to one flat paint: the first stop's
    // colour if it is a gradient that can be found, else the fallback.
    const Paint fill = Followed(s.fill, {Affine{}, &s, {}}, nullptr);
    run.fillPaint = fill.kind != Paint::None;
    run.fill = ColourOf(fill, Attribute(owner, "data-fill"));
    run.fillOpacity = static_cast<float>(s.fillOpacity);
    if (!run.fillPaint && !ParseExactColour(Attribute(owner, "data-fill"))) run.fill.gray = 1;  // a new text's black
    return run;
}

}  // namespace emu::svg
