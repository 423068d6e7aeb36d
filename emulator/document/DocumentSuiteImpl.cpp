// The Document Suite and the View Suite over the document in front.
#include <algorithm>
#include <cmath>

#include "document/SuiteFamilies.h"

namespace emu {

namespace {

using host::ErrCode;
using host::kBadParameterErr;
using host::kNoErr;

// Pixel coordinates are held to ±kPixelLimit, far outside any view.
constexpr double kPixelLimit = 1 << 30;

class DocumentSuiteImpl final : public host::DocumentSuite, SuiteAccess {
public:
    // Copies `access` into the private base, so the caller's object may be a temporary, and the
    // lookup helpers stay hidden from users of the suite.
    explicit DocumentSuiteImpl(const SuiteAccess& access) : SuiteAccess(access) {}

    ErrCode GetDocumentColourModel(host::DocumentColourModel* model) override {
        Document* doc;
        // The value is wrapped in a lambda because `doc` has no value until Doc succeeds; a plain
        // argument would dereference it before Answer had seen the error.
        return Answer(Doc(&doc), model, [&] { return static_cast<host::DocumentColourModel>(doc->colourModel); });
    }
    ErrCode SetDocumentColourModel(host::DocumentColourModel model) override {
        // Checked ahead of the lookup, so an unlisted model gives kBadParameterErr even when no
        // document is open, and the stored model stays as it was.
        if (model != host::kDocumentGray && model != host::kDocumentRgb && model != host::kDocumentCmyk)
            return kBadParameterErr;
        Document* doc;
        if (ErrCode e = Doc(&doc)) return e;
        doc->colourModel = model;
        return kNoErr;
    }
};

class ViewSuiteImpl final : public host::ViewSuite, SuiteAccess {
public:
    explicit ViewSuiteImpl(const SuiteAccess& access) : SuiteAccess(access) {}

    ErrCode GetFirstView(host::ViewHandle* view) override {
        Document* doc;
        return Answer(Doc(&doc), view, [&] { return Document::Handle(&doc->FirstView()); });
    }
    ErrCode GetViewZoom(host::ViewHandle handle, float* zoom) override {
        View* view;
        return Answer(FindView(handle, &view), zoom, [&] { return view->zoom; });
    }
    ErrCode SetViewZoom(host::ViewHandle handle, float zoom) override {
        // NaN would pass through std::clamp unchanged and be stored, so it is refused here, as are
        // the infinities.
        if (!std::isfinite(zoom)) return kBadParameterErr;
        View* view;
        if (ErrCode e = FindView(handle, &view)) return e;
        // A finite zoom outside the range is pinned to the nearer limit and still reports success,
        // so GetViewZoom may return another value than the one set.
        view->zoom = std::clamp(zoom, host::kMinZoom, host::kMaxZoom);
        return kNoErr;
    }
    ErrCode GetViewBounds(host::ViewHandle handle, host::PixelRect* bounds) override {
        View* view;
        return Answer(FindView(handle, &view), bounds, [&] {
            // The origin is always 0, 0, and height comes before width here; swapping them would
            // still compile.
            return host::PixelRect{0, 0, view->height, view->width};
        });
    }
    ErrCode ArtworkPointToViewPoint(host::ViewHandle handle, const host::RealPoint& artwork,
                                    host::PixelPoint* pixel) override {
        if (!IsFinite(artwork)) return kBadParameterErr;
        View* view;
        return Answer(FindView(handle, &view), pixel, [&] {
            const ViewPixel p = ArtworkToView(*view, artwork);
            // Clamping must come before rounding: the limit 1073741824 fits in 32 bits, so a
            // coordinate of 5e9 becomes 1073741824 instead of overflowing the cast. Halves round
            // away from zero, 2.5 to 3 and -2.5 to -3.
            return host::PixelPoint{static_cast<std::int32_t>(std::lround(std::clamp(p.h, -kPixelLimit, kPixelLimit))),
                                    static_cast<std::int32_t>(std::lround(std::clamp(p.v, -kPixelLimit, kPixelLimit)))};
        });
    }
    ErrCode ViewPointToArtworkPoint(host::ViewHandle handle, const host::PixelPoint& pixel,
                                    host::RealPoint* artwork) override {
        View* view;
        return Answer(FindView(handle, &view), artwork, [&] {
            // Whole pixels are always finite, so no check is needed. The rounding in
            // ArtworkPointToViewPoint means a round trip need not return the exact starting point.
            return ViewToArtwork(*view, {double(pixel.h), double(pixel.v)});
        });
    }
};

}  // namespace

std::unique_ptr<host::DocumentSuite> MakeDocumentSuite(const SuiteAccess& access) {
    return std::make_unique<DocumentSuiteImpl>(access);
}

std::unique_ptr<host::ViewSuite> MakeViewSuite(const SuiteAccess& access) {
    return std::make_unique<ViewSuiteImpl>(access);
}

}  // namespace emu
