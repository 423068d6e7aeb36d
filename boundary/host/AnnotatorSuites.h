// Annotators: plug-ins that draw transient marks over a view, and their drawing in view pixels.
#pragma once

#include "HostTypes.h"

namespace host {

class AnnotatorSuite {
public:
    static constexpr const char* kName = "Annotator Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~AnnotatorSuite() = default;

    virtual ErrCode AddAnnotator(PluginRef plugin, const char* name, AnnotatorHandle* annotator) = 0;
    // Only active annotators receive "AI Annotation" / "AI Draw".
    virtual ErrCode SetAnnotatorActive(AnnotatorHandle annotator, bool active) = 0;
    virtual ErrCode GetAnnotatorActive(AnnotatorHandle annotator, bool* active) = 0;
    virtual ErrCode InvalidateView(ViewHandle view) = 0;
};

// Drawing in view pixels during "AI Draw".
class AnnotationDrawerSuite {
public:
    static constexpr const char* kName = "Annotation Drawer Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~AnnotationDrawerSuite() = default;

    virtual ErrCode SetColour(AnnotationDrawer drawer, const RGBColour16& colour) = 0;
    virtual ErrCode SetLineWidth(AnnotationDrawer drawer, float width) = 0;
    virtual ErrCode DrawLine(AnnotationDrawer drawer, const PixelPoint& from, const PixelPoint& to) = 0;
    virtual ErrCode DrawRect(AnnotationDrawer drawer, const PixelRect& rect, bool fill) = 0;
    // A chain of cubic curves: the start point, then three points per curve (two controls
    // and the end), so `count` is 1 + 3·curves.
    virtual ErrCode DrawBeziers(AnnotationDrawer drawer, const PixelPoint* points, std::int32_t count, bool fill) = 0;
    virtual ErrCode SetDefaultFont(AnnotationDrawer drawer) = 0;
    virtual ErrCode DrawText(AnnotationDrawer drawer, const PixelRect& box, const char* text) = 0;
};

}  // namespace host
