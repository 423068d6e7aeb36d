// The internal entities of a file's document type, expanded before its XML is parsed: the general
// entities the internal subset declares, in attribute values and content, within bounds. Nothing
// outside the file is ever read: a reference to an external entity refuses the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "io/svg/Warnings.h"

namespace emu::svg {

class Expander;

// A file's text with its entities expanded, and the way back from its offsets to the file's.
class Expansion {
public:
    // Nothing expanded: the text is the file's. `file` must outlive the expansion.
    explicit Expansion(std::string_view file) : file_(file) {}

    // What the XML parser reads: the file's own text when it has no internal subset (no copy);
    // else the file without its document type, each reference to a declared entity replaced.
    std::string_view Text() const { return expanded_ ? std::string_view(text_) : file_; }
    // The offset in the file of an offset in Text(): within a replacement, where its outermost
    // reference starts. A negative offset (not known) stays as it is.
    std::ptrdiff_t FileOffset(std::ptrdiff_t offset) const;
    // What was set aside: parameter entities, which are not read. Offsets in the file.
    const Warnings& Warned() const { return warnings_; }

private:
    friend class Expander;
    // From Text()[at] on, the file's text from `from` copied, or the replacement of the
    // reference at `from`.
    struct Span {
        std::size_t at = 0, from = 0;
        bool copied = true;
    };
    std::string_view file_;
    std::string text_;
    bool expanded_ = false;
    std::vector<Span> spans_;
    Warnings warnings_;
};

// Expands the general entities the internal subset of `file` declares (the first declaration of a
// name binds; the predefined ones and references to undeclared names are left to the XML parser).
// In content a replacement is read as markup; in an attribute value as its characters. Character
// references to ASCII in a declared value are replaced when it is declared, as XML has it.
// Parameter entities are not read: declarations of them are passed over, a reference to one is
// left out with a warning. Throws a Failure (its offset in the file) when the file is refused: a
// reference to an external entity, an entity that refers to itself, references nested more than
// kSvgMaxEntityDepth deep, more than kSvgMaxFileSize bytes of replacement text read in all or of
// text expanded, a replacement that ends inside markup, a malformed document type declaration.
Expansion ExpandEntities(std::string_view file);

}  // namespace emu::svg
