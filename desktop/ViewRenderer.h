// The document as the canvas shows it: drawn into a backing image of the view's device pixels
// by the renderer of the PNG export, then drawn again only where it changed (the ink of the
// top-level art that changed, before and after) or where a scroll uncovered it. Each part is
// drawn with only the art that reaches it, in tiles shared out among the processor's cores, and
// within a time budget a frame: a zoom shows at once the picture it had, scaled, and sharpens it
// tile by tile from the next frame on, the tiles near the middle first. Top-level art that changes again and again
// while nothing is drawn over it (the label being drawn, on top of its layer) becomes live: the picture of everything
// else is kept without it, and it is drawn over that picture at each frame, so that a drag step draws the label alone.
#pragma once

#include <cairo.h>

#include <QImage>
#include <QRegion>
#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>

#include "document/Document.h"

namespace desk {

// The side of a tile drawn at once by one thread, in device pixels.
inline constexpr int kTileSide = 64;

class ViewRenderer {
public:
    // Brings the picture of `document` in `view` at `devicePixelRatio` device pixels a view pixel
    // up to date, drawing tiles for about `budget` (at least one round of them). False when
    // tiles are left to draw: the picture shows them as they were, and a later call goes on.
    bool Update(const emu::Document& document, const emu::View& view, double devicePixelRatio,
                std::chrono::microseconds budget);
    // The picture as it stands, live art over the rest; null before the first Update.
    const QImage& Image() const { return live_.empty() ? image_ : shown_; }
    // The top-level art drawn live now, by id, for tests.
    const std::vector<std::uint64_t>& Live() const { return live_; }
    // True while tiles are left to draw.
    bool Pending() const { return !dirty_.isEmpty() || all_; }

    // Layers were shown, hidden, added or reordered: everything is drawn again, in the new order.
    void LayersChanged();
    // The document changed in ways not told (a new document, an undo): everything is drawn and
    // measured again.
    void DocumentReplaced();
    // The top-level art of these ids (right inside a layer) was made, changed or taken away since
    // the last picture: what it painted before and what it paints now are drawn again.
    void TopsChanged(const emu::Document& document, std::span<const std::uint64_t> ids);

    // Device pixels drawn by the last Update, for benchmarks and tests.
    std::int64_t LastDrawnPixels() const { return lastDrawn_; }

private:
    // The part of the page that covers `area` (document points, either corner order) is out of date.
    void Invalidate(const host::RealRect& area);

    struct Placement {
        double zoom = 0;
        double ratio = 0;
        int width = 0, height = 0;        // device pixels
        double originH = 0, originV = 0;  // the document's (0, 0) in device pixels
        cairo_matrix_t mapping{};         // document points to device pixels
    };
    // Keeps what the image showed in the new placement: moved by a scroll of whole pixels, else
    // scaled (to be drawn again); true when the picture is such a scaled stand-in.
    bool Replace(const Placement& now);
    void DrawTile(const emu::Document& document, const QRect& tile, unsigned char* pixels, std::mutex* shared) const;
    // Makes `id` live when it is on top of the topmost visible layer (only live art above it) and
    // the live art stay few; false when it cannot be.
    bool MakeLive(const emu::Document& document, std::uint64_t id);
    // Live art back into the kept picture (where it paints, drawn again).
    void EndLive();
    // The picture shown: the kept one with the live art drawn over it.
    void DrawLive(const emu::Document& document);
    bool IsLive(std::uint64_t id) const { return std::find(live_.begin(), live_.end(), id) != live_.end(); }

    QImage image_;  // the picture of all but the live art
    QImage shown_;  // image_ with the live art over it, while there is live art
    // Live top-level art, bottom first.
    std::vector<std::uint64_t> live_;
    bool liveStale_ = true;  // shown_ is to be made again
    std::optional<Placement> placed_;
    bool all_ = true;
    QRegion dirty_;                      // device pixels
    std::vector<host::RealRect> areas_;  // document areas asked for since the last picture
    // The ink (InkBounds) of each top-level art as last drawn, by id; nullopt: it may paint
    // anywhere. Made when unknown and drawing begins.
    std::unordered_map<std::uint64_t, std::optional<host::RealRect>> inks_;
    bool inksKnown_ = false;
    // The same inks in the order the renderer meets the top-level art (visible layers bottom
    // first, each bottom first), so that a tile reads them in step with it; made again when art
    // comes or goes. A tile that finds itself out of step looks the rest up in inks_.
    struct OrderedInk {
        std::uint64_t id;
        std::optional<host::RealRect> ink;
    };
    std::vector<OrderedInk> ordered_;
    std::unordered_map<std::uint64_t, std::size_t> positions_;  // of ordered_'s entries, by id
    bool orderStale_ = true;
    std::int64_t lastDrawn_ = 0;
};

}  // namespace desk
