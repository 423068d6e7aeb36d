#include "io/RenderBands.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "io/Render.h"
#include "io/RenderKept.h"
#include "io/RenderPaint.h"

namespace emu {
namespace {

bool Meets(const host::RealRect& a, const host::RealRect& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

// Calls `visit` with `art` and all it holds.
template <typename Visit>
void EachWithin(const Art& art, Visit visit) {
    std::vector<const Art*> pending = {&art};
    while (!pending.empty()) {
        const Art* at = pending.back();
        pending.pop_back();
        visit(*at);
        for (const Art* child = at->top; child != nullptr; child = child->below) pending.push_back(child);
    }
}

// Whether a band draws `art` (top-level) as the whole page does: plain colours, texts, opacities,
// and no art that librsvg draws.
bool BandsDraw(const Art& art) {
    bool plain = true;
    EachWithin(art, [&](const Art& at) {
        const PathPaint* paint = at.paint.get();
        if (at.kind == host::ArtKind::Unknown || DrawnThroughLibrsvg(at) ||
            (paint != nullptr &&
             (paint->fill || paint->stroke || !paint->fillRef.empty() || !paint->strokeRef.empty())))
            plain = false;
    });
    return plain;
}

// The tallest line of the texts in `art` and all it holds, in points; 0 when it holds none.
double TallestText(const Document& document, const Art& art) {
    double tallest = 0;
    EachWithin(art, [&](const Art& at) {
        if (at.kind != host::ArtKind::Text || !at.text) return;
        const host::RealRect bounds = document.Bounds(at);
        tallest = std::max(tallest, std::fabs(double(bounds.top) - bounds.bottom));
    });
    return tallest;
}

// A context over `image`'s pixels of its own, for one thread.
cairo_t* ContextOver(cairo_surface_t* image) {
    cairo_surface_t* own =
        cairo_image_surface_create_for_data(cairo_image_surface_get_data(image), cairo_image_surface_get_format(image),
                                            cairo_image_surface_get_width(image), cairo_image_surface_get_height(image),
                                            cairo_image_surface_get_stride(image));
    cairo_t* cr = cairo_create(own);
    cairo_surface_destroy(own);  // the context holds it
    return cr;
}

// The top-level art of a page in the order DrawDocument meets it, with its ink, in turns: runs
// drawn in bands, and runs drawn whole.
class PageBands {
public:
    PageBands(const Document& document, double scale) : document_(document), scale_(scale) {
        const double height = std::isfinite(document.height) ? document.height : 0;
        const double width = std::isfinite(document.width) ? document.width : 0;
        rows_ = static_cast<int>(std::ceil(height * scale));
        columns_ = std::ceil(width * scale);
        const auto& layers = document.Layers();
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
            const Art* group = (*layer)->group;
            if (!(*layer)->visible || group == nullptr) continue;
            // A layer librsvg draws is drawn whole, and turns cannot split one composited at an opacity.
            if (DrawnThroughLibrsvg(*group)) splittable_ = false;
            for (const Art* art = group->bottom; art != nullptr; art = art->above) {
                const bool banded = BandsDraw(*art);
                if (!banded && DrawnOpacity(group->opacity) < 1) splittable_ = false;
                std::optional<host::RealRect> ink = InkBounds(document, *art);
                // Glyphs may reach past the share of their line InkBounds allows: a whole line more.
                if (const double line = ink ? TallestText(document, *art) : 0; line > 0) {
                    const auto grow = static_cast<float>(line);
                    ink = host::RealRect{ink->left - grow, ink->top + grow, ink->right + grow, ink->bottom - grow};
                }
                if (turns_.empty() || turns_.back().banded != banded) turns_.push_back({tops_.size(), 0, banded});
                positions_.emplace(art, tops_.size());
                tops_.push_back({art, ink});
                turns_.back().end = tops_.size();
            }
        }
    }

    struct Turn {
        std::size_t first = 0, end = 0;  // of the top-level art, in order
        bool banded = true;
    };
    // False when the page is to be drawn whole.
    bool Splittable() const { return splittable_; }
    const std::vector<Turn>& Turns() const { return turns_; }

    // What DrawDocument draws of `turn` for `band`: its top-level art whose ink reaches the band's
    // rows (all of it when the band holds every row) and of plain strokes only the curves that
    // reach them.
    DrawScope Scope(const Turn& turn, const Band& band) const {
        DrawScope scope;
        scope.sharedLock = &shared_;
        const bool all = band.top <= 0 && band.bottom >= rows_;
        // The band's rows in document points (y up from the page's bottom), the picture's columns across.
        const double height = std::isfinite(document_.height) ? document_.height : 0;
        const host::RealRect area{0, static_cast<float>(height - band.top / scale_),
                                  static_cast<float>(columns_ / scale_),
                                  static_cast<float>(height - band.bottom / scale_)};
        if (!all) scope.area = area;
        // The renderer meets the top-level art in the order of tops_; a step out of that order
        // (art drawn through librsvg asks about its children) looks the art up.
        scope.drawTop = [this, area, all, turn, step = std::size_t{0}](const Art& top) mutable {
            std::size_t at = tops_.size();
            if (step < tops_.size() && tops_[step].art == &top) {
                at = step++;
            } else if (const auto found = positions_.find(&top); found != positions_.end()) {
                at = found->second;
            }
            if (at < turn.first || at >= turn.end) return false;
            return all || !tops_[at].ink || Meets(*tops_[at].ink, area);
        };
        return scope;
    }

private:
    struct Top {
        const Art* art = nullptr;
        std::optional<host::RealRect> ink;
    };

    const Document& document_;
    double scale_;
    int rows_ = 0;
    double columns_ = 0;
    bool splittable_ = true;
    std::vector<Top> tops_;
    std::unordered_map<const Art*, std::size_t> positions_;  // of tops_'s entries
    std::vector<Turn> turns_;
    mutable std::mutex shared_;
};

}  // namespace

int DrawingThreads(int asked) {
    if (asked >= 1) return asked;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

cairo_status_t DrawInBands(cairo_surface_t* image, int threads,
                           const std::function<void(cairo_t*, const Band&)>& draw) {
    if (cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE) return CAIRO_STATUS_SURFACE_TYPE_MISMATCH;
    const int rows = cairo_image_surface_get_height(image), width = cairo_image_surface_get_width(image);
    const int bands = (rows + kBandRows - 1) / kBandRows;
    const int workers = std::min(DrawingThreads(threads), bands);
    if (workers <= 1) {
        cairo_t* cr = cairo_create(image);
        draw(cr, {0, rows});
        const cairo_status_t status = cairo_status(cr);
        cairo_destroy(cr);
        return status;
    }
    cairo_surface_flush(image);
    std::atomic<int> next{0};
    std::vector<cairo_status_t> statuses(static_cast<std::size_t>(workers), CAIRO_STATUS_SUCCESS);
    const auto work = [&](std::size_t worker) {
        cairo_t* cr = ContextOver(image);
        for (int band = next++; band < bands && cairo_status(cr) == CAIRO_STATUS_SUCCESS; band = next++) {
            const Band part{band * kBandRows, std::min(rows, (band + 1) * kBandRows)};
            cairo_save(cr);
            cairo_rectangle(cr, 0, part.top, width, part.bottom - part.top);
            cairo_clip(cr);
            draw(cr, part);
            cairo_restore(cr);
        }
        statuses[worker] = cairo_status(cr);
        cairo_surface_flush(cairo_get_target(cr));
        cairo_destroy(cr);
    };
    std::vector<std::thread> helpers;
    for (int worker = 1; worker < workers; ++worker) helpers.emplace_back(work, static_cast<std::size_t>(worker));
    work(0);
    for (std::thread& helper : helpers) helper.join();
    cairo_surface_mark_dirty(image);
    for (const cairo_status_t status : statuses)
        if (status != CAIRO_STATUS_SUCCESS) return status;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t DrawPageInBands(const Document& document, cairo_surface_t* image, double scale, int threads,
                               const std::function<void(cairo_t*)>& under) {
    std::optional<PageBands> page;
    if (DrawingThreads(threads) > 1) page.emplace(document, scale);
    if (!page || !page->Splittable()) {
        return DrawInBands(image, 1, [&](cairo_t* cr, const Band&) {
            under(cr);
            cairo_scale(cr, scale, scale);
            DrawDocument(document, cr);
        });
    }
    cairo_status_t status = DrawInBands(image, threads, [&](cairo_t* cr, const Band&) { under(cr); });
    for (const PageBands::Turn& turn : page->Turns()) {
        if (status != CAIRO_STATUS_SUCCESS) break;
        status = DrawInBands(image, turn.banded ? threads : 1, [&](cairo_t* cr, const Band& band) {
            cairo_scale(cr, scale, scale);
            DrawDocument(document, cr, page->Scope(turn, band));
        });
    }
    return status;
}

}  // namespace emu
