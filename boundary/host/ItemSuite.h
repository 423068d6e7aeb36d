// Items: the controls of a dialog, with their values, texts, procedures and lists.
#pragma once

#include "BasicServicesSuite.h"
#include "DialogSuites.h"
#include "DrawerSuite.h"
#include "HostTypes.h"

namespace host {

// Create takes its `type` as a plain string, so a misspelt literal would still compile; through
// these constants the compiler catches the slip.
inline constexpr const char* kSpinEditType = "ADM Spin Edit Type";
inline constexpr const char* kSpinEditPopupType = "ADM Spin Edit Popup Type";
inline constexpr const char* kPicturePushButtonType = "ADM Picture Push Button Type";
inline constexpr const char* kPictureRadioButtonType = "ADM Picture Radio Button Type";
inline constexpr const char* kPictureStaticType = "ADM Picture Static Type";
inline constexpr const char* kPopupListType = "ADM Popup List Type";
inline constexpr const char* kPopupMenuType = "ADM Popup Menu Type";
inline constexpr const char* kTextEditType = "ADM Text Edit Type";
inline constexpr const char* kTextEditScrollingPopupType = "ADM Text Edit Scrolling Popup Type";
inline constexpr const char* kTextStaticType = "ADM Text Static Type";
inline constexpr const char* kTextStaticMultiLineType = "ADM Text Static Multi Line Type";
inline constexpr const char* kTextCheckBoxType = "ADM Text Check Box Type";
inline constexpr const char* kTextPushButtonType = "ADM Text Push Button Type";
inline constexpr const char* kTextRadioButtonType = "ADM Text Radio Button Type";
inline constexpr const char* kSliderType = "ADM Slider Type";
inline constexpr const char* kFrameType = "ADM Frame Type";

// Tracking-mask bits: which mouse and key actions reach the track procedure; the others get
// the default tracking. A new item's mask is press, release and drag; 0x20046 adds hover.
enum TrackMask : std::uint32_t {
    // Press, release and drag make up a new item's mask: 0x2 | 0x4 | 0x40 = 0x46.
    kTrackButtonDown = 1u << 1,
    kTrackButtonUp = 1u << 2,
    // Not part of the initial 0x46, so a track procedure sees key presses only once this bit is
    // added to the item's mask.
    kTrackKeyDown = 1u << 3,
    kTrackMouseDragged = 1u << 6,
    // Bit 17 is 0x20000; joined to the initial 0x46 it gives the 0x20046 named above.
    kTrackMouseMoved = 1u << 17,
    // Sets all 32 bits, including those with no name here, so a track procedure under this mask
    // should tolerate actions it does not know.
    kTrackAll = 0xffffffffu,
};

// An abstract interface reached through a void pointer: host and plug-in must be built with the
// same order and signatures of virtual methods. Each operation answers an ErrCode and hands
// results back through pointer arguments, so a result is meaningful only after kNoErr.
class ItemSuite {
public:
    // Name and version together are the key that AcquireSuite and SuiteOffers::Offer in Suites.h
    // pass on; the pointer found under them is cast to this class unchecked.
    static constexpr const char* kName = "Item Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~ItemSuite() = default;

    // PixelRect is ordered top, left, bottom, right, with y downwards: {10, 20, 30, 120} is 100
    // wide and 20 high, with its corner at h 20, v 10. Move takes the horizontal value first.
    virtual ErrCode Create(DialogHandle dialog, std::int32_t itemId, const char* type, const PixelRect& rect,
                           ItemHandle* item) = 0;
    // Copies of the handle kept elsewhere go stale here; later calls with them answer
    // kStaleHandleErr.
    virtual ErrCode Destroy(ItemHandle item) = 0;

    virtual ErrCode SetNotifyProc(ItemHandle item, ItemNotifyProc notify) = 0;
    virtual ErrCode DefaultNotify(ItemHandle item, DialogNotifier notifier) = 0;
    virtual ErrCode SetDrawProc(ItemHandle item, ItemDrawProc draw) = 0;
    virtual ErrCode DefaultDraw(ItemHandle item, Drawer drawer) = 0;
    virtual ErrCode SetTrackProc(ItemHandle item, ItemTrackProc track) = 0;
    // The error code tells whether the call worked; the tracking's own outcome comes separately in
    // `*done`.
    virtual ErrCode DefaultTrack(ItemHandle item, Tracker tracker, bool* done) = 0;
    // Takes the whole mask, not bits to add. To add key presses, read the mask, OR in
    // kTrackKeyDown and set the result: 0x46 becomes 0x4e.
    virtual ErrCode SetMask(ItemHandle item, std::uint32_t mask) = 0;
    virtual ErrCode GetMask(ItemHandle item, std::uint32_t* mask) = 0;
    virtual ErrCode SetUserData(ItemHandle item, void* userData) = 0;
    // The type is lost in the void pointer, so cast back to exactly the pointer type that was
    // given to SetUserData.
    virtual ErrCode GetUserData(ItemHandle item, void** userData) = 0;

    virtual ErrCode SetStyle(ItemHandle item, std::int32_t style) = 0;
    virtual ErrCode GetStyle(ItemHandle item, std::int32_t* style) = 0;
    virtual ErrCode SetTipString(ItemHandle item, const char* tip) = 0;
    virtual ErrCode GetTipString(ItemHandle item, char* tip, std::size_t size) = 0;
    virtual ErrCode SetPictureID(ItemHandle item, std::int32_t pictureId) = 0;
    virtual ErrCode GetPictureID(ItemHandle item, std::int32_t* pictureId) = 0;
    virtual ErrCode SetSelectedPictureID(ItemHandle item, std::int32_t pictureId) = 0;
    virtual ErrCode GetSelectedPictureID(ItemHandle item, std::int32_t* pictureId) = 0;

    virtual ErrCode Show(ItemHandle item, bool show) = 0;
    virtual ErrCode IsVisible(ItemHandle item, bool* visible) = 0;
    virtual ErrCode Enable(ItemHandle item, bool enable) = 0;
    virtual ErrCode IsEnabled(ItemHandle item, bool* enabled) = 0;
    virtual ErrCode SetFocus(ItemHandle item) = 0;
    virtual ErrCode HasFocus(ItemHandle item, bool* focus) = 0;
    // Moves the item's top-left corner to (h, v) in dialog pixels.
    virtual ErrCode Move(ItemHandle item, std::int32_t h, std::int32_t v) = 0;
    virtual ErrCode GetBoundsRect(ItemHandle item, PixelRect* rect) = 0;
    virtual ErrCode SetBoundsRect(ItemHandle item, const PixelRect& rect) = 0;
    virtual ErrCode Invalidate(ItemHandle item) = 0;

    virtual ErrCode SetText(ItemHandle item, const char* text) = 0;
    virtual ErrCode GetText(ItemHandle item, char* text, std::size_t size) = 0;
    // Lets a caller size the buffer for GetText; tip strings have no such query.
    virtual ErrCode GetTextLength(ItemHandle item, std::int32_t* length) = 0;
    // The width in pixels of `text` in the item's font.
    virtual ErrCode MeasureText(ItemHandle item, const char* text, std::int32_t* width) = 0;
    virtual ErrCode SetFont(ItemHandle item, DialogFont font) = 0;
    virtual ErrCode GetFont(ItemHandle item, DialogFont* font) = 0;
    // Has no matching getter, and neither does SetPrecision; a caller that needs either setting
    // later must keep it.
    virtual ErrCode SetJustify(ItemHandle item, TextJustification justification) = 0;
    virtual ErrCode SetUnits(ItemHandle item, Units units) = 0;
    virtual ErrCode GetUnits(ItemHandle item, Units* units) = 0;
    virtual ErrCode SetPrecision(ItemHandle item, std::int32_t decimals) = 0;

    // A value set from outside is held to the item's bounds.
    virtual ErrCode SetBooleanValue(ItemHandle item, bool value) = 0;
    virtual ErrCode GetBooleanValue(ItemHandle item, bool* value) = 0;
    virtual ErrCode SetIntValue(ItemHandle item, std::int32_t value) = 0;
    virtual ErrCode GetIntValue(ItemHandle item, std::int32_t* value) = 0;
    virtual ErrCode SetFloatValue(ItemHandle item, float value) = 0;
    virtual ErrCode GetFloatValue(ItemHandle item, float* value) = 0;
    // Set both bounds before the value. With a maximum of 10 still in place, setting 50 stores 10,
    // and raising the maximum to 100 afterwards does not bring the 50 back.
    virtual ErrCode SetMinFloatValue(ItemHandle item, float value) = 0;
    virtual ErrCode GetMinFloatValue(ItemHandle item, float* value) = 0;
    virtual ErrCode SetMaxFloatValue(ItemHandle item, float value) = 0;
    virtual ErrCode GetMaxFloatValue(ItemHandle item, float* value) = 0;
    virtual ErrCode SetSmallIncrement(ItemHandle item, float step) = 0;
    virtual ErrCode GetSmallIncrement(ItemHandle item, float* step) = 0;
    virtual ErrCode SetLargeIncrement(ItemHandle item, float step) = 0;
    virtual ErrCode GetLargeIncrement(ItemHandle item, float* step) = 0;

    virtual ErrCode GetID(ItemHandle item, std::int32_t* itemId) = 0;
    // With GetID, lets code that holds only an item handle find which control it is and reach the
    // dialog's other items.
    virtual ErrCode GetDialog(ItemHandle item, DialogHandle* dialog) = 0;
    // Lists exist for popups, spin-edit popups, scrolling popups and the dialog's menu.
    virtual ErrCode GetList(ItemHandle item, ListHandle* list) = 0;
};

}  // namespace host
