/*
 * Turns a piece of art into a record that stands on its own, compares such records and writes one
 * back. RecordArt copies an art's own fields and, when asked, its children, giving a tree of
 * records. SameOwnFields compares two records without their children, SameArt compares whole
 * trees, and ApplyOwnFields puts a record's fields on an art. Text is copied without its measure
 * in both directions, so layout results neither enter a record nor return from one. The copying,
 * comparing and applying functions list the fields by hand and must be changed together.
 */
#include "document/ArtRecord.h"

#include <algorithm>

namespace emu {

namespace {

// A field added to one of these must be copied, compared and applied below.
static_assert(sizeof(void*) != 8 || sizeof(Art) == 368, "Art changed: keep ArtRecord in step");
// The sizes hold for builds with 8-byte pointers; other builds skip the check. When one fails,
// bring the functions below up to date first and then the number. A new field that fits into
// existing padding leaves the size as it was, so it has to be remembered without this help.
static_assert(sizeof(void*) != 8 || sizeof(TextFrame) == 88, "TextFrame changed: keep ArtRecord in step");
static_assert(sizeof(void*) != 8 || sizeof(ArtKept) == 280, "ArtKept changed: keep ArtRecord in step");

// Numbers are compared exactly here and below, with no tolerance: the smallest change counts as a
// difference, and a NaN differs even from itself.
bool Same(const host::RealPoint& a, const host::RealPoint& b) { return a.x == b.x && a.y == b.y; }

bool Same(const host::PathSegment& a, const host::PathSegment& b) {
    return Same(a.p, b.p) && Same(a.in, b.in) && Same(a.out, b.out) && a.corner == b.corner;
}

bool Same(const host::RealMatrix& a, const host::RealMatrix& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

// All components count, whatever the kind: two grays that differ only in an unused cyan are not
// the same.
bool Same(const host::Colour& a, const host::Colour& b) {
    return a.kind == b.kind && a.gray == b.gray && a.cyan == b.cyan && a.magenta == b.magenta && a.yellow == b.yellow &&
           a.black == b.black && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Compares the whole array of lengths, including those past `count`.
bool Same(const host::DashStyle& a, const host::DashStyle& b) {
    return a.offset == b.offset && a.count == b.count && std::equal(a.lengths, a.lengths + host::kMaxDashes, b.lengths);
}

// The fill and stroke details are compared even where the paint flags match as off, so a change to
// a hidden stroke is still seen.
bool Same(const host::PathStyle& a, const host::PathStyle& b) {
    const host::StrokeStyle& s = a.stroke;
    const host::StrokeStyle& t = b.stroke;
    return a.fillPaint == b.fillPaint && Same(a.fill.colour, b.fill.colour) && a.fill.overprint == b.fill.overprint &&
           a.strokePaint == b.strokePaint && Same(s.colour, t.colour) && s.overprint == t.overprint &&
           s.width == t.width && Same(s.dash, t.dash) && s.cap == t.cap && s.join == t.join &&
           s.miterLimit == t.miterLimit && a.clip == b.clip && a.lockClip == b.lockClip && a.evenOdd == b.evenOdd &&
           a.resolution == b.resolution;
}

bool Same(const TextRun& a, const TextRun& b) {
    return a.chars == b.chars && a.style.font == b.style.font && a.style.size == b.style.size &&
           a.style.tracking == b.style.tracking && a.style.baselineShift == b.style.baselineShift &&
           a.fillPaint == b.fillPaint && Same(a.fill, b.fill) && a.fillOpacity == b.fillOpacity;
}

// The values are compared along with `set`, whether or not `set` marks them.
bool Same(const host::ParaFeatures& a, const host::ParaFeatures& b) {
    return a.set == b.set && a.justification == b.justification && a.startIndent == b.startIndent &&
           a.firstLineIndent == b.firstLineIndent && a.autoLeading == b.autoLeading && a.leading == b.leading;
}

// Null equals null only.
bool Same(const TextFrame* a, const TextFrame* b) {
    if (a == nullptr || b == nullptr) return a == b;
    // The measure is left out because records do not carry it. Giving std::equal both ends makes
    // frames with different numbers of runs unequal without reading past the shorter one.
    return Same(a->matrix, b->matrix) && Same(a->paragraph, b->paragraph) &&
           std::equal(a->runs.begin(), a->runs.end(), b->runs.begin(), b->runs.end(),
                      [](const TextRun& x, const TextRun& y) { return Same(x, y); });
}

// Two separate objects with equal fields are the same; when either pointer is null, both must be.
bool Same(const ArtKept* a, const ArtKept* b) {
    if (a == nullptr || b == nullptr) return a == b;
    return a->xml == b->xml && std::equal(a->ctm, a->ctm + std::size(a->ctm), b->ctm) &&
           std::equal(a->transform, a->transform + std::size(a->transform), b->transform) &&
           a->attributes == b->attributes && a->element == b->element && a->source == b->source &&
           a->content == b->content && a->geometry == b->geometry && a->paint == b->paint && a->meta == b->meta &&
           a->atRoot == b->atRoot;
}

// A copy of the text that carries no measure.
std::unique_ptr<TextFrame> Unmeasured(const TextFrame& text) {
    // Copies the whole frame and then clears the measure, so a field added to TextFrame comes
    // along without a change here.
    auto copy = std::make_unique<TextFrame>(text);
    copy->measured = false;
    copy->metrics = {};
    return copy;
}

}  // namespace

// Children are taken from `top` down through `below`, so the first child record is the topmost
// art. The art itself is not changed.
ArtRecord RecordArt(const Art& art, bool withChildren) {
    ArtRecord record;
    record.id = art.id;
    record.kind = art.kind;
    record.named = art.named;
    record.locked = art.locked;
    record.closed = art.closed;
    record.opacity = art.opacity;
    record.name = art.name;
    record.fileId = art.fileId;
    record.tags = art.tags;
    record.segments = art.segments;
    record.style = art.style;
    record.paint = art.paint;
    // The record gets a frame of its own, so later edits of the art's text do not reach it; an art
    // without text leaves it null.
    if (art.text) record.text = Unmeasured(*art.text);
    // Copies the pointer and not the object: the art and its records share one ArtKept, so
    // changing it in place would change them all.
    record.kept = art.kept;
    if (withChildren)
        for (const Art* child = art.top; child != nullptr; child = child->below)
            record.children.push_back(RecordArt(*child));
    return record;
}

// The record itself counts, so the result is at least 1: a group holding two paths gives 3.
std::size_t RecordCount(const ArtRecord& record) {
    std::size_t count = 1;
    for (const ArtRecord& child : record.children) count += RecordCount(child);
    return count;
}

// The children are not looked at, which lets a change to a group itself be told from a change
// inside it.
bool SameOwnFields(const ArtRecord& a, const ArtRecord& b) {
    return a.id == b.id && a.kind == b.kind && a.named == b.named && a.locked == b.locked && a.closed == b.closed &&
           a.opacity == b.opacity && a.name == b.name && a.fileId == b.fileId && a.tags == b.tags &&
           std::equal(a.segments.begin(), a.segments.end(), b.segments.begin(), b.segments.end(),
                      [](const host::PathSegment& x, const host::PathSegment& y) { return Same(x, y); }) &&
           Same(a.style, b.style) && a.paint == b.paint && Same(a.text.get(), b.text.get()) &&
           Same(a.kept.get(), b.kept.get());
}

// Children are matched by position, so the same children in another order make a difference, as
// does one more or one fewer. The comparison stops at the first difference.
bool SameArt(const ArtRecord& a, const ArtRecord& b) {
    return SameOwnFields(a, b) && std::equal(a.children.begin(), a.children.end(), b.children.begin(), b.children.end(),
                                             [](const ArtRecord& x, const ArtRecord& y) { return SameArt(x, y); });
}

// The reverse of RecordArt for a single art. The id is overwritten too, while the links to other
// art and the record's children are left alone; the caller has to deal with the tree.
void ApplyOwnFields(const ArtRecord& record, Art& art) {
    art.id = record.id;
    art.kind = record.kind;
    art.named = record.named;
    art.locked = record.locked;
    art.closed = record.closed;
    art.opacity = record.opacity;
    art.name = record.name;
    art.fileId = record.fileId;
    art.tags = record.tags;
    art.segments = record.segments;
    art.style = record.style;
    art.paint = record.paint;
    // A fresh copy, so the record can be applied again and measuring the art's text later does not
    // touch it. A record without text removes the text the art had.
    art.text = record.text ? Unmeasured(*record.text) : nullptr;
    art.kept = record.kept;
}

}  // namespace emu
