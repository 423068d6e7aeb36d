// Icons for widgets, drawn from a plug-in's SVG icon resources by the document renderer, and the
// letter badges that stand for the host's own tools, which have no icon resource.
#pragma once

#include <QIcon>
#include <filesystem>
#include <string>

#include "text/TextLayout.h"

namespace desk {

// The side of a tool button's icon, in view pixels.
inline constexpr int kToolIconSide = 24;

// The SVG file drawn into a square of `side` view pixels (its page fitted into it) at 1 and 2
// device pixels a view pixel; a null icon when it cannot be read.
QIcon SvgIcon(const std::filesystem::path& file, int side, const emu::TextLayout& layout);

// A square badge of `side` view pixels with the first letters of `title`'s words.
QIcon BadgeIcon(const std::string& title, int side);

}  // namespace desk
