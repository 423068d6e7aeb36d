// What the document suites share (internal): the document in front, handle lookups answering
// the boundary's codes, and the argument checks more than one suite makes. Every lookup writes
// its out-pointers only on success.
#pragma once

#include <functional>

#include "document/Document.h"

namespace emu {

// Both coordinates finite.
bool IsFinite(host::RealPoint point);
// A text a suite may take: not null and well-formed UTF-8.
bool IsInputText(const char* text);
// One of the orders of PaintOrder.
bool IsPaintOrder(host::PaintOrder order);
// One of the kinds of ColourKind.
bool IsColourKind(host::ColourKind kind);

class SuiteAccess {
public:
    // `current` answers the document in front, or null when none is open.
    explicit SuiteAccess(std::function<Document*()> current);

    // The document in front; kNoDocumentErr when none is open.
    host::ErrCode Doc(Document** doc) const;
    // The art `handle` designates, and its document when `doc` is not null: kNoDocumentErr,
    // then kStaleHandleErr (for a null handle too).
    host::ErrCode Find(host::ArtHandle handle, Art** art, Document** doc = nullptr) const;
    // As Find, then kWrongKindErr for art of another kind.
    host::ErrCode FindKind(host::ArtHandle handle, host::ArtKind kind, Art** art, Document** doc = nullptr) const;
    // The layer `handle` designates, and its document when `doc` is not null: kNoDocumentErr, then
    // kStaleHandleErr.
    host::ErrCode FindLayer(host::LayerHandle handle, Layer** layer, Document** doc = nullptr) const;
    // The view `handle` designates: kNoDocumentErr, then kStaleHandleErr.
    host::ErrCode FindView(host::ViewHandle handle, View** view) const;

private:
    std::function<Document*()> current_;
};

// A getter's answer once its handle is looked up: the lookup's fault `found`, else
// kBadParameterErr for a null `out`, else kNoErr with *out = read().
template <typename T, typename Read>
host::ErrCode Answer(host::ErrCode found, T* out, Read&& read) {
    if (found != host::kNoErr) return found;
    if (out == nullptr) return host::kBadParameterErr;
    *out = read();
    return host::kNoErr;
}

}  // namespace emu
