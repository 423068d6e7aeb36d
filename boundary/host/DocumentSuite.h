// The document in front (its colour model) and its views (zoom, pixels and artwork points).
#pragma once

#include "HostTypes.h"

namespace host {

enum DocumentColourModel : std::int32_t {
    kDocumentGray = 0,
    kDocumentRgb = 1,
    kDocumentCmyk = 2,
};

class DocumentSuite {
public:
    static constexpr const char* kName = "Document Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~DocumentSuite() = default;

    // kNoDocumentErr when no document is open.
    virtual ErrCode GetDocumentColourModel(DocumentColourModel* model) = 0;
    virtual ErrCode SetDocumentColourModel(DocumentColourModel model) = 0;
};

inline constexpr float kMinZoom = 1.0f / 32;
inline constexpr float kMaxZoom = 64.0f;

class ViewSuite {
public:
    static constexpr const char* kName = "View Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~ViewSuite() = default;

    virtual ErrCode GetFirstView(ViewHandle* view) = 0;
    virtual ErrCode GetViewZoom(ViewHandle view, float* zoom) = 0;
    // Held to kMinZoom..kMaxZoom about the view's centre.
    virtual ErrCode SetViewZoom(ViewHandle view, float zoom) = 0;
    // The view's size in pixels, with top and left at 0.
    virtual ErrCode GetViewBounds(ViewHandle view, PixelRect* bounds) = 0;
    virtual ErrCode ArtworkPointToViewPoint(ViewHandle view, const RealPoint& artwork, PixelPoint* pixel) = 0;
    virtual ErrCode ViewPointToArtworkPoint(ViewHandle view, const PixelPoint& pixel, RealPoint* artwork) = 0;
};

}  // namespace host
