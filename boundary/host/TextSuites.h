// Point texts, the ranges of their characters with character and paragraph features, and the
// installed fonts.
#pragma once

#include "ArtSuite.h"
#include "HostTypes.h"
#include "PathSuites.h"

namespace host {

enum TextOrientation : std::int32_t { kHorizontalText = 0, kVerticalText = 1 };

class TextFrameSuite {
public:
    static constexpr const char* kName = "Text Frame Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~TextFrameSuite() = default;

    // An empty point text; the anchor is the origin of its baseline. Only kHorizontalText is
    // made: another orientation answers kBadParameterErr.
    virtual ErrCode NewPointText(PaintOrder order, ArtHandle prep, TextOrientation orientation, const RealPoint& anchor,
                                 ArtHandle* text) = 0;
    virtual ErrCode GetTextAnchor(ArtHandle text, RealPoint* anchor) = 0;
    virtual ErrCode GetTextMatrix(ArtHandle text, RealMatrix* matrix) = 0;
};

// A span of a text's characters (code points), start <= end.
struct TextRange {
    ArtHandle text = nullptr;
    std::int32_t start = 0;
    std::int32_t end = 0;
};

// Which fields of CharFeatures are set; fields not set are left as they are.
enum CharFeature : std::uint32_t {
    kCharFont = 1u << 0,
    kCharSize = 1u << 1,
    kCharTracking = 1u << 2,
    kCharBaselineShift = 1u << 3,
    kCharFill = 1u << 4,
};

struct CharFeatures {
    std::uint32_t set = 0;
    std::int32_t font = 0;    // index in the host's font list
    float size = 12;          // points
    float tracking = 0;       // thousandths of an em added after each character
    float baselineShift = 0;  // points, upwards
    bool fillPaint = true;
    Colour fill;
};

enum Justification : std::int32_t { kJustifyLeft = 0, kJustifyRight = 1, kJustifyCentre = 2 };

enum ParaFeature : std::uint32_t {
    kParaJustification = 1u << 0,
    kParaStartIndent = 1u << 1,
    kParaFirstLineIndent = 1u << 2,
    kParaLeading = 1u << 3,  // autoLeading and leading
};

struct ParaFeatures {
    std::uint32_t set = 0;
    Justification justification = kJustifyLeft;
    float startIndent = 0;
    float firstLineIndent = 0;
    bool autoLeading = true;  // leading 120 % of the size
    float leading = 0;        // points, when not automatic
};

// Features applied to the empty range of an empty text become those of the text inserted next.
class TextRangeSuite {
public:
    static constexpr const char* kName = "Text Range Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~TextRangeSuite() = default;

    // The whole text.
    virtual ErrCode GetTextRange(ArtHandle text, TextRange* range) = 0;
    virtual ErrCode GetContents(const TextRange& range, char* contents, std::size_t size) = 0;
    virtual ErrCode RemoveText(const TextRange& range) = 0;
    // Inserts at the end of the range; the new characters take the features there.
    virtual ErrCode InsertAfter(const TextRange& range, const char* text) = 0;
    virtual ErrCode InsertBefore(const TextRange& range, const char* text) = 0;
    virtual ErrCode SetCharFeatures(const TextRange& range, const CharFeatures& features) = 0;
    // The features of the range's first character; for an empty range, of the character
    // after the insertion point (the last one at the text's end).
    virtual ErrCode GetCharFeatures(const TextRange& range, CharFeatures* features) = 0;
    // A point text has one paragraph.
    virtual ErrCode SetParaFeatures(const TextRange& range, const ParaFeatures& features) = 0;
    virtual ErrCode GetParaFeatures(const TextRange& range, ParaFeatures* features) = 0;
};

// The installed fonts, in a stable order (by full name).
class FontListSuite {
public:
    static constexpr const char* kName = "Font List Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~FontListSuite() = default;

    virtual ErrCode CountFonts(std::int32_t* count) = 0;
    // The full name, such as "DejaVu Sans Bold".
    virtual ErrCode GetFontName(std::int32_t index, char* name, std::size_t size) = 0;
    virtual ErrCode GetFontPostScriptName(std::int32_t index, char* name, std::size_t size) = 0;
    // By full name or PostScript name.
    virtual ErrCode FindFont(const char* name, std::int32_t* index) = 0;
};

}  // namespace host
