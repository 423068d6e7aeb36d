// The Drawer Suite: each call adds a record to the display list of the draw pass its drawer
// lives for, in the drawer's colour and font.
#include <utility>

#include "dialogs/SuiteAdaptors.h"
#include "dialogs/SuiteChecks.h"

namespace emu {

namespace {

using host::ErrCode;
using host::kBadParameterErr;
using host::kNoErr;
using host::kStaleHandleErr;
using Impl = DialogManager::Impl;

// A call that draws builds a record holding only its operation and geometry, text or resource,
// then hands it through Add to Impl::Record, which fills in colour, font, clip and item number
// from the drawer. SetRGBColour, SetColour and SetFont change that drawer state, so they affect
// the records made after them and leave earlier ones as they were. Coordinates are the drawer's
// own; Record moves them by the drawer's origin.
class DrawerSuiteImpl final : public host::DrawerSuite {
public:
    explicit DrawerSuiteImpl(Impl& model) : m_(model) {}

    ErrCode Clear(host::Drawer drawer) override {
        // The drawer is looked up here because its bounds are needed for the rectangle; Add looks
        // it up again for the record itself.
        const DrawerRecord* d = m_.FindDrawer(drawer);
        return d == nullptr ? kStaleHandleErr : ClearRect(drawer, d->bounds);
    }
    ErrCode ClearRect(host::Drawer drawer, const host::PixelRect& rect) override {
        // Record gives a Clear the standard background colour, so the drawer's current colour
        // neither matters here nor changes.
        return Shape(drawer, DrawOp::Clear, rect);
    }
    ErrCode GetBoundsRect(host::Drawer drawer, host::PixelRect* rect) override {
        // The bounds are in the drawer's own coordinates, the same ones the drawing calls take,
        // without the origin added.
        return ReadRecord(m_.FindDrawer(drawer), rect, [](DrawerRecord& d) { return d.bounds; });
    }
    ErrCode SetRGBColour(host::Drawer drawer, const host::RGBColour16& colour) override {
        return ChangeRecord(true, m_.FindDrawer(drawer), [&](DrawerRecord& d) { d.colour = colour; });
    }
    ErrCode SetColour(host::Drawer drawer, host::StandardColour colour) override {
        // The standard colour is resolved to RGB at once; the drawer keeps just the RGB value, so
        // a later SetRGBColour simply replaces it.
        return ChangeRecord(IsStandardColour(colour), m_.FindDrawer(drawer),
                            [&](DrawerRecord& d) { StandardColourRGB(colour, &d.colour); });
    }
    ErrCode DrawLine(host::Drawer drawer, const host::PixelPoint& from, const host::PixelPoint& to) override {
        DrawRecord record;
        record.op = DrawOp::Line;
        record.points = {from, to};
        return Add(drawer, std::move(record));
    }
    ErrCode FrameRect(host::Drawer drawer, const host::PixelRect& rect) override {
        return Shape(drawer, DrawOp::FrameRect, rect);
    }
    ErrCode FillRect(host::Drawer drawer, const host::PixelRect& rect) override {
        return Shape(drawer, DrawOp::FillRect, rect);
    }
    ErrCode FrameOval(host::Drawer drawer, const host::PixelRect& rect) override {
        return Shape(drawer, DrawOp::FrameOval, rect);
    }
    ErrCode FillOval(host::Drawer drawer, const host::PixelRect& rect) override {
        return Shape(drawer, DrawOp::FillOval, rect);
    }
    ErrCode FramePolygon(host::Drawer drawer, const host::PixelPoint* points, std::int32_t count) override {
        return Polygon(drawer, DrawOp::FramePolygon, points, count);
    }
    ErrCode FillPolygon(host::Drawer drawer, const host::PixelPoint* points, std::int32_t count) override {
        return Polygon(drawer, DrawOp::FillPolygon, points, count);
    }
    ErrCode SetFont(host::Drawer drawer, host::DialogFont font) override {
        return ChangeRecord(IsDialogFont(font), m_.FindDrawer(drawer), [&](DrawerRecord& d) { d.font = font; });
    }
    ErrCode DrawText(host::Drawer drawer, const char* text, const host::PixelPoint& point) override {
        // The text is tested before the handle, so a refused text on a stale drawer reports
        // kBadParameterErr, not kStaleHandleErr.
        if (!IsInputText(text)) return kBadParameterErr;
        DrawRecord record;
        record.op = DrawOp::Text;
        record.text = text;
        record.points = {point};
        return Add(drawer, std::move(record));
    }
    ErrCode DrawTextInBox(host::Drawer drawer, const host::PixelRect& box, const char* text,
                          host::TextJustification justification) override {
        if (!IsInputText(text) || !IsTextJustification(justification)) return kBadParameterErr;
        DrawRecord record;
        record.op = DrawOp::TextInBox;
        record.rect = box;
        record.text = text;
        record.justification = justification;
        return Add(drawer, std::move(record));
    }
    ErrCode GetTextWidth(host::Drawer drawer, const char* text, std::int32_t* width) override {
        if (!IsInputText(text)) return kBadParameterErr;
        // The width is that of the drawer's current font, so a SetFont between measuring and
        // drawing makes the measured width wrong for the drawn text.
        return ReadRecord(m_.FindDrawer(drawer), width,
                          [&](DrawerRecord& d) { return m_.env.TextWidth(d.font, text); });
    }
    ErrCode DrawResourcePicture(host::Drawer drawer, std::int32_t pictureId, const host::PixelPoint& point) override {
        // The id is not looked up when recording: an id without a resource still gives a record,
        // and the replay draws nothing for it.
        return Resource(drawer, DrawOp::Picture, pictureId, point);
    }
    ErrCode DrawResourceIcon(host::Drawer drawer, std::int32_t iconId, const host::PixelPoint& point) override {
        return Resource(drawer, DrawOp::Icon, iconId, point);
    }
    ErrCode DrawResourcePictureVariant(host::Drawer drawer, std::int32_t pictureId, host::PictureVariant variant,
                                       const host::PixelPoint& point) override {
        // The enum parameter can hold other integers when it comes from a plug-in, so the two
        // known values are tested by name before the variant is recorded.
        if (variant != host::kPlainPicture && variant != host::kRecolouredPicture) return kBadParameterErr;
        return Resource(drawer, DrawOp::Picture, pictureId, point, variant);
    }
    ErrCode DrawSunkenRect(host::Drawer drawer, const host::PixelRect& rect) override {
        return Shape(drawer, DrawOp::SunkenRect, rect);
    }
    ErrCode DrawRaisedRect(host::Drawer drawer, const host::PixelRect& rect) override {
        return Shape(drawer, DrawOp::RaisedRect, rect);
    }
    ErrCode InvertRect(host::Drawer drawer, const host::PixelRect& rect) override {
        return Shape(drawer, DrawOp::InvertRect, rect);
    }

private:
    // Records with checked arguments: only the handle is left to check.
    ErrCode Add(host::Drawer drawer, DrawRecord record) {
        // The lambda moves the record out of this function's parameter, so it can serve for one
        // call only. A stale drawer leaves the list untouched.
        return ChangeRecord(true, m_.FindDrawer(drawer), [&](DrawerRecord& d) { m_.Record(d, std::move(record)); });
    }
    // Shared by the operations that a rectangle describes in full; points, text and resource id
    // keep their defaults.
    ErrCode Shape(host::Drawer drawer, DrawOp op, const host::PixelRect& rect) {
        DrawRecord record;
        record.op = op;
        record.rect = rect;
        return Add(drawer, std::move(record));
    }
    ErrCode Polygon(host::Drawer drawer, DrawOp op, const host::PixelPoint* points, std::int32_t count) {
        // One point is enough to be recorded. The test also keeps a negative count out of the
        // pointer arithmetic below.
        if (points == nullptr || count < 1) return kBadParameterErr;
        DrawRecord record;
        record.op = op;
        // The points are copied, because the record outlives the call and Record shifts them by
        // the origin, which must not alter the caller's array.
        record.points.assign(points, points + count);
        return Add(drawer, std::move(record));
    }
    // The position travels as the only entry of `points`, which lets Record shift it like the
    // points of a line or polygon.
    ErrCode Resource(host::Drawer drawer, DrawOp op, std::int32_t id, const host::PixelPoint& point,
                     std::int32_t variant = host::kPlainPicture) {
        DrawRecord record;
        record.op = op;
        record.resourceId = id;
        record.variant = variant;
        record.points = {point};
        return Add(drawer, std::move(record));
    }

    // Borrowed, not owned: the model has to outlive the suite that MakeDrawerSuite returns.
    Impl& m_;
};

}  // namespace

std::unique_ptr<host::DrawerSuite> MakeDrawerSuite(Impl& model) { return std::make_unique<DrawerSuiteImpl>(model); }

}  // namespace emu
