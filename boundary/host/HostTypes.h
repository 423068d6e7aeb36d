// Basic types shared by the plug-in and its host: error codes, geometry records, handles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

// Every host operation answers a 32-bit code; 0 is success.
using ErrCode = std::int32_t;

// A four-character code, most significant byte first: FourCC("!MSG").
constexpr ErrCode FourCC(const char (&code)[5]) {
    return static_cast<ErrCode>((static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
                                (static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
                                (static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])));
}

// "CANT" for a code of four printable characters, the decimal number otherwise.
inline std::string ErrorCodeText(ErrCode code) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((static_cast<std::uint32_t>(code) >> shift) & 0xFF);
        if (c < 0x20 || c > 0x7E) return std::to_string(code);
        text += c;
    }
    return text;
}

inline constexpr ErrCode kNoErr = 0;
inline constexpr ErrCode kUnhandledMsgErr = FourCC("!MSG");  // the message was not handled
inline constexpr ErrCode kOutOfMemoryErr = FourCC("!MEM");
inline constexpr ErrCode kCantHappenErr = FourCC("CANT");    // an unexpected failure
inline constexpr ErrCode kBadParameterErr = FourCC("PARM");  // null pointer, bad enum, bad size
inline constexpr ErrCode kStaleHandleErr = FourCC("DEAD");   // the handle designates nothing live
inline constexpr ErrCode kWrongKindErr = FourCC("KIND");     // e.g. a path call on a group
inline constexpr ErrCode kOutOfRangeErr = FourCC("RANG");    // an index past the end
inline constexpr ErrCode kNotFoundErr = FourCC("NTFD");      // no such entry, name or resource
inline constexpr ErrCode kNoDocumentErr = FourCC("NDOC");
inline constexpr ErrCode kSuiteNotFoundErr = FourCC("SUIT");  // suite name or version unknown
inline constexpr ErrCode kAlreadyExistsErr = FourCC("EXST");

// Document coordinates: points (1/72 inch), y growing upwards.
struct RealPoint {
    float x = 0;
    float y = 0;
};

// A document rectangle; with y up, top >= bottom for a non-empty rectangle.
struct RealRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct RealMatrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// View and dialog pixels: y grows downwards.
struct PixelPoint {
    std::int32_t h = 0;
    std::int32_t v = 0;
};

struct PixelRect {
    std::int32_t top = 0;
    std::int32_t left = 0;
    std::int32_t bottom = 0;
    std::int32_t right = 0;
};

// Screen colour: three 16-bit channels.
struct RGBColour16 {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
};

// Opaque handles. The host gives them meaning; a handle may outlive what it designates,
// and every call on a stale handle answers kStaleHandleErr, unless an argument is bad
// (Conventions.h: arguments are checked first).
#define HOST_DECLARE_HANDLE(Name) \
    struct Name##Opaque;          \
    using Name = Name##Opaque*

HOST_DECLARE_HANDLE(PluginRef);
HOST_DECLARE_HANDLE(ArtHandle);
HOST_DECLARE_HANDLE(LayerHandle);
HOST_DECLARE_HANDLE(ViewHandle);
HOST_DECLARE_HANDLE(MenuItemHandle);
HOST_DECLARE_HANDLE(MenuGroupHandle);
HOST_DECLARE_HANDLE(ToolHandle);
HOST_DECLARE_HANDLE(NotifierHandle);
HOST_DECLARE_HANDLE(AnnotatorHandle);
HOST_DECLARE_HANDLE(AnnotationDrawer);
HOST_DECLARE_HANDLE(IconHandle);
HOST_DECLARE_HANDLE(DialogHandle);
HOST_DECLARE_HANDLE(ItemHandle);
HOST_DECLARE_HANDLE(ListHandle);
HOST_DECLARE_HANDLE(EntryHandle);
HOST_DECLARE_HANDLE(DialogNotifier);
HOST_DECLARE_HANDLE(Tracker);
HOST_DECLARE_HANDLE(Drawer);

#undef HOST_DECLARE_HANDLE

}  // namespace host
