/*
 * Reduces a piece of art to three separate 64-bit hashes, so that a change of shape, of paint or
 * of the remaining properties can be told apart by comparing fingerprints. FingerprintOf picks by
 * kind what goes into the geometry and paint hashes, through Segments, Text and Style, and then
 * fills the third for every kind. Values are fed in sequence into a running state, so the order of
 * the fields is part of the result. Raw memory and one pointer are hashed, so fingerprints compare
 * only within one run of the program.
 */
#include "io/svg/Fingerprint.h"

#include <bit>
#include <cstring>
#include <string_view>

namespace emu::svg {
namespace {

// FNV-1a, 64 bits.
constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

class Hash {
public:
    // The product wraps modulo 2^64, as unsigned arithmetic does. Zero bytes leave the state as it
    // was.
    Hash& Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * kPrime;
        return *this;
    }
    // Takes the value's bytes as they lie in memory, so its type counts as well as its number: 0.0
    // and -0.0 differ. Structures have overloads that go member by member, which keeps padding
    // out.
    template <typename T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T> Hash& operator<<(T value) {
        return Bytes(&value, sizeof value);
    }
    // The length goes first to keep neighbouring strings apart: "ab", "c" and "a", "bc" would
    // otherwise feed the same bytes.
    Hash& operator<<(std::string_view text) { return (*this << text.size()).Bytes(text.data(), text.size()); }
    Hash& operator<<(const std::u32string& text) {
        return (*this << text.size()).Bytes(text.data(), text.size() * sizeof(char32_t));
    }
    Hash& operator<<(const host::RealPoint& p) { return *this << p.x << p.y; }
    Hash& operator<<(const host::RealMatrix& m) { return *this << m.a << m.b << m.c << m.d << m.tx << m.ty; }
    Hash& operator<<(const host::Colour& c) {
        return *this << c.kind << c.gray << c.cyan << c.magenta << c.yellow << c.black << c.red << c.green << c.blue;
    }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = kOffsetBasis;
};

// The segment count marks where one path ends, which matters when a compound's children follow
// each other in one hash.
void Segments(Hash& hash, const Art& path) {
    hash << path.closed << path.segments.size();
    for (const host::PathSegment& s : path.segments) hash << s.p << s.in << s.out << s.corner;
}

void Text(Hash& hash, const Document& document, const Art& text) {
    (void)document;
    const TextFrame& frame = *text.text;
    hash << frame.matrix << frame.paragraph.justification << frame.paragraph.startIndent
         << frame.paragraph.firstLineIndent << frame.paragraph.autoLeading << frame.paragraph.leading
         << frame.runs.size();
    for (const TextRun& run : frame.runs)
        hash << run.chars << run.style.font << run.style.size << run.style.tracking << run.style.baselineShift
             << run.fillPaint << run.fill << run.fillOpacity;
}

void Style(Hash& hash, const Art& path) {
    const host::PathStyle& s = path.style;
    hash << s.fillPaint << s.fill.colour << s.fill.overprint << s.strokePaint << s.stroke.colour << s.stroke.overprint
         << s.stroke.width << s.stroke.dash.offset << s.stroke.dash.count;
    for (float length : s.stroke.dash.lengths) hash << length;
    hash << s.stroke.cap << s.stroke.join << s.stroke.miterLimit << s.clip << s.lockClip << s.evenOdd << s.resolution;
    // Paints are never changed once made: the one a path holds tells it.
    hash << reinterpret_cast<std::uintptr_t>(path.paint.get());
}

}  // namespace

ArtFingerprint FingerprintOf(const Document& document, const Art& art, const Layer* layer) {
    Hash geometry, paint, meta;
    geometry << art.kind;
    switch (art.kind) {
        case host::ArtKind::Path:
            Segments(geometry, art);
            Style(paint, art);
            break;
        case host::ArtKind::CompoundPath:
            // Children give only their segments; the style hashed is the compound's own.
            for (const Art* child = art.bottom; child != nullptr; child = child->above) Segments(geometry, *child);
            Style(paint, art);
            break;
        case host::ArtKind::Text:
            // A run's fill is hashed here with its characters, so recolouring text changes the
            // geometry hash and leaves paint at its starting value.
            Text(geometry, document, art);
            break;
        case host::ArtKind::Group:
            if (art.kept && art.kept->element == "text")
                for (const Art* child = art.bottom; child != nullptr; child = child->above)
                    if (child->kind == host::ArtKind::Text) Text(geometry, document, *child);
            break;
        default:
            break;
    }
    meta << art.named << std::string_view(art.name) << art.locked << art.opacity << std::string_view(art.fileId);
    for (const auto& [name, value] : static_cast<const ArtTags::Map&>(art.tags))
        meta << std::string_view(name) << std::string_view(value);
    // With a layer given, making another layer current also changes this hash.
    if (layer != nullptr)
        meta << std::string_view(layer->title) << layer->visible << layer->editable << layer->colour.red
             << layer->colour.green << layer->colour.blue << (document.CurrentLayer() == layer);
    return {geometry.Value(), paint.Value(), meta.Value()};
}

}  // namespace emu::svg
