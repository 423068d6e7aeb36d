// A document described in text, every field of every art and layer with its id and bounds, for
// tests that compare what a document holds; and a check that its tree and handles hold together.
#pragma once

#include <cstring>
#include <sstream>
#include <string>

#include "document/Document.h"
#include "document/TextCodec.h"

namespace zidede::testing {

// Writes every component whatever the kind, so two colours that differ only in a component their
// kind may not use still read differently. The kind goes out as its number. No space is added at
// either end; the callers separate.
inline void DescribeColour(std::ostream& out, const host::Colour& c) {
    out << static_cast<int>(c.kind) << ':' << c.gray << ',' << c.cyan << ',' << c.magenta << ',' << c.yellow << ','
        << c.black << ',' << c.red << ',' << c.green << ',' << c.blue;
}

// Writes one line for the art, then recurses into its children one level deeper, parents before
// children. A depth of 1, a layer's group, indents by two spaces and its children by four. Real
// numbers take the stream's precision, six digits by default: 1234.567 reads 1234.57, so a smaller
// difference does not show.
inline void DescribeArt(std::ostream& out, const emu::Document& document, const emu::Art& art, int depth) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << art.id << " kind " << static_cast<int>(art.kind)
        << " name '" << art.name << "' named " << art.named << " locked " << art.locked << " closed " << art.closed
        << " opacity " << art.opacity << " file '" << art.fileId << "' tags";
    for (const auto& [name, value] : art.tags) out << ' ' << name << '=' << value;
    const host::RealRect bounds = document.Bounds(art);
    out << " bounds " << bounds.left << ',' << bounds.bottom << ',' << bounds.right << ',' << bounds.top;
    out << " segments";
    // Each segment is point/in/out and a letter: a corner at 1,2 with both handles on it reads
    // "1,2/1,2/1,2c".
    for (const host::PathSegment& s : art.segments)
        out << ' ' << s.p.x << ',' << s.p.y << '/' << s.in.x << ',' << s.in.y << '/' << s.out.x << ',' << s.out.y
            << (s.corner ? 'c' : 's');
    const host::PathStyle& style = art.style;
    out << " style " << style.fillPaint << ' ';
    DescribeColour(out, style.fill.colour);
    out << ' ' << style.fill.overprint << ' ' << style.strokePaint << ' ';
    DescribeColour(out, style.stroke.colour);
    out << ' ' << style.stroke.overprint << ' ' << style.stroke.width << ' ' << style.stroke.dash.offset << ' '
        << style.stroke.dash.count;
    // Every element of lengths is written without regard to the count, so a difference beyond the
    // count shows too.
    for (const float length : style.stroke.dash.lengths) out << ',' << length;
    // The paint is written as its address: two descriptions agree here only when both arts hold
    // the same paint object, and the text cannot serve as a fixed expected string across runs.
    out << ' ' << style.stroke.cap << ' ' << style.stroke.join << ' ' << style.stroke.miterLimit << ' ' << style.clip
        << style.lockClip << style.evenOdd << ' ' << style.resolution << " paint " << art.paint.get();
    // Without a text nothing is written, so an art with no text differs from one whose text has no
    // runs.
    if (art.text) {
        const emu::TextFrame& text = *art.text;
        const host::RealMatrix& m = text.matrix;
        out << " text " << m.a << ',' << m.b << ',' << m.c << ',' << m.d << ',' << m.tx << ',' << m.ty << " para "
            << text.paragraph.set << ',' << text.paragraph.justification << ',' << text.paragraph.startIndent << ','
            << text.paragraph.firstLineIndent << ',' << text.paragraph.autoLeading << ',' << text.paragraph.leading;
        for (const emu::TextRun& run : text.runs) {
            out << " run '" << emu::EncodeUtf8(run.chars) << "' " << run.style.font << ',' << run.style.size << ','
                << run.style.tracking << ',' << run.style.baselineShift << ',' << run.fillPaint << ','
                << run.fillOpacity << ',';
            DescribeColour(out, run.fill);
        }
    }
    if (art.kept) {
        out << " kept '" << art.kept->xml << "' ctm";
        for (const double value : art.kept->ctm) out << ' ' << value;
        for (const auto& [name, value] : art.kept->attributes) out << ' ' << name << '=' << value;
    }
    out << '\n';
    // Children go from the top one down, so a mere change of stacking order changes the
    // description.
    for (const emu::Art* child = art.top; child != nullptr; child = child->below)
        DescribeArt(out, document, *child, depth + 1);
}

// Ids are part of the text, so documents with equal content but other ids differ. A document
// without a current layer shows 0 there.
inline std::string Describe(const emu::Document& document) {
    std::ostringstream out;
    out << "model " << document.colourModel << " size " << document.width << 'x' << document.height << " namespaces";
    for (const auto& [prefix, uri] : document.fileNamespaces) out << ' ' << prefix << '=' << uri;
    out << " current " << (document.CurrentLayer() ? document.CurrentLayer()->id : 0) << '\n';
    for (const auto& layer : document.Layers()) {
        out << "layer " << layer->id << " '" << layer->title << "' editable " << layer->editable << " visible "
            << layer->visible << " colour " << layer->colour.red << ',' << layer->colour.green << ','
            << layer->colour.blue << '\n';
        DescribeArt(out, document, *layer->group, 1);
    }
    return out.str();
}

// The first fault of the tree's links, layers and handles, or empty: every art's siblings and
// parent point back to it, its layer is its parent's, and its handle finds it.
inline std::string TreeFault(const emu::Document& document) {
    std::ostringstream out;
    // The lambda receives itself as `self` in order to recurse. The stream doubles as the fault
    // flag: tellp() is 0 until a message is written, so nothing but a fault may go into `out`.
    const auto check = [&](const auto& self, const emu::Art* art, const emu::Layer* layer) -> bool {
        if (art->layer != layer)
            out << art->id << ": another layer";
        else if (document.FindArt(emu::Document::Handle(art)) != art)
            out << art->id << ": its handle finds other art";
        const emu::Art* previous = nullptr;
        // `previous` trails the walk by one child; the first child must have nothing above it. A
        // chain that loops back ends as well, because the child met again has another `above` than
        // `previous`.
        for (const emu::Art* child = art->top; child != nullptr && out.tellp() == 0; child = child->below) {
            if (child->parent != art || child->above != previous)
                out << child->id << ": wrong links";
            else if (previous != nullptr && !(child->order < previous->order))
                out << child->id << ": out of order";
            else
                self(self, child, layer);
            previous = child;
        }
        // With no children `previous` is still null, so `bottom` must be null too. After a fault
        // the walk stopped early and this comparison would mean nothing, hence the test of the
        // stream first.
        if (out.tellp() == 0 && art->bottom != previous) out << art->id << ": wrong bottom";
        return out.tellp() == 0;
    };
    for (const auto& layer : document.Layers()) {
        if (document.FindLayer(emu::Document::Handle(layer.get())) != layer.get()) out << "layer " << layer->id;
        // A fault in the layer's own handle stops here before its tree is walked, which keeps the
        // result to the first fault.
        if (out.tellp() != 0 || !check(check, layer->group, layer.get())) break;
    }
    return out.str();
}

}  // namespace zidede::testing
