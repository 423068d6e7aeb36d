// The Text Frame, Text Range and Font List suites over the document in front and the installed
// fonts.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "document/SuiteFamilies.h"
#include "document/TextCodec.h"
#include "host/Utf8.h"

namespace emu {

namespace {

using host::ErrCode;
using host::kBadParameterErr;
using host::kNoErr;
using host::kOutOfRangeErr;

// A text holds at most this many characters.
constexpr std::size_t kMaxTextLength = INT32_MAX / 2;

// Runs are edited as code points; an empty text keeps one empty run that carries the features
// of the next insertion.

std::int32_t Length(const TextFrame& frame) {
    // Counts code points, the unit of every position in a range. Insert's limit keeps an insertion
    // from taking the sum past 32 bits.
    std::size_t length = 0;
    for (const TextRun& run : frame.runs) length += run.chars.size();
    return static_cast<std::int32_t>(length);
}

std::u32string Flatten(const TextFrame& frame) {
    std::u32string chars;
    for (const TextRun& run : frame.runs) chars += run.chars;
    return chars;
}

// Views of the characters in [from, to), run by run.
std::vector<std::u32string_view> Pieces(const TextFrame& frame, std::int32_t from, std::int32_t to) {
    // The views point into the runs, so they must be used up before any run changes. With runs
    // "abc" and "de", [2, 4) gives "c" and "d".
    std::vector<std::u32string_view> pieces;
    std::int32_t start = 0;
    for (const TextRun& run : frame.runs) {
        const auto end = start + static_cast<std::int32_t>(run.chars.size());
        if (from < end && start < to) {
            const std::int32_t first = std::max(from, start), last = std::min(to, end);
            pieces.push_back(std::u32string_view(run.chars).substr(static_cast<std::size_t>(first - start),
                                                                   static_cast<std::size_t>(last - first)));
        }
        start = end;
    }
    return pieces;
}

// The run holding the character before `position` (the one at it when `atOrAfter` or at the
// start).
std::size_t RunAt(const TextFrame& frame, std::int32_t position, bool atOrAfter = false) {
    // With runs "abc" and "de", position 3 answers run 0, or run 1 when `atOrAfter`.
    std::int32_t start = 0;
    for (std::size_t i = 0; i < frame.runs.size(); ++i) {
        const auto end = start + static_cast<std::int32_t>(frame.runs[i].chars.size());
        if (atOrAfter ? position < end : position <= end) return i;
        start = end;
    }
    // Reached for the text's end when `atOrAfter`. It counts on the frame having at least one run.
    return frame.runs.size() - 1;
}

// Splits runs so that one starts at `position`; returns its index (runs.size() at the end).
std::size_t Split(TextFrame& frame, std::int32_t position) {
    // Splitting "abcde" at 2 leaves "ab" and "cde" and answers 1. Character positions stay the
    // same, but the indices of later runs move up by one, and references to runs may no longer
    // hold.
    std::int32_t start = 0;
    for (std::size_t i = 0; i < frame.runs.size(); ++i) {
        const auto length = static_cast<std::int32_t>(frame.runs[i].chars.size());
        // Tested before the length, so a position already on a boundary adds no empty run.
        if (position == start) return i;
        if (position < start + length) {
            // The tail is a copy of the whole run, so both halves keep the same features.
            TextRun tail = frame.runs[i];
            tail.chars.erase(0, static_cast<std::size_t>(position - start));
            frame.runs[i].chars.resize(static_cast<std::size_t>(position - start));
            frame.runs.insert(frame.runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
            return i + 1;
        }
        start += length;
    }
    return frame.runs.size();
}

bool SameFeatures(const TextRun& a, const TextRun& b) {
    // The fill is compared byte for byte, so a difference in any byte of it keeps two runs apart.
    return a.style.font == b.style.font && a.style.size == b.style.size && a.style.tracking == b.style.tracking &&
           a.style.baselineShift == b.style.baselineShift && a.fillPaint == b.fillPaint &&
           std::memcmp(&a.fill, &b.fill, sizeof a.fill) == 0;
}

// Joins empty runs and runs of the same features to the run before, in one pass.
void Merge(TextFrame& frame) {
    std::vector<TextRun>& runs = frame.runs;
    // The last run kept so far. Later runs are compared with it and not with their direct
    // neighbour: in "ab", "", "cd", where the first and last share features, the empty run
    // vanishes and "abcd" is left as one run.
    std::size_t kept = 0;
    for (std::size_t i = 1; i < runs.size(); ++i) {
        if (runs[i].chars.empty() || SameFeatures(runs[kept], runs[i])) {
            runs[kept].chars += runs[i].chars;
        } else if (++kept != i) {
            // Skipped while nothing has been dropped, when the run would be moved onto itself.
            runs[kept] = std::move(runs[i]);
        }
    }
    // The minimum covers a frame without runs, where kept + 1 would add one.
    runs.resize(std::min(runs.size(), kept + 1));
    // The loop never drops run 0, so an empty one goes here, unless it is the only run and has to
    // carry the features.
    if (runs.size() > 1 && runs.front().chars.empty()) runs.erase(runs.begin());
}

// Fields whose bit is not set are left alone. The fill bit covers two fields: whether there is a
// fill, and its colour.
void Apply(TextRun& run, const host::CharFeatures& features) {
    if (features.set & host::kCharFont) run.style.font = features.font;
    if (features.set & host::kCharSize) run.style.size = features.size;
    if (features.set & host::kCharTracking) run.style.tracking = features.tracking;
    if (features.set & host::kCharBaselineShift) run.style.baselineShift = features.baselineShift;
    if (features.set & host::kCharFill) {
        run.fillPaint = features.fillPaint;
        run.fill = features.fill;
    }
}

// The fault of the features' set fields, kNoErr when they are all sound.
ErrCode CheckFeatures(const host::CharFeatures& features, const FontCatalogue& fonts) {
    // Fields that are not set are not looked at and may hold anything. The negated test refuses
    // NaN as well as zero and negative sizes.
    if ((features.set & host::kCharSize) && !(features.size > 0 && std::isfinite(features.size)))
        return kBadParameterErr;
    // Comes after the size, so a size of 0 along with a font of -1 answers kBadParameterErr.
    if ((features.set & host::kCharFont) && (features.font < 0 || features.font >= fonts.Count()))
        return kOutOfRangeErr;
    if (((features.set & host::kCharTracking) && !std::isfinite(features.tracking)) ||
        ((features.set & host::kCharBaselineShift) && !std::isfinite(features.baselineShift)) ||
        ((features.set & host::kCharFill) && !IsColourKind(features.fill.kind)))
        return kBadParameterErr;
    return kNoErr;
}

bool IsJustification(host::Justification justification) {
    // A range test, which relies on the valid values lying without gaps between these two.
    return justification >= host::kJustifyLeft && justification <= host::kJustifyCentre;
}

// ---------------------------------------------------------------------------------------------

class TextFrameSuiteImpl final : public host::TextFrameSuite, SuiteAccess {
public:
    TextFrameSuiteImpl(const SuiteAccess& access, const FontCatalogue& fonts) : SuiteAccess(access), fonts_(fonts) {}

    ErrCode NewPointText(host::PaintOrder order, host::ArtHandle prep, host::TextOrientation orientation,
                         const host::RealPoint& anchor, host::ArtHandle* text) override {
        if (!IsPaintOrder(order) || orientation != host::kHorizontalText || !IsFinite(anchor)) return kBadParameterErr;
        Document* doc;
        Art* reference;
        if (ErrCode e = Find(prep, &reference, &doc)) return e;
        // Checked before the art is made, so that a failed call leaves nothing new in the
        // document.
        if (text == nullptr) return kBadParameterErr;
        Art* created = doc->NewArt(host::ArtKind::Text, order, reference);
        if (created == nullptr) return kBadParameterErr;  // inside art that is no group, or beside a layer's group
        // The anchor has no field of its own: it is the matrix's translation, which GetTextAnchor
        // reads back.
        created->text->matrix.tx = anchor.x;
        created->text->matrix.ty = anchor.y;
        // Puts face 0 in place of a negative answer. The font goes to the new text's first run,
        // from which the first insertion takes its features.
        created->text->runs.front().style.font = std::max(fonts_.DefaultFace(), 0);
        // Comes last, once the matrix and the font are both in place.
        doc->TextChanged(*created);
        *text = Document::Handle(created);
        return kNoErr;
    }
    ErrCode GetTextAnchor(host::ArtHandle handle, host::RealPoint* anchor) override {
        Art* text;
        // Answer calls this only after a successful lookup, so `text` is set by then.
        return Answer(FindKind(handle, host::ArtKind::Text, &text), anchor, [&] {
            return host::RealPoint{text->text->matrix.tx, text->text->matrix.ty};
        });
    }
    ErrCode GetTextMatrix(host::ArtHandle handle, host::RealMatrix* matrix) override {
        Art* text;
        return Answer(FindKind(handle, host::ArtKind::Text, &text), matrix, [&] { return text->text->matrix; });
    }

private:
    const FontCatalogue& fonts_;
};

// ---------------------------------------------------------------------------------------------

class TextRangeSuiteImpl final : public host::TextRangeSuite, SuiteAccess {
public:
    TextRangeSuiteImpl(const SuiteAccess& access, const FontCatalogue& fonts) : SuiteAccess(access), fonts_(fonts) {}

    ErrCode GetTextRange(host::ArtHandle handle, host::TextRange* range) override {
        Art* text;
        return Answer(FindKind(handle, host::ArtKind::Text, &text), range, [&] {
            // The range is a snapshot: later edits do not adjust it, and Open checks it against
            // the current length each time it is used.
            return host::TextRange{handle, 0, Length(*text->text)};
        });
    }
    ErrCode GetContents(const host::TextRange& range, char* contents, std::size_t size) override {
        Art* text;
        if (ErrCode e = Open(range, &text)) return e;
        // Cut as code points and encoded afterwards, because positions do not count bytes: U+00E9
        // is one position but two bytes. Open has ensured that the start is within the text, as
        // substr requires.
        return host::CopyTextOut(EncodeUtf8(Flatten(*text->text)
                                                .substr(static_cast<std::size_t>(range.start),
                                                        static_cast<std::size_t>(range.end - range.start))),
                                 contents, size);
    }
    ErrCode RemoveText(const host::TextRange& range) override {
        Document* doc;
        Art* text;
        if (ErrCode e = Open(range, &text, &doc)) return e;
        TextFrame& frame = *text->text;
        // What the removal leaves must still be a text a document may hold.
        std::vector<std::u32string_view> left = Pieces(frame, 0, range.start);
        // The two sides become neighbours, so they are checked together as one text. This happens
        // before the first split, so a refusal leaves the frame as it was.
        std::ranges::copy(Pieces(frame, range.end, Length(frame)), std::back_inserter(left));
        if (!MarksWithinLimit(left)) return kOutOfRangeErr;
        // The end is split first; done second, it could add a run after `first` had been counted.
        // For [2, 4) of "abcdef" the runs become "ab", "cd" and "ef", with `first` 1 and `last` 2.
        Split(frame, range.end);
        const std::size_t first = Split(frame, range.start);
        std::int32_t position = range.start;
        // `last` ends one past the final run to remove. For an empty range it stays at `first`,
        // and nothing is erased.
        std::size_t last = first;
        while (last < frame.runs.size() && position < range.end)
            position += static_cast<std::int32_t>(frame.runs[last++].chars.size());
        // Keep one run for the features when everything goes.
        if (first == 0 && last == frame.runs.size() && last > 0) {
            // The first run is emptied and not erased, so text typed next takes the features of
            // the removed text's beginning.
            frame.runs.front().chars.clear();
            frame.runs.erase(frame.runs.begin() + 1, frame.runs.end());
        } else {
            frame.runs.erase(frame.runs.begin() + static_cast<std::ptrdiff_t>(first),
                             frame.runs.begin() + static_cast<std::ptrdiff_t>(last));
        }
        // Undoes splits that turned out needless, and joins the two sides where their features
        // agree.
        Merge(frame);
        doc->TextChanged(*text);
        return kNoErr;
    }
    ErrCode InsertAfter(const host::TextRange& range, const char* utf8) override {
        return Insert(range, range.end, utf8);
    }
    ErrCode InsertBefore(const host::TextRange& range, const char* utf8) override {
        // The new text still takes the features of the character before the range, not of the
        // range's own first character, except at the start of the text.
        return Insert(range, range.start, utf8);
    }
    ErrCode SetCharFeatures(const host::TextRange& range, const host::CharFeatures& features) override {
        if (ErrCode e = CheckFeatures(features, fonts_)) return e;
        Document* doc;
        Art* text;
        if (ErrCode e = Open(range, &text, &doc)) return e;
        TextFrame& frame = *text->text;
        // An empty text has no characters to split off, so the features go to its one empty run.
        if (Length(frame) == 0) {
            Apply(frame.runs.front(), features);  // the features of what is inserted next
        } else if (range.start < range.end) {
            // Split as in RemoveText, end first, so that the features reach exactly the characters
            // of the range. An empty range in a text with characters changes no run.
            Split(frame, range.end);
            std::size_t run = Split(frame, range.start);
            for (std::int32_t position = range.start; run < frame.runs.size() && position < range.end; ++run) {
                Apply(frame.runs[run], features);
                // Moves on by the run's length, so the loop stops at the boundary made by the
                // first split.
                position += static_cast<std::int32_t>(frame.runs[run].chars.size());
            }
            // Runs given the features of their neighbours are joined again, so repeated calls do
            // not break the text into ever more runs.
            Merge(frame);
        }
        doc->TextChanged(*text);
        return kNoErr;
    }
    ErrCode GetCharFeatures(const host::TextRange& range, host::CharFeatures* features) override {
        Art* text;
        return Answer(Open(range, &text), features, [&] {
            // A range with mixed features answers those of its first character. An empty range at
            // the text's end answers the last run's.
            const TextRun& run = text->text->runs[RunAt(*text->text, range.start, true)];
            host::CharFeatures read;
            // Every bit is set, so the answer can be handed to SetCharFeatures to apply all of it.
            read.set =
                host::kCharFont | host::kCharSize | host::kCharTracking | host::kCharBaselineShift | host::kCharFill;
            read.font = run.style.font;
            read.size = run.style.size;
            read.tracking = run.style.tracking;
            read.baselineShift = run.style.baselineShift;
            read.fillPaint = run.fillPaint;
            read.fill = run.fill;
            return read;
        });
    }
    ErrCode SetParaFeatures(const host::TextRange& range, const host::ParaFeatures& features) override {
        if ((features.set & host::kParaJustification) && !IsJustification(features.justification))
            return kBadParameterErr;
        Document* doc;
        Art* text;
        if (ErrCode e = Open(range, &text, &doc)) return e;
        // A frame has one set of paragraph features, so the range serves to find the text, and its
        // bounds are checked but limit nothing.
        host::ParaFeatures& paragraph = text->text->paragraph;
        if (features.set & host::kParaJustification) paragraph.justification = features.justification;
        if (features.set & host::kParaStartIndent) paragraph.startIndent = features.startIndent;
        if (features.set & host::kParaFirstLineIndent) paragraph.firstLineIndent = features.firstLineIndent;
        // One bit covers both fields: the leading, and whether it is automatic.
        if (features.set & host::kParaLeading) {
            paragraph.autoLeading = features.autoLeading;
            paragraph.leading = features.leading;
        }
        doc->TextChanged(*text);
        return kNoErr;
    }
    ErrCode GetParaFeatures(const host::TextRange& range, host::ParaFeatures* features) override {
        Art* text;
        return Answer(Open(range, &text), features, [&] {
            host::ParaFeatures read = text->text->paragraph;
            // Replaces whatever bits were stored with the paragraph, since all four features are
            // being answered.
            read.set =
                host::kParaJustification | host::kParaStartIndent | host::kParaFirstLineIndent | host::kParaLeading;
            return read;
        });
    }

private:
    // The text of a range: kOutOfRangeErr for bounds no text has, then the handle's faults (a
    // text's), then kOutOfRangeErr past the text's end.
    ErrCode Open(const host::TextRange& range, Art** text, Document** doc = nullptr) const {
        // Together with the check of the end below, this gives 0 <= start <= end <= length, on
        // which the callers' conversions to unsigned sizes rest.
        if (range.start < 0 || range.start > range.end) return kOutOfRangeErr;
        Art* found;
        Document* front;
        if (ErrCode e = FindKind(range.text, host::ArtKind::Text, &found, &front)) return e;
        if (range.end > Length(*found->text)) return kOutOfRangeErr;
        *text = found;
        if (doc) *doc = front;
        return kNoErr;
    }
    ErrCode Insert(const host::TextRange& range, std::int32_t position, const char* utf8) {
        if (!IsInputText(utf8)) return kBadParameterErr;
        Document* doc;
        Art* text;
        if (ErrCode e = Open(range, &text, &doc)) return e;
        TextFrame& frame = *text->text;
        const std::u32string chars = DecodeUtf8(utf8);
        // Added as size_t, so the sum cannot overflow before it is compared.
        if (static_cast<std::size_t>(Length(frame)) + chars.size() > kMaxTextLength) return kOutOfRangeErr;
        // The text as it would read after the insertion, pieced together from views without
        // copying the runs. All checks are done on it before the frame changes.
        std::vector<std::u32string_view> after = Pieces(frame, 0, position);
        after.push_back(chars);
        std::ranges::copy(Pieces(frame, position, Length(frame)), std::back_inserter(after));
        if (!MarksWithinLimit(after)) return kOutOfRangeErr;
        // The run of the character before `position` takes the text, so typing at a boundary
        // carries on the earlier features.
        TextRun& run = frame.runs[RunAt(frame, position)];
        std::int32_t start = 0;
        for (const TextRun& r : frame.runs) {
            // Adds up the lengths of the runs before the chosen one. With runs "abc" and "de",
            // position 4 picks the second run, which starts at 3, and the text goes in at offset
            // 1, between "d" and "e".
            if (&r == &run) break;
            start += static_cast<std::int32_t>(r.chars.size());
        }
        // Only the contents of one run grow, so there is nothing to merge. The views in `after`
        // must not be used past this point.
        run.chars.insert(static_cast<std::size_t>(position - start), chars);
        doc->TextChanged(*text);
        return kNoErr;
    }

    const FontCatalogue& fonts_;
};

// ---------------------------------------------------------------------------------------------

class FontListSuiteImpl final : public host::FontListSuite {
public:
    // Takes no SuiteAccess, so the font list answers even when no document is open.
    explicit FontListSuiteImpl(const FontCatalogue& fonts) : fonts_(fonts) {}

    ErrCode CountFonts(std::int32_t* count) override {
        // There is no handle to look up, so success is passed in and Answer only checks `count`
        // for null.
        return Answer(kNoErr, count, [&] { return fonts_.Count(); });
    }
    ErrCode GetFontName(std::int32_t index, char* name, std::size_t size) override {
        // A null name marks an index outside the catalogue, which spares a separate range check.
        const std::string* fullName = fonts_.Name(index);
        return fullName ? host::CopyTextOut(*fullName, name, size) : kOutOfRangeErr;
    }
    ErrCode GetFontPostScriptName(std::int32_t index, char* name, std::size_t size) override {
        const FontFace* face = fonts_.Face(index);
        return face ? host::CopyTextOut(face->postScriptName, name, size) : kOutOfRangeErr;
    }
    ErrCode FindFont(const char* name, std::int32_t* index) override {
        if (!IsInputText(name) || index == nullptr) return kBadParameterErr;
        const std::int32_t found = fonts_.Find(name);
        // A negative index means no match, and the caller's `index` is then left unwritten.
        if (found < 0) return host::kNotFoundErr;
        *index = found;
        return kNoErr;
    }

private:
    const FontCatalogue& fonts_;
};

}  // namespace

// The suite keeps its own copy of `access` but only a reference to `fonts`.
std::unique_ptr<host::TextFrameSuite> MakeTextFrameSuite(const SuiteAccess& access, const FontCatalogue& fonts) {
    return std::make_unique<TextFrameSuiteImpl>(access, fonts);
}

std::unique_ptr<host::TextRangeSuite> MakeTextRangeSuite(const SuiteAccess& access, const FontCatalogue& fonts) {
    return std::make_unique<TextRangeSuiteImpl>(access, fonts);
}

std::unique_ptr<host::FontListSuite> MakeFontListSuite(const FontCatalogue& fonts) {
    return std::make_unique<FontListSuiteImpl>(fonts);
}

}  // namespace emu
