/*
 * Two lookups without state: one gives a drawing operation a short printable name, the other turns
 * a standard colour number into its 16-bit RGB value and refuses numbers outside its table.
 */
#include "dialogs/DisplayList.h"

#include "host/Suites.h"

namespace emu {

// The names are string literals, so a caller may keep the pointer and must not free it.
const char* DrawOpName(DrawOp op) {
    switch (op) {
        case DrawOp::Clear:
            return "clear";
        case DrawOp::Line:
            return "line";
        case DrawOp::FrameRect:
            return "frameRect";
        case DrawOp::FillRect:
            return "fillRect";
        case DrawOp::FrameOval:
            return "frameOval";
        case DrawOp::FillOval:
            return "fillOval";
        case DrawOp::FramePolygon:
            return "framePolygon";
        case DrawOp::FillPolygon:
            return "fillPolygon";
        case DrawOp::Text:
            return "text";
        case DrawOp::TextInBox:
            return "textInBox";
        case DrawOp::Picture:
            return "picture";
        case DrawOp::Icon:
            return "icon";
        case DrawOp::SunkenRect:
            return "sunkenRect";
        case DrawOp::RaisedRect:
            return "raisedRect";
        case DrawOp::InvertRect:
            return "invertRect";
    }
    // Reached only by a value that is no enumerator, such as one cast from an integer. With no
    // default in the switch, a compiler can warn when a new operation lacks a name.
    return "?";
}

// A null `colour` just tests whether the number is known; on false `colour` is left untouched.
bool StandardColourRGB(std::int32_t standardColour, host::RGBColour16* colour) {
    // Indexed by the standard colour number, so the order of the rows matters: number 2 gives
    // {0x3333, 0x6666, 0xCCCC}.
    static constexpr host::RGBColour16 kColours[] = {
        {0x0000, 0x0000, 0x0000},  // black
        {0xFFFF, 0xFFFF, 0xFFFF},  // white
        {0x3333, 0x6666, 0xCCCC},  // hilite
        {0xFFFF, 0xFFFF, 0xFFFF},  // hilite text
        {0xEEEE, 0xEEEE, 0xEEEE},  // light
        {0xDDDD, 0xDDDD, 0xDDDD},  // background
        {0x8888, 0x8888, 0x8888},  // shadow
        {0xAAAA, 0xAAAA, 0xAAAA},  // disabled
        {0xDDDD, 0xDDDD, 0xDDDD},  // button up
        {0xBBBB, 0xBBBB, 0xBBBB},  // button down
        {0x6666, 0x6666, 0x6666},  // button down shadow
        {0xFFFF, 0xFFFF, 0xCCCC},  // tooltip background
        {0x0000, 0x0000, 0x0000},  // tooltip foreground
        {0xEEEE, 0xEEEE, 0xEEEE},  // window
        {0x0000, 0x0000, 0x0000},  // foreground
        {0xFFFF, 0xFFFF, 0xFFFF},  // text edit background
        {0xFFFF, 0x0000, 0x0000},  // red
    };
    // Catches a row added or lost, but not two rows swapped.
    static_assert(sizeof kColours / sizeof kColours[0] == host::kRedColour + 1);
    if (standardColour < 0 || standardColour > host::kRedColour) return false;
    if (colour != nullptr) *colour = kColours[standardColour];
    return true;
}

}  // namespace emu
