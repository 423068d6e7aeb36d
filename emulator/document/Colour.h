// Document colours as the screen shows them.
#pragma once

#include "host/PathSuites.h"

namespace emu {

struct Rgb {
    double red = 0, green = 0, blue = 0;  // 0..1
};

// Gray is ink (0 white, 1 black); process colours are converted without a colour profile.
// Values outside 0..1 are held to it.
Rgb ToRgb(const host::Colour& colour);

}  // namespace emu
