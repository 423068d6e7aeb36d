// Writing back what a file held: an element a session did not change as it stood, and of an
// element it changed the attributes that still hold, in the element's own user space.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/Document.h"
#include "io/svg/Geometry.h"

namespace emu::svg {

// What a session changed of an art since it was read (Fingerprint.h); all of it for new art.
struct Changed {
    bool geometry = true, paint = true, meta = true;
    // The opacity alone written anew (or left out), the rest as it stood.
    bool opacity = false;
    bool Any() const { return geometry || paint || meta; }
};

// What an element is to the writer, for the attributes it writes itself.
enum class Role { Shape, Text, Group, Layer };

// True when the writer writes the source attribute `name` again for an element of `role` whose
// parts `changed` are changed, so that the source's is dropped: the id always; the geometry (and
// the attributes other editors keep beside it that would then contradict it, such as
// `sodipodi:type` and its parameters, `inkscape:original-d` and path effects); the paint and
// style; the name, tags, lock and opacity; a text's every attribute but its transform's parent.
bool WrittenAgain(std::string_view name, const Changed& changed, Role role);

// A style attribute's value without the declarations of properties the writer writes again;
// empty when nothing is left.
std::string StyleKept(std::string_view style, const Changed& changed, Role role);

// Appends the source's attributes that stay (` name="value"` each), the style filtered; its
// transform too unless `transformWritten`.
// With `style`, the style kept is put there instead of being written.
void AppendSourceAttributes(std::string& out, const ArtKept& kept, const Changed& changed, Role role,
                            bool transformWritten = false, std::string* style = nullptr);

// Appends the element as it stood: its name, all its attributes (but its opacity, with
// `withoutOpacity`), then its content and end tag (or "/>" when it had none). Nothing when `kept`
// holds no element.
void AppendSourceElement(std::string& out, const ArtKept& kept, bool withoutOpacity = false);

// Appends the attributes of a group's element that what it holds inherits (` name="value"` each):
// all but its id, transform, opacity, clip path, mask, filter, markers and display (and those in
// its style), and but prefixed ones (editors' own).
void AppendInheritedAttributes(std::string& out, const ArtKept& kept);
// The same of a root element's attributes (FileRoot::attributes).
void AppendInheritedAttributes(std::string& out, const std::vector<std::pair<std::string, std::string>>& attributes);

// The six numbers of a kept matrix as an affine map.
inline Affine AffineOf(const double (&m)[6]) { return {m[0], m[1], m[2], m[3], m[4], m[5]}; }
// The inverse of `m`; the identity when `m` cannot be inverted.
Affine Inverse(const Affine& m);
// True when `a` and `b` are the same map but for rounding.
bool SameSpace(const Affine& a, const Affine& b);

}  // namespace emu::svg
