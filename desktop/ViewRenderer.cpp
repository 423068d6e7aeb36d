#include "ViewRenderer.h"

#include <QPainter>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <unordered_set>

#include "CairoImage.h"
#include "base/Handles.h"
#include "io/Render.h"
#include "pictures/HostViewPicture.h"

namespace desk {
namespace {

using Clock = std::chrono::steady_clock;

// Device pixels added around an area asked for, for the antialiasing of its edges.
constexpr int kAntialiasMargin = 1;
// At most this many top-level art are drawn live at once; past it they go back into the picture.
constexpr std::size_t kMaxLive = 16;
// A scroll shift within this much of a whole device pixel counts as whole.
constexpr double kWholePixelSlack = 1e-3;

// The view's mapping in device pixels.
cairo_matrix_t DeviceMapping(const emu::View& view, double ratio) {
    cairo_matrix_t m;
    emu::ViewMapping(view, &m);
    cairo_matrix_t scale;
    cairo_matrix_init_scale(&scale, ratio, ratio);
    cairo_matrix_multiply(&m, &m, &scale);
    return m;
}

// The ink of every top-level art of the document.
void RecordInks(const emu::Document& document, std::unordered_map<std::uint64_t, std::optional<host::RealRect>>* inks) {
    inks->clear();
    for (const auto& layer : document.Layers())
        for (const emu::Art* top = layer->group->top; top != nullptr; top = top->below)
            inks->emplace(top->id, emu::InkBounds(document, *top));
}

// The top-level art of the visible layers in the order DrawDocument draws them.
template <typename Visit>
void EachDrawnTop(const emu::Document& document, Visit visit) {
    const auto& layers = document.Layers();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (!(*layer)->visible || (*layer)->group == nullptr) continue;
        for (const emu::Art* top = (*layer)->group->bottom; top != nullptr; top = top->above) visit(*top);
    }
}

bool Meets(const host::RealRect& a, const host::RealRect& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

// The box of `rect`'s corners mapped by `m`, as document points (top above bottom) or device
// pixels (top below bottom): `yUp` says which.
host::RealRect Mapped(const cairo_matrix_t& m, double left, double top, double right, double bottom, bool yUp) {
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    for (double x : {left, right})
        for (double y : {top, bottom}) {
            double h = x, v = y;
            cairo_matrix_transform_point(&m, &h, &v);
            l = std::min(l, h), r = std::max(r, h), t = std::min(t, v), b = std::max(b, v);
        }
    return yUp ? host::RealRect{float(l), float(b), float(r), float(t)}
               : host::RealRect{float(l), float(t), float(r), float(b)};
}

// The tiles of the grid that `region` covers, each cut to the region's bounding rectangles and
// the picture, nearest the picture's middle first.
std::vector<QRect> Tiles(const QRegion& region, const QRect& picture) {
    std::vector<QRect> tiles;
    for (const QRect& rect : region) {
        const QRect inside = rect.intersected(picture);
        if (inside.isEmpty()) continue;
        for (int top = inside.top() / kTileSide * kTileSide; top <= inside.bottom(); top += kTileSide)
            for (int left = inside.left() / kTileSide * kTileSide; left <= inside.right(); left += kTileSide)
                tiles.push_back(QRect(left, top, kTileSide, kTileSide).intersected(inside));
    }
    const QPoint middle = picture.center();
    std::stable_sort(tiles.begin(), tiles.end(), [&](const QRect& a, const QRect& b) {
        return (a.center() - middle).manhattanLength() < (b.center() - middle).manhattanLength();
    });
    return tiles;
}

}  // namespace

void ViewRenderer::DocumentReplaced() {
    live_.clear();
    shown_ = QImage();
    all_ = true;
    inksKnown_ = false;
    inks_.clear();
    orderStale_ = true;
}

void ViewRenderer::LayersChanged() {
    live_.clear();
    shown_ = QImage();
    all_ = true;
    orderStale_ = true;
}

void ViewRenderer::Invalidate(const host::RealRect& area) { areas_.push_back(area); }

bool ViewRenderer::MakeLive(const emu::Document& document, std::uint64_t id) {
    if (IsLive(id)) return true;
    if (live_.size() >= kMaxLive) return false;
    // The topmost visible layer, drawn as it is (no opacity of its own), and the art on top of it
    // down to `id` all live.
    const emu::Layer* top = nullptr;
    for (const auto& layer : document.Layers())
        if (layer->visible && layer->group != nullptr) {
            top = layer.get();
            break;
        }
    if (top == nullptr || top->group->opacity != 1) return false;
    std::vector<std::uint64_t> above;
    for (const emu::Art* art = top->group->top; art != nullptr; art = art->below) {
        if (art->id == id) {
            // Live art is drawn bottom first: `id` goes below the live art above it.
            live_.insert(live_.begin(), id);
            return true;
        }
        if (!IsLive(art->id)) return false;
    }
    return false;
}

void ViewRenderer::EndLive() {
    if (live_.empty()) return;
    for (std::uint64_t id : live_) {
        const auto ink = inks_.find(id);
        if (ink == inks_.end() || !ink->second)
            all_ = true;
        else if (ink->second->left <= ink->second->right)
            Invalidate(*ink->second);
    }
    live_.clear();
    shown_ = QImage();
}

void ViewRenderer::TopsChanged(const emu::Document& document, std::span<const std::uint64_t> ids) {
    if (!inksKnown_) {
        all_ = true;
        return;
    }
    // Art that changes while live, or can become so, is drawn over the picture: the picture keeps
    // it out from now on, so only what it painted there before is drawn again, once. Any other
    // change ends the live art.
    const std::unordered_set<std::uint64_t> livedBefore(live_.begin(), live_.end());
    liveStale_ = true;
    bool liveOnly = true;
    for (std::uint64_t id : ids) {
        const emu::Art* art = document.FindArt(emu::HandleOfNumber<host::ArtHandle>(id));
        if (art == nullptr || !MakeLive(document, id)) liveOnly = false;
    }
    if (!liveOnly) EndLive();
    for (std::uint64_t id : ids) {
        auto known = inks_.find(id);
        const bool wasKept = known != inks_.end();
        if (wasKept) {
            // Live art that was live before is not in the picture: nothing of it to draw again there.
            if (!(liveOnly && livedBefore.contains(id))) {
                if (!known->second)
                    all_ = true;
                else if (known->second->left <= known->second->right)
                    Invalidate(*known->second);
            }
            inks_.erase(known);
        }
        const emu::Art* art = document.FindArt(emu::HandleOfNumber<host::ArtHandle>(id));
        if (art == nullptr || art->parent == nullptr || art->parent->parent != nullptr) continue;
        const std::optional<host::RealRect> ink = emu::InkBounds(document, *art);
        // Live art is drawn over the picture, not into it.
        if (!(liveOnly && IsLive(id))) {
            if (!ink)
                all_ = true;
            else if (ink->left <= ink->right)
                Invalidate(*ink);
        }
        inks_.emplace(id, ink);
        // Art that stays changes its ink in place; art that came or went puts the order out of date.
        const auto at = positions_.find(id);
        if (at == positions_.end() || known == inks_.end())
            orderStale_ = true;
        else
            ordered_[at->second].ink = ink;
    }
    for (std::uint64_t id : ids)
        if (inks_.find(id) == inks_.end() && positions_.contains(id)) orderStale_ = true;
}

bool ViewRenderer::Replace(const Placement& now) {
    liveStale_ = true;
    const QRect whole(0, 0, now.width, now.height);
    if (placed_ && now.zoom == placed_->zoom && now.ratio == placed_->ratio && now.width == placed_->width &&
        now.height == placed_->height) {
        const double dh = now.originH - placed_->originH, dv = now.originV - placed_->originV;
        const double wholeH = std::round(dh), wholeV = std::round(dv);
        if (std::fabs(dh - wholeH) <= kWholePixelSlack && std::fabs(dv - wholeV) <= kWholePixelSlack) {
            // What stays in view moves with the scroll; what it uncovers is drawn.
            const QPoint shift(static_cast<int>(wholeH), static_cast<int>(wholeV));
            QImage moved = NewCairoImage(now.width, now.height, now.ratio);
            QPainter painter(&moved);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            QImage plain = image_;
            plain.setDevicePixelRatio(1);
            painter.scale(1 / now.ratio, 1 / now.ratio);
            painter.drawImage(shift, plain);
            painter.end();
            image_ = std::move(moved);
            dirty_ = dirty_.translated(shift) + (QRegion(whole) - QRegion(whole.translated(shift)));
            return false;
        }
    }
    // A zoom or a resize: the old picture, scaled into the new one, stands in until it is drawn.
    QImage scaled = NewCairoImage(now.width, now.height, now.ratio);
    bool standIn = false;
    if (placed_ && !image_.isNull()) {
        cairo_matrix_t oldToNew = placed_->mapping;
        if (cairo_matrix_invert(&oldToNew) == CAIRO_STATUS_SUCCESS) {
            cairo_matrix_multiply(&oldToNew, &oldToNew, &now.mapping);
            QPainter painter(&scaled);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.scale(1 / now.ratio, 1 / now.ratio);
            painter.setTransform(
                QTransform(oldToNew.xx, oldToNew.yx, oldToNew.xy, oldToNew.yy, oldToNew.x0, oldToNew.y0), true);
            QImage plain = image_;
            plain.setDevicePixelRatio(1);
            painter.drawImage(QPointF(0, 0), plain);
            standIn = true;
        }
    }
    image_ = std::move(scaled);
    all_ = true;
    return standIn;
}

bool ViewRenderer::Update(const emu::Document& document, const emu::View& view, double ratio,
                          std::chrono::microseconds budget) {
    const auto start = Clock::now();
    Placement now;
    now.mapping = DeviceMapping(view, ratio);
    now.zoom = view.zoom;
    now.ratio = ratio;
    now.width = static_cast<int>(std::lround(view.width * ratio));
    now.height = static_cast<int>(std::lround(view.height * ratio));
    now.originH = now.mapping.x0;
    now.originV = now.mapping.y0;
    bool standIn = false;
    if (!placed_ || image_.isNull() || now.zoom != placed_->zoom || now.ratio != placed_->ratio ||
        now.width != placed_->width || now.height != placed_->height || now.originH != placed_->originH ||
        now.originV != placed_->originV)
        standIn = Replace(now);
    placed_ = now;
    lastDrawn_ = 0;
    if (image_.isNull()) return true;

    const QRect whole(0, 0, now.width, now.height);
    if (all_) {
        dirty_ = QRegion(whole);
        areas_.clear();
        all_ = false;
    }
    for (const host::RealRect& area : areas_) {
        const host::RealRect r = Mapped(now.mapping, area.left, area.top, area.right, area.bottom, false);
        if (!(std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom))) {
            dirty_ = QRegion(whole);
            break;
        }
        const QRect pixels =
            QRect(QPoint(int(std::floor(r.left)) - kAntialiasMargin, int(std::floor(r.top)) - kAntialiasMargin),
                  QPoint(int(std::ceil(r.right)) + kAntialiasMargin, int(std::ceil(r.bottom)) + kAntialiasMargin))
                .intersected(whole);
        if (!pixels.isEmpty()) dirty_ += pixels;
    }
    areas_.clear();
    // The old picture scaled is shown at once; the tiles follow from the next frame on.
    if (dirty_.isEmpty() || standIn) {
        DrawLive(document);
        return dirty_.isEmpty();
    }
    if (!inksKnown_) {
        RecordInks(document, &inks_);
        inksKnown_ = true;
        orderStale_ = true;
    }
    if (orderStale_) {
        ordered_.clear();
        positions_.clear();
        EachDrawnTop(document, [&](const emu::Art& top) {
            const auto ink = inks_.find(top.id);
            positions_.emplace(top.id, ordered_.size());
            ordered_.push_back({top.id, ink != inks_.end() ? ink->second : std::nullopt});
        });
        orderStale_ = false;
    }

    // Rounds of tiles, one a thread, until the budget is spent.
    const std::vector<QRect> tiles = Tiles(dirty_, whole);
    const int threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    unsigned char* pixels = image_.bits();  // the image's own, not shared: the threads write into it
    std::mutex shared;
    std::size_t done = 0;
    while (done < tiles.size()) {
        const std::size_t round = std::min(tiles.size() - done, static_cast<std::size_t>(threads));
        std::atomic<std::size_t> next{done};
        const std::size_t end = done + round;
        const auto draw = [&] {
            for (std::size_t i = next++; i < end; i = next++) DrawTile(document, tiles[i], pixels, &shared);
        };
        std::vector<std::thread> helpers;
        for (std::size_t i = 1; i < round; ++i) helpers.emplace_back(draw);
        draw();
        for (std::thread& helper : helpers) helper.join();
        for (std::size_t i = done; i < end; ++i) {
            dirty_ -= tiles[i];
            lastDrawn_ += std::int64_t(tiles[i].width()) * tiles[i].height();
        }
        done = end;
        if (Clock::now() - start >= budget) break;
    }
    DrawLive(document);
    return dirty_.isEmpty();
}

void ViewRenderer::DrawLive(const emu::Document& document) {
    if (live_.empty() || (!liveStale_ && lastDrawn_ == 0 && !shown_.isNull())) return;
    liveStale_ = false;
    shown_ = image_.copy();
    host::RealRect area{INFINITY, -INFINITY, -INFINITY, INFINITY};
    for (std::uint64_t id : live_) {
        const auto ink = inks_.find(id);
        if (ink == inks_.end() || !ink->second || ink->second->left > ink->second->right) continue;
        area = {std::min(area.left, ink->second->left), std::max(area.top, ink->second->top),
                std::max(area.right, ink->second->right), std::min(area.bottom, ink->second->bottom)};
    }
    if (area.left > area.right) return;
    DrawInto(shown_, [&](cairo_t* cr) {
        cairo_transform(cr, &placed_->mapping);
        cairo_translate(cr, 0, std::isfinite(document.height) ? document.height : 0);
        cairo_scale(cr, 1, -1);  // the page as DrawDocument takes it: y down from the top left
        emu::DrawScope scope;
        scope.area = area;
        scope.drawTop = [&](const emu::Art& top) { return IsLive(top.id); };
        emu::DrawDocument(document, cr, scope);
    });
}

// A tile: its rows as a surface of their own (so that threads draw apart), clipped to it, with
// only the top-level art whose ink reaches it and only the curves of strokes that reach it.
void ViewRenderer::DrawTile(const emu::Document& document, const QRect& tile, unsigned char* pixels,
                            std::mutex* shared) const {
    cairo_matrix_t toDocument = placed_->mapping;
    if (cairo_matrix_invert(&toDocument) != CAIRO_STATUS_SUCCESS) return;
    const host::RealRect area =
        Mapped(toDocument, tile.left(), tile.top(), tile.left() + tile.width(), tile.top() + tile.height(), true);
    emu::ViewPicture picture;
    picture.width = image_.width();
    picture.height = image_.height();
    picture.documentToView = placed_->mapping;
    picture.scope.sharedLock = shared;
    picture.scope.area = area;
    std::size_t step = 0;
    picture.scope.drawTop = [&](const emu::Art& top) {
        if (!live_.empty() && IsLive(top.id)) {
            if (step < ordered_.size() && ordered_[step].id == top.id) ++step;
            return false;
        }
        if (step < ordered_.size() && ordered_[step].id == top.id) {
            const std::optional<host::RealRect>& ink = ordered_[step++].ink;
            return !ink || Meets(*ink, area);
        }
        const auto ink = inks_.find(top.id);
        return ink == inks_.end() || !ink->second || Meets(*ink->second, area);
    };
    unsigned char* rows = pixels + std::ptrdiff_t(tile.top()) * image_.bytesPerLine();
    cairo_surface_t* surface = cairo_image_surface_create_for_data(rows, CAIRO_FORMAT_ARGB32, image_.width(),
                                                                   tile.height(), int(image_.bytesPerLine()));
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, 0, -tile.top());
    cairo_rectangle(cr, tile.left(), tile.top(), tile.width(), tile.height());
    cairo_clip(cr);
    emu::DrawView(document, picture, cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
}

}  // namespace desk
