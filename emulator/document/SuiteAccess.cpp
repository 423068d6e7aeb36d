/*
 * Checks arguments for the suites and turns handles into pointers or error codes. Each lookup asks
 * current_ for the front document anew, so no document pointer is kept between calls. FindKind
 * builds on Find, while the layer and view lookups repeat its pattern: no document first, then a
 * handle that finds nothing.
 */
#include "document/SuiteAccess.h"

#include <cmath>
#include <utility>

#include "host/Utf8.h"

namespace emu {

bool IsFinite(host::RealPoint point) { return std::isfinite(point.x) && std::isfinite(point.y); }

bool IsInputText(const char* text) { return text != nullptr && host::IsValidUtf8(text); }

// An enum can carry a number that has no enumerator, and such a value reaches the final false. A
// new order is refused until it gets a case here.
bool IsPaintOrder(host::PaintOrder order) {
    switch (order) {
        case host::PaintOrder::Above:
        case host::PaintOrder::Below:
        case host::PaintOrder::InsideOnTop:
        case host::PaintOrder::InsideOnBottom:
            return true;
    }
    return false;
}

// Works as IsPaintOrder does: a kind without a case is refused.
bool IsColourKind(host::ColourKind kind) {
    switch (kind) {
        case host::ColourKind::Gray:
        case host::ColourKind::FourColour:
        case host::ColourKind::Rgb:
            return true;
    }
    return false;
}

SuiteAccess::SuiteAccess(std::function<Document*()> current) : current_(std::move(current)) {}

// Here `doc` must not be null, unlike the optional one of the other lookups.
host::ErrCode SuiteAccess::Doc(Document** doc) const {
    Document* front = current_();
    if (front == nullptr) return host::kNoDocumentErr;
    *doc = front;
    return host::kNoErr;
}

host::ErrCode SuiteAccess::Find(host::ArtHandle handle, Art** art, Document** doc) const {
    Document* front = current_();
    if (front == nullptr) return host::kNoDocumentErr;
    Art* found = front->FindArt(handle);
    if (found == nullptr) return host::kStaleHandleErr;
    *art = found;
    if (doc) *doc = front;
    return host::kNoErr;
}

host::ErrCode SuiteAccess::FindKind(host::ArtHandle handle, host::ArtKind kind, Art** art, Document** doc) const {
    Art* found;
    Document* front;
    // Found into locals, so that art of the wrong kind leaves the caller's pointers untouched.
    if (host::ErrCode error = Find(handle, &found, &front)) return error;
    if (found->kind != kind) return host::kWrongKindErr;
    *art = found;
    if (doc) *doc = front;
    return host::kNoErr;
}

host::ErrCode SuiteAccess::FindLayer(host::LayerHandle handle, Layer** layer, Document** doc) const {
    Document* front = current_();
    if (front == nullptr) return host::kNoDocumentErr;
    Layer* found = front->FindLayer(handle);
    if (found == nullptr) return host::kStaleHandleErr;
    *layer = found;
    if (doc) *doc = front;
    return host::kNoErr;
}

host::ErrCode SuiteAccess::FindView(host::ViewHandle handle, View** view) const {
    Document* front = current_();
    if (front == nullptr) return host::kNoDocumentErr;
    View* found = front->FindView(handle);
    if (found == nullptr) return host::kStaleHandleErr;
    *view = found;
    return host::kNoErr;
}

}  // namespace emu
