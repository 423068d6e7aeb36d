// Drawers: drawing in item or dialog pixels, with standard colours and dialog fonts.
#pragma once

#include "HostTypes.h"

namespace host {

// The standard colours, by number.
enum StandardColour : std::int32_t {
    kBlackColour = 0,
    kWhiteColour = 1,
    kHiliteColour = 2,
    kHiliteTextColour = 3,
    kLightColour = 4,
    kBackgroundColour = 5,
    kShadowColour = 6,
    kDisabledColour = 7,
    kButtonUpColour = 8,
    kButtonDownColour = 9,
    kButtonDownShadowColour = 10,
    kToolTipBackgroundColour = 11,
    kToolTipForegroundColour = 12,
    kWindowColour = 13,
    kForegroundColour = 14,
    kTextEditBackgroundColour = 15,
    kRedColour = 16,
};

// How a text is placed in its box.
enum TextJustification : std::int32_t { kJustifyTextLeft = 0, kJustifyTextCentre = 1, kJustifyTextRight = 2 };

// Fonts by number.
enum DialogFont : std::int32_t {
    kDefaultFont = 0,
    kDialogFont = 1,
    kPaletteFont = 2,
    kItalicDialogFont = 3,
    kItalicPaletteFont = 4,
    kBoldDialogFont = 5,
    kBoldPaletteFont = 6,
    kBoldItalicDialogFont = 7,
    kBoldItalicPaletteFont = 8,
    kFixedWidthFont = 9,
    kItalicFixedWidthFont = 10,
    kBoldFixedWidthFont = 11,
    kBoldItalicFixedWidthFont = 12,
    kSmallPaletteFont = 13,
};

// The forms a picture resource is drawn in.
enum PictureVariant : std::int32_t {
    kPlainPicture = 0,  // as the resource draws it
    // Recoloured to the dialog's colours, its grays taken to the standard colours: the form a
    // palette's background picture is drawn in, so that it follows the front end's theme.
    kRecolouredPicture = 1,
};

class DrawerSuite {
public:
    static constexpr const char* kName = "Drawer Suite";
    // 2: sunken and raised frames, inverted rectangles, picture variants.
    static constexpr std::int32_t kVersion = 2;
    virtual ~DrawerSuite() = default;

    virtual ErrCode Clear(Drawer drawer) = 0;
    virtual ErrCode ClearRect(Drawer drawer, const PixelRect& rect) = 0;
    virtual ErrCode GetBoundsRect(Drawer drawer, PixelRect* rect) = 0;
    virtual ErrCode SetRGBColour(Drawer drawer, const RGBColour16& colour) = 0;
    virtual ErrCode SetColour(Drawer drawer, StandardColour colour) = 0;
    virtual ErrCode DrawLine(Drawer drawer, const PixelPoint& from, const PixelPoint& to) = 0;
    virtual ErrCode FrameRect(Drawer drawer, const PixelRect& rect) = 0;
    virtual ErrCode FillRect(Drawer drawer, const PixelRect& rect) = 0;
    virtual ErrCode FrameOval(Drawer drawer, const PixelRect& rect) = 0;
    virtual ErrCode FillOval(Drawer drawer, const PixelRect& rect) = 0;
    virtual ErrCode FramePolygon(Drawer drawer, const PixelPoint* points, std::int32_t count) = 0;
    virtual ErrCode FillPolygon(Drawer drawer, const PixelPoint* points, std::int32_t count) = 0;
    virtual ErrCode SetFont(Drawer drawer, DialogFont font) = 0;
    // `point` is the start of the text's baseline.
    virtual ErrCode DrawText(Drawer drawer, const char* text, const PixelPoint& point) = 0;
    virtual ErrCode DrawTextInBox(Drawer drawer, const PixelRect& box, const char* text,
                                  TextJustification justification) = 0;
    virtual ErrCode GetTextWidth(Drawer drawer, const char* text, std::int32_t* width) = 0;
    // The plug-in's picture or icon resource with its top-left corner at `point`.
    virtual ErrCode DrawResourcePicture(Drawer drawer, std::int32_t pictureId, const PixelPoint& point) = 0;
    virtual ErrCode DrawResourceIcon(Drawer drawer, std::int32_t iconId, const PixelPoint& point) = 0;
    // The picture in one of its forms; kPlainPicture draws as DrawResourcePicture does. A value
    // outside PictureVariant answers kBadParameterErr.
    virtual ErrCode DrawResourcePictureVariant(Drawer drawer, std::int32_t pictureId, PictureVariant variant,
                                               const PixelPoint& point) = 0;

    // The edges of a button inside `rect`, one pixel wide, lit from the top left, in the standard
    // colours whatever the drawer's colour: sunken (pressed) has the shadow on the top and left
    // edges and the light on the bottom and right; raised (up) the reverse.
    virtual ErrCode DrawSunkenRect(Drawer drawer, const PixelRect& rect) = 0;
    virtual ErrCode DrawRaisedRect(Drawer drawer, const PixelRect& rect) = 0;
    // Inverts the colours of what lies inside `rect` (a selected button's face).
    virtual ErrCode InvertRect(Drawer drawer, const PixelRect& rect) = 0;
};

}  // namespace host
