/*
 * Looks a cursor up by plug-in address, id and pixel ratio; on a miss it reads the resource, draws
 * it through Cairo and stores the outcome.
 */
#include "PluginCursors.h"

#include <QPixmap>
#include <cmath>

#include "CairoImage.h"
#include "io/SvgReader.h"
#include "pictures/HostViewPicture.h"

namespace desk {

std::optional<QCursor> PluginCursors::Cursor(const emu::LoadedPlugin& plugin, std::int32_t id, double ratio) {
    const auto key = std::make_tuple(&plugin, id, ratio);
    auto found = made_.find(key);
    if (found != made_.end()) return found->second;
    std::optional<QCursor> cursor;
    if (const emu::CursorResource* resource = plugin.resources.Cursor(id)) {
        std::string error;
        const emu::CursorPicture picture = emu::ReadCursorPicture(*resource, host_.Layout(), &error);
        if (picture.picture == nullptr) {
            host_.Warn("the cursor's picture " + resource->file.string() + " is left out (" + error + ")");
        } else {
            const double cssWidth = picture.picture->width / emu::kSvgPointsPerPixel;
            const double cssHeight = picture.picture->height / emu::kSvgPointsPerPixel;
            // Rounding up keeps a fractional last row or column: 16.3 view pixels at ratio 1 need
            // 17 device pixels.
            QImage image = NewCairoImage(int(std::ceil(cssWidth * ratio)), int(std::ceil(cssHeight * ratio)), ratio);
            DrawInto(image, [&](cairo_t* cr) {
                emu::DrawCursorPicture(picture, picture.hotSpotH * ratio, picture.hotSpotV * ratio, ratio, cr);
            });
            // QCursor takes the hot spot in view pixels, while the drawing above needed it
            // multiplied by the ratio.
            cursor = QCursor(QPixmap::fromImage(image), picture.hotSpotH, picture.hotSpotV);
        }
    }
    // An empty result is stored too, so a failed picture is not read and warned about again under
    // the same key.
    made_.emplace(key, cursor);
    return cursor;
}

}  // namespace desk
