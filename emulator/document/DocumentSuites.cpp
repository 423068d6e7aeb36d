#include "document/DocumentSuites.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "document/TextCodec.h"
#include "host/Utf8.h"

namespace emu {

namespace {

using host::ErrCode;
using host::kBadParameterErr;
using host::kNoErr;

bool Finite(host::RealPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// What every suite needs: the document in front and handle lookups with their error codes.
class Access {
public:
    explicit Access(std::function<Document*()> current) : current_(std::move(current)) {}

protected:
    ErrCode Doc(Document** doc) const {
        *doc = current_();
        return *doc ? kNoErr : host::kNoDocumentErr;
    }
    ErrCode Find(host::ArtHandle handle, Art** art, Document** doc = nullptr) const {
        Document* d = current_();
        if (d == nullptr) return host::kNoDocumentErr;
        *art = d->FindArt(handle);
        if (*art == nullptr) return host::kStaleHandleErr;
        if (doc) *doc = d;
        return kNoErr;
    }
    ErrCode FindKind(host::ArtHandle handle, host::ArtKind kind, Art** art, Document** doc = nullptr) const {
        ErrCode error = Find(handle, art, doc);
        if (error == kNoErr && (*art)->kind != kind) error = host::kWrongKindErr;
        return error;
    }
    ErrCode FindLayer(host::LayerHandle handle, Layer** layer) const {
        Document* d = current_();
        if (d == nullptr) return host::kNoDocumentErr;
        *layer = d->FindLayer(handle);
        return *layer ? kNoErr : host::kStaleHandleErr;
    }
    ErrCode FindView(host::ViewHandle handle, View** view, Document** doc = nullptr) const {
        Document* d = current_();
        if (d == nullptr) return host::kNoDocumentErr;
        *view = d->FindView(handle);
        if (doc) *doc = d;
        return *view ? kNoErr : host::kStaleHandleErr;
    }

private:
    std::function<Document*()> current_;
};

// ---------------------------------------------------------------------------------------------

class ArtSuiteImpl final : public host::ArtSuite, Access {
public:
    using Access::Access;

    ErrCode NewArt(host::ArtKind kind, host::PaintOrder order, host::ArtHandle prep, host::ArtHandle* art) override {
        if (art == nullptr || (kind != host::ArtKind::Group && kind != host::ArtKind::Path)) return kBadParameterErr;
        Document* doc;
        Art* reference;
        if (ErrCode e = Find(prep, &reference, &doc)) return e;
        Art* created = doc->NewArt(kind, order, reference);
        if (created == nullptr) return kBadParameterErr;
        *art = Document::Handle(created);
        return kNoErr;
    }
    ErrCode DisposeArt(host::ArtHandle handle) override {
        Document* doc;
        Art* art;
        if (ErrCode e = Find(handle, &art, &doc)) return e;
        if (art->parent == nullptr) return kBadParameterErr;
        doc->Dispose(art);
        return kNoErr;
    }
    bool IsLiveArt(host::ArtHandle handle) override {
        Art* art;
        return Find(handle, &art) == kNoErr;
    }
    ErrCode GetArtKind(host::ArtHandle handle, host::ArtKind* kind) override {
        Art* art;
        if (kind == nullptr) return kBadParameterErr;
        if (ErrCode e = Find(handle, &art)) return e;
        *kind = art->kind;
        return kNoErr;
    }
    ErrCode GetArtParent(host::ArtHandle handle, host::ArtHandle* parent) override {
        return Related(handle, parent, [](const Art& a) { return a.parent; });
    }
    ErrCode GetArtFirstChild(host::ArtHandle handle, host::ArtHandle* child) override {
        return Related(handle, child, [](const Art& a) { return a.top; });
    }
    ErrCode GetArtSibling(host::ArtHandle handle, host::ArtHandle* sibling) override {
        return Related(handle, sibling, [](const Art& a) { return a.below; });
    }
    ErrCode GetArtPriorSibling(host::ArtHandle handle, host::ArtHandle* sibling) override {
        return Related(handle, sibling, [](const Art& a) { return a.above; });
    }
    ErrCode GetFirstArtOfLayer(host::LayerHandle handle, host::ArtHandle* art) override {
        Layer* layer;
        if (art == nullptr) return kBadParameterErr;
        if (ErrCode e = FindLayer(handle, &layer)) return e;
        *art = Document::Handle(layer->group);
        return kNoErr;
    }
    ErrCode GetLayerOfArt(host::ArtHandle handle, host::LayerHandle* layer) override {
        Art* art;
        if (layer == nullptr) return kBadParameterErr;
        if (ErrCode e = Find(handle, &art)) return e;
        *layer = Document::Handle(art->layer);
        return kNoErr;
    }
    ErrCode SetArtName(host::ArtHandle handle, const char* name) override {
        Art* art;
        if (name == nullptr) return kBadParameterErr;
        if (ErrCode e = Find(handle, &art)) return e;
        if (!host::IsValidUtf8(name)) return kBadParameterErr;
        art->name = name;
        art->named = true;
        return kNoErr;
    }
    ErrCode GetArtName(host::ArtHandle handle, char* name, std::size_t size, bool* isDefault) override {
        Art* art;
        if (ErrCode e = Find(handle, &art)) return e;
        if (ErrCode e = host::CopyTextOut(art->name, name, size)) return e;
        if (isDefault) *isDefault = !art->named;
        return kNoErr;
    }
    ErrCode GetArtBounds(host::ArtHandle handle, host::RealRect* bounds) override {
        Document* doc;
        Art* art;
        if (bounds == nullptr) return kBadParameterErr;
        if (ErrCode e = Find(handle, &art, &doc)) return e;
        *bounds = doc->Bounds(*art);
        return kNoErr;
    }
    ErrCode SetArtLocked(host::ArtHandle handle, bool locked) override {
        Art* art;
        if (ErrCode e = Find(handle, &art)) return e;
        art->locked = locked;
        return kNoErr;
    }
    ErrCode GetArtLocked(host::ArtHandle handle, bool* locked) override {
        Art* art;
        if (locked == nullptr) return kBadParameterErr;
        if (ErrCode e = Find(handle, &art)) return e;
        *locked = art->locked;
        return kNoErr;
    }

private:
    template <typename Relation>
    ErrCode Related(host::ArtHandle handle, host::ArtHandle* out, Relation relation) {
        Art* art;
        if (out == nullptr) return kBadParameterErr;
        if (ErrCode e = Find(handle, &art)) return e;
        *out = Document::Handle(relation(*art));
        return kNoErr;
    }
};

// ---------------------------------------------------------------------------------------------

class PathSuiteImpl final : public host::PathSuite, Access {
public:
    using Access::Access;

    ErrCode GetPathSegmentCount(host::ArtHandle handle, std::int32_t* count) override {
        Art* path;
        if (count == nullptr) return kBadParameterErr;
        if (ErrCode e = FindKind(handle, host::ArtKind::Path, &path)) return e;
        *count = static_cast<std::int32_t>(path->segments.size());
        return kNoErr;
    }
    ErrCode SetPathSegmentCount(host::ArtHandle handle, std::int32_t count) override {
        Document* doc;
        Art* path;
        if (ErrCode e = FindKind(handle, host::ArtKind::Path, &path, &doc)) return e;
        if (count < 0 || count > host::kMaxPathSegments) return host::kOutOfRangeErr;
        host::PathSegment filler;
        if (!path->segments.empty()) {
            const host::RealPoint last = path->segments.back().p;
            filler = {last, last, last, true};
        }
        path->segments.resize(static_cast<std::size_t>(count), filler);
        doc->SegmentsChanged(*path);
        return kNoErr;
    }
    ErrCode GetPathSegments(host::ArtHandle handle, std::int32_t first, std::int32_t count,
                            host::PathSegment* segments) override {
        Art* path;
        if (segments == nullptr) return kBadParameterErr;
        if (ErrCode e = FindKind(handle, host::ArtKind::Path, &path)) return e;
        if (!InRange(*path, first, count)) return host::kOutOfRangeErr;
        std::copy_n(path->segments.begin() + first, count, segments);
        return kNoErr;
    }
    ErrCode SetPathSegments(host::ArtHandle handle, std::int32_t first, std::int32_t count,
                            const host::PathSegment* segments) override {
        Document* doc;
        Art* path;
        if (segments == nullptr) return kBadParameterErr;
        if (ErrCode e = FindKind(handle, host::ArtKind::Path, &path, &doc)) return e;
        if (!InRange(*path, first, count)) return host::kOutOfRangeErr;
        for (std::int32_t i = 0; i < count; ++i)
            if (!Finite(segments[i].p) || !Finite(segments[i].in) || !Finite(segments[i].out)) return kBadParameterErr;
        std::copy_n(segments, count, path->segments.begin() + first);
        doc->SegmentsChanged(*path);
        return kNoErr;
    }
    ErrCode GetPathClosed(host::ArtHandle handle, bool* closed) override {
        Art* path;
        if (closed == nullptr) return kBadParameterErr;
        if (ErrCode e = FindKind(handle, host::ArtKind::Path, &path)) return e;
        *closed = path->closed;
        return kNoErr;
    }
    ErrCode SetPathClosed(host::ArtHandle handle, bool closed) override {
        Document* doc;
        Art* path;
        if (ErrCode e = FindKind(handle, host::ArtKind::Path, &path, &doc)) return e;
        doc->SetClosed(*path, closed);
        return kNoErr;
    }
    ErrCode GetPathBezier(host::ArtHandle handle, std::int32_t index, host::Bezier* bezier) override {
        Document* doc;
        Art* path;
        if (bezier == nullptr) return kBadParameterErr;
        if (ErrCode e = FindKind(handle, host::ArtKind::Path, &path, &doc)) return e;
        return doc->Bezier(*path, index, bezier) ? kNoErr : host::kOutOfRangeErr;
    }

private:
    static bool InRange(const Art& path, std::int32_t first, std::int32_t count) {
        return first >= 0 && count >= 0 &&
               static_cast<std::size_t>(first) + static_cast<std::size_t>(count) <= path.segments.size();
    }
};

// ---------------------------------------------------------------------------------------------

class PathStyleSuiteImpl final : public host::PathStyleSuite, Access {
public:
    using Access::Access;

    ErrCode GetPathStyle(host::ArtHandle handle, host::PathStyle* style) override {
        Art* path;
        if (style == nullptr) return kBadParameterErr;
        if (ErrCode e = FindKind(handle, host::ArtKind::Path, &path)) return e;
        *style = path->style;
        return kNoErr;
    }
    ErrCode SetPathStyle(host::ArtHandle handle, const host::PathStyle& style) override {
        Art* path;
        if (ErrCode e = FindKind(handle, host::ArtKind::Path, &path)) return e;
        if (style.stroke.dash.count < 0 || style.stroke.dash.count > host::kMaxDashes) return kBadParameterErr;
        path->style = style;
        return kNoErr;
    }
};

// ---------------------------------------------------------------------------------------------

class TagSuiteImpl final : public host::TagSuite, Access {
public:
    using Access::Access;

    ErrCode SetTag(host::ArtHandle handle, const char* name, const char* type, const char* value) override {
        Art* art;
        if (name == nullptr || type == nullptr || value == nullptr) return kBadParameterErr;
        if (ErrCode e = Find(handle, &art)) return e;
        if (std::strcmp(type, host::kTagTypeString) != 0 || !host::IsValidUtf8(name) || !host::IsValidUtf8(value))
            return kBadParameterErr;
        art->tags[name] = value;
        return kNoErr;
    }
    ErrCode GetTag(host::ArtHandle handle, const char* name, char* value, std::size_t size) override {
        Art* art;
        if (name == nullptr) return kBadParameterErr;
        if (ErrCode e = Find(handle, &art)) return e;
        auto found = art->tags.find(name);
        if (found == art->tags.end()) return host::kNotFoundErr;
        if (value != nullptr) return host::CopyTextOut(found->second, value, size);
        return kNoErr;
    }
    ErrCode RemoveTag(host::ArtHandle handle, const char* name) override {
        Art* art;
        if (name == nullptr) return kBadParameterErr;
        if (ErrCode e = Find(handle, &art)) return e;
        return art->tags.erase(name) ? kNoErr : host::kNotFoundErr;
    }
};

// ---------------------------------------------------------------------------------------------

class LayerSuiteImpl final : public host::LayerSuite, Access {
public:
    using Access::Access;

    ErrCode CountLayers(std::int32_t* count) override {
        Document* doc;
        if (count == nullptr) return kBadParameterErr;
        if (ErrCode e = Doc(&doc)) return e;
        *count = static_cast<std::int32_t>(doc->Layers().size());
        return kNoErr;
    }
    ErrCode GetNthLayer(std::int32_t index, host::LayerHandle* layer) override {
        Document* doc;
        if (layer == nullptr) return kBadParameterErr;
        if (ErrCode e = Doc(&doc)) return e;
        if (index < 0 || static_cast<std::size_t>(index) >= doc->Layers().size()) return host::kOutOfRangeErr;
        *layer = Document::Handle(doc->Layers()[static_cast<std::size_t>(index)].get());
        return kNoErr;
    }
    ErrCode GetCurrentLayer(host::LayerHandle* layer) override {
        Document* doc;
        if (layer == nullptr) return kBadParameterErr;
        if (ErrCode e = Doc(&doc)) return e;
        *layer = Document::Handle(doc->CurrentLayer());
        return kNoErr;
    }
    ErrCode SetCurrentLayer(host::LayerHandle handle) override {
        Document* doc;
        Layer* layer;
        if (ErrCode e = Doc(&doc)) return e;
        if (ErrCode e = FindLayer(handle, &layer)) return e;
        doc->SetCurrentLayer(layer);
        return kNoErr;
    }
    ErrCode InsertLayer(host::LayerHandle prep, host::PaintOrder order, host::LayerHandle* layer) override {
        Document* doc;
        Layer* reference = nullptr;
        if (layer == nullptr) return kBadParameterErr;
        if (ErrCode e = Doc(&doc)) return e;
        if (prep != nullptr)
            if (ErrCode e = FindLayer(prep, &reference)) return e;
        Layer* inserted = doc->InsertLayer(reference, order);
        if (inserted == nullptr) return kBadParameterErr;
        *layer = Document::Handle(inserted);
        return kNoErr;
    }
    ErrCode GetLayerTitle(host::LayerHandle handle, char* title, std::size_t size) override {
        Layer* layer;
        if (ErrCode e = FindLayer(handle, &layer)) return e;
        return host::CopyTextOut(layer->title, title, size);
    }
    ErrCode SetLayerTitle(host::LayerHandle handle, const char* title) override {
        Layer* layer;
        if (title == nullptr || !host::IsValidUtf8(title)) return kBadParameterErr;
        if (ErrCode e = FindLayer(handle, &layer)) return e;
        layer->title = title;
        return kNoErr;
    }
    ErrCode GetLayerEditable(host::LayerHandle handle, bool* editable) override {
        return Read(handle, editable, &Layer::editable);
    }
    ErrCode SetLayerEditable(host::LayerHandle handle, bool editable) override {
        return Write(handle, editable, &Layer::editable);
    }
    ErrCode GetLayerVisible(host::LayerHandle handle, bool* visible) override {
        return Read(handle, visible, &Layer::visible);
    }
    ErrCode SetLayerVisible(host::LayerHandle handle, bool visible) override {
        return Write(handle, visible, &Layer::visible);
    }
    ErrCode GetLayerColour(host::LayerHandle handle, host::RGBColour16* colour) override {
        return Read(handle, colour, &Layer::colour);
    }
    ErrCode SetLayerColour(host::LayerHandle handle, const host::RGBColour16& colour) override {
        return Write(handle, colour, &Layer::colour);
    }

private:
    template <typename T>
    ErrCode Read(host::LayerHandle handle, T* out, T Layer::*field) {
        Layer* layer;
        if (out == nullptr) return kBadParameterErr;
        if (ErrCode e = FindLayer(handle, &layer)) return e;
        *out = layer->*field;
        return kNoErr;
    }
    template <typename T>
    ErrCode Write(host::LayerHandle handle, const T& value, T Layer::*field) {
        Layer* layer;
        if (ErrCode e = FindLayer(handle, &layer)) return e;
        layer->*field = value;
        return kNoErr;
    }
};

// ---------------------------------------------------------------------------------------------

class HitTestSuiteImpl final : public host::HitTestSuite, Access {
public:
    using Access::Access;

    ErrCode HitTest(host::ArtHandle scope, const host::RealPoint& point, float tolerance, std::int32_t request,
                    host::HitData* hit) override {
        Document* doc;
        Art* scopeArt = nullptr;
        if (hit == nullptr || !(tolerance >= 0) || !Finite(point)) return kBadParameterErr;
        if (ErrCode e = Doc(&doc)) return e;
        if (scope != nullptr)
            if (ErrCode e = Find(scope, &scopeArt)) return e;
        *hit = doc->HitTest(scopeArt, point, tolerance, request);
        return kNoErr;
    }
};

// ---------------------------------------------------------------------------------------------

class DocumentSuiteImpl final : public host::DocumentSuite, Access {
public:
    using Access::Access;

    ErrCode GetDocumentColourModel(host::DocumentColourModel* model) override {
        Document* doc;
        if (model == nullptr) return kBadParameterErr;
        if (ErrCode e = Doc(&doc)) return e;
        *model = static_cast<host::DocumentColourModel>(doc->colourModel);
        return kNoErr;
    }
    ErrCode SetDocumentColourModel(host::DocumentColourModel model) override {
        Document* doc;
        if (model != host::kDocumentGray && model != host::kDocumentRgb && model != host::kDocumentCmyk)
            return kBadParameterErr;
        if (ErrCode e = Doc(&doc)) return e;
        doc->colourModel = model;
        return kNoErr;
    }
};

// ---------------------------------------------------------------------------------------------

class ViewSuiteImpl final : public host::ViewSuite, Access {
public:
    using Access::Access;

    ErrCode GetFirstView(host::ViewHandle* view) override {
        Document* doc;
        if (view == nullptr) return kBadParameterErr;
        if (ErrCode e = Doc(&doc)) return e;
        *view = Document::Handle(&doc->FirstView());
        return kNoErr;
    }
    ErrCode GetViewZoom(host::ViewHandle handle, float* zoom) override {
        View* view;
        if (zoom == nullptr) return kBadParameterErr;
        if (ErrCode e = FindView(handle, &view)) return e;
        *zoom = view->zoom;
        return kNoErr;
    }
    ErrCode SetViewZoom(host::ViewHandle handle, float zoom) override {
        View* view;
        if (!std::isfinite(zoom)) return kBadParameterErr;
        if (ErrCode e = FindView(handle, &view)) return e;
        view->zoom = std::clamp(zoom, host::kMinZoom, host::kMaxZoom);
        return kNoErr;
    }
    ErrCode GetViewBounds(host::ViewHandle handle, host::PixelRect* bounds) override {
        View* view;
        if (bounds == nullptr) return kBadParameterErr;
        if (ErrCode e = FindView(handle, &view)) return e;
        *bounds = {0, 0, view->height, view->width};
        return kNoErr;
    }
    ErrCode ArtworkPointToViewPoint(host::ViewHandle handle, const host::RealPoint& artwork,
                                    host::PixelPoint* pixel) override {
        View* view;
        if (pixel == nullptr || !Finite(artwork)) return kBadParameterErr;
        if (ErrCode e = FindView(handle, &view)) return e;
        const double h = (double(artwork.x) - view->centre.x) * view->zoom + view->width / 2.0;
        const double v = (double(view->centre.y) - artwork.y) * view->zoom + view->height / 2.0;
        constexpr double kLimit = 1 << 30;
        *pixel = {static_cast<std::int32_t>(std::lround(std::clamp(h, -kLimit, kLimit))),
                  static_cast<std::int32_t>(std::lround(std::clamp(v, -kLimit, kLimit)))};
        return kNoErr;
    }
    ErrCode ViewPointToArtworkPoint(host::ViewHandle handle, const host::PixelPoint& pixel,
                                    host::RealPoint* artwork) override {
        View* view;
        if (artwork == nullptr) return kBadParameterErr;
        if (ErrCode e = FindView(handle, &view)) return e;
        *artwork = {static_cast<float>(view->centre.x + (pixel.h - view->width / 2.0) / view->zoom),
                    static_cast<float>(view->centre.y - (pixel.v - view->height / 2.0) / view->zoom)};
        return kNoErr;
    }
};

// ---------------------------------------------------------------------------------------------

class TextFrameSuiteImpl final : public host::TextFrameSuite, Access {
public:
    TextFrameSuiteImpl(std::function<Document*()> current, const FontCatalogue& fonts)
        : Access(std::move(current)), fonts_(fonts) {}

    ErrCode NewPointText(host::PaintOrder order, host::ArtHandle prep, host::TextOrientation orientation,
                         const host::RealPoint& anchor, host::ArtHandle* text) override {
        Document* doc;
        Art* reference;
        if (text == nullptr || orientation != host::kHorizontalText || !Finite(anchor)) return kBadParameterErr;
        if (ErrCode e = Find(prep, &reference, &doc)) return e;
        Art* created = doc->NewArt(host::ArtKind::Text, order, reference);
        if (created == nullptr) return kBadParameterErr;
        created->text->matrix.tx = anchor.x;
        created->text->matrix.ty = anchor.y;
        created->text->runs.front().style.font = std::max(fonts_.DefaultFace(), 0);
        doc->TextChanged(*created);
        *text = Document::Handle(created);
        return kNoErr;
    }
    ErrCode GetTextAnchor(host::ArtHandle handle, host::RealPoint* anchor) override {
        Art* text;
        if (anchor == nullptr) return kBadParameterErr;
        if (ErrCode e = FindKind(handle, host::ArtKind::Text, &text)) return e;
        *anchor = {text->text->matrix.tx, text->text->matrix.ty};
        return kNoErr;
    }
    ErrCode GetTextMatrix(host::ArtHandle handle, host::RealMatrix* matrix) override {
        Art* text;
        if (matrix == nullptr) return kBadParameterErr;
        if (ErrCode e = FindKind(handle, host::ArtKind::Text, &text)) return e;
        *matrix = text->text->matrix;
        return kNoErr;
    }

private:
    const FontCatalogue& fonts_;
};

// ---------------------------------------------------------------------------------------------

// Runs are edited as code points; an empty text keeps one empty run that carries the features
// of the next insertion.
class TextRangeSuiteImpl final : public host::TextRangeSuite, Access {
public:
    TextRangeSuiteImpl(std::function<Document*()> current, const FontCatalogue& fonts)
        : Access(std::move(current)), fonts_(fonts) {}

    ErrCode GetTextRange(host::ArtHandle handle, host::TextRange* range) override {
        Art* text;
        if (range == nullptr) return kBadParameterErr;
        if (ErrCode e = FindKind(handle, host::ArtKind::Text, &text)) return e;
        *range = {handle, 0, Length(*text->text)};
        return kNoErr;
    }
    ErrCode GetContents(const host::TextRange& range, char* contents, std::size_t size) override {
        Art* text;
        if (ErrCode e = Open(range, &text)) return e;
        return host::CopyTextOut(EncodeUtf8(Flatten(*text->text)
                                                .substr(static_cast<std::size_t>(range.start),
                                                        static_cast<std::size_t>(range.end - range.start))),
                                 contents, size);
    }
    ErrCode RemoveText(const host::TextRange& range) override {
        Document* doc;
        Art* text;
        if (ErrCode e = Open(range, &text, &doc)) return e;
        TextFrame& frame = *text->text;
        Split(frame, range.end);
        const std::size_t first = Split(frame, range.start);
        std::int32_t position = range.start;
        std::size_t last = first;
        while (last < frame.runs.size() && position < range.end)
            position += static_cast<std::int32_t>(frame.runs[last++].chars.size());
        // Keep one run for the features when everything goes.
        if (first == 0 && last == frame.runs.size() && last > 0) {
            frame.runs.front().chars.clear();
            frame.runs.erase(frame.runs.begin() + 1, frame.runs.end());
        } else {
            frame.runs.erase(frame.runs.begin() + static_cast<std::ptrdiff_t>(first),
                             frame.runs.begin() + static_cast<std::ptrdiff_t>(last));
        }
        Merge(frame);
        doc->TextChanged(*text);
        return kNoErr;
    }
    ErrCode InsertAfter(const host::TextRange& range, const char* utf8) override {
        return Insert(range, range.end, utf8);
    }
    ErrCode InsertBefore(const host::TextRange& range, const char* utf8) override {
        return Insert(range, range.start, utf8);
    }
    ErrCode SetCharFeatures(const host::TextRange& range, const host::CharFeatures& features) override {
        Document* doc;
        Art* text;
        if (ErrCode e = Open(range, &text, &doc)) return e;
        if ((features.set & host::kCharSize) && !(features.size > 0 && std::isfinite(features.size)))
            return kBadParameterErr;
        if ((features.set & host::kCharFont) && (features.font < 0 || features.font >= fonts_.Count()))
            return host::kOutOfRangeErr;
        if (((features.set & host::kCharTracking) && !std::isfinite(features.tracking)) ||
            ((features.set & host::kCharBaselineShift) && !std::isfinite(features.baselineShift)))
            return kBadParameterErr;
        TextFrame& frame = *text->text;
        if (Length(frame) == 0) {
            Apply(frame.runs.front(), features);  // the features of what is inserted next
        } else if (range.start < range.end) {
            Split(frame, range.end);
            std::size_t run = Split(frame, range.start);
            for (std::int32_t position = range.start; run < frame.runs.size() && position < range.end; ++run) {
                Apply(frame.runs[run], features);
                position += static_cast<std::int32_t>(frame.runs[run].chars.size());
            }
            Merge(frame);
        }
        doc->TextChanged(*text);
        return kNoErr;
    }
    ErrCode GetCharFeatures(const host::TextRange& range, host::CharFeatures* features) override {
        Art* text;
        if (features == nullptr) return kBadParameterErr;
        if (ErrCode e = Open(range, &text)) return e;
        const TextRun& run = text->text->runs[RunAt(*text->text, range.start, true)];
        features->set =
            host::kCharFont | host::kCharSize | host::kCharTracking | host::kCharBaselineShift | host::kCharFill;
        features->font = run.style.font;
        features->size = run.style.size;
        features->tracking = run.style.tracking;
        features->baselineShift = run.style.baselineShift;
        features->fillPaint = run.fillPaint;
        features->fill = run.fill;
        return kNoErr;
    }
    ErrCode SetParaFeatures(const host::TextRange& range, const host::ParaFeatures& features) override {
        Document* doc;
        Art* text;
        if (ErrCode e = Open(range, &text, &doc)) return e;
        host::ParaFeatures& paragraph = text->text->paragraph;
        if (features.set & host::kParaJustification) {
            if (features.justification < host::kJustifyLeft || features.justification > host::kJustifyCentre)
                return kBadParameterErr;
            paragraph.justification = features.justification;
        }
        if (features.set & host::kParaStartIndent) paragraph.startIndent = features.startIndent;
        if (features.set & host::kParaFirstLineIndent) paragraph.firstLineIndent = features.firstLineIndent;
        if (features.set & host::kParaLeading) {
            paragraph.autoLeading = features.autoLeading;
            paragraph.leading = features.leading;
        }
        doc->TextChanged(*text);
        return kNoErr;
    }
    ErrCode GetParaFeatures(const host::TextRange& range, host::ParaFeatures* features) override {
        Art* text;
        if (features == nullptr) return kBadParameterErr;
        if (ErrCode e = Open(range, &text)) return e;
        *features = text->text->paragraph;
        features->set =
            host::kParaJustification | host::kParaStartIndent | host::kParaFirstLineIndent | host::kParaLeading;
        return kNoErr;
    }

private:
    static std::int32_t Length(const TextFrame& frame) {
        std::size_t length = 0;
        for (const TextRun& run : frame.runs) length += run.chars.size();
        return static_cast<std::int32_t>(length);
    }
    static std::u32string Flatten(const TextFrame& frame) {
        std::u32string chars;
        for (const TextRun& run : frame.runs) chars += run.chars;
        return chars;
    }
    // The run holding the character before `position` (the one at it when `atOrAfter` or at the
    // start).
    static std::size_t RunAt(const TextFrame& frame, std::int32_t position, bool atOrAfter = false) {
        std::int32_t start = 0;
        for (std::size_t i = 0; i < frame.runs.size(); ++i) {
            const auto end = start + static_cast<std::int32_t>(frame.runs[i].chars.size());
            if (atOrAfter ? position < end : position <= end) return i;
            start = end;
        }
        return frame.runs.size() - 1;
    }
    // Splits runs so that one starts at `position`; returns its index (runs.size() at the end).
    static std::size_t Split(TextFrame& frame, std::int32_t position) {
        std::int32_t start = 0;
        for (std::size_t i = 0; i < frame.runs.size(); ++i) {
            const auto length = static_cast<std::int32_t>(frame.runs[i].chars.size());
            if (position == start) return i;
            if (position < start + length) {
                TextRun tail = frame.runs[i];
                tail.chars.erase(0, static_cast<std::size_t>(position - start));
                frame.runs[i].chars.resize(static_cast<std::size_t>(position - start));
                frame.runs.insert(frame.runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
                return i + 1;
            }
            start += length;
        }
        return frame.runs.size();
    }
    static bool SameFeatures(const TextRun& a, const TextRun& b) {
        return a.style.font == b.style.font && a.style.size == b.style.size && a.style.tracking == b.style.tracking &&
               a.style.baselineShift == b.style.baselineShift && a.fillPaint == b.fillPaint &&
               std::memcmp(&a.fill, &b.fill, sizeof a.fill) == 0;
    }
    static void Merge(TextFrame& frame) {
        for (std::size_t i = 1; i < frame.runs.size();) {
            if (frame.runs[i].chars.empty() || SameFeatures(frame.runs[i - 1], frame.runs[i])) {
                frame.runs[i - 1].chars += frame.runs[i].chars;
                frame.runs.erase(frame.runs.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        if (frame.runs.size() > 1 && frame.runs.front().chars.empty()) frame.runs.erase(frame.runs.begin());
    }
    static void Apply(TextRun& run, const host::CharFeatures& features) {
        if (features.set & host::kCharFont) run.style.font = features.font;
        if (features.set & host::kCharSize) run.style.size = features.size;
        if (features.set & host::kCharTracking) run.style.tracking = features.tracking;
        if (features.set & host::kCharBaselineShift) run.style.baselineShift = features.baselineShift;
        if (features.set & host::kCharFill) {
            run.fillPaint = features.fillPaint;
            run.fill = features.fill;
        }
    }
    ErrCode Open(const host::TextRange& range, Art** text, Document** doc = nullptr) {
        if (ErrCode e = FindKind(range.text, host::ArtKind::Text, text, doc)) return e;
        if (range.start < 0 || range.start > range.end || range.end > Length(*(*text)->text))
            return host::kOutOfRangeErr;
        return kNoErr;
    }
    ErrCode Insert(const host::TextRange& range, std::int32_t position, const char* utf8) {
        Document* doc;
        Art* text;
        if (utf8 == nullptr || !host::IsValidUtf8(utf8)) return kBadParameterErr;
        if (ErrCode e = Open(range, &text, &doc)) return e;
        TextFrame& frame = *text->text;
        const std::u32string chars = DecodeUtf8(utf8);
        if (static_cast<std::size_t>(Length(frame)) + chars.size() > static_cast<std::size_t>(INT32_MAX / 2))
            return host::kOutOfRangeErr;
        TextRun& run = frame.runs[RunAt(frame, position)];
        std::int32_t start = 0;
        for (const TextRun& r : frame.runs) {
            if (&r == &run) break;
            start += static_cast<std::int32_t>(r.chars.size());
        }
        run.chars.insert(static_cast<std::size_t>(position - start), chars);
        doc->TextChanged(*text);
        return kNoErr;
    }

    const FontCatalogue& fonts_;
};

// ---------------------------------------------------------------------------------------------

class FontListSuiteImpl final : public host::FontListSuite {
public:
    explicit FontListSuiteImpl(const FontCatalogue& fonts) : fonts_(fonts) {}

    ErrCode CountFonts(std::int32_t* count) override {
        if (count == nullptr) return kBadParameterErr;
        *count = fonts_.Count();
        return kNoErr;
    }
    ErrCode GetFontName(std::int32_t index, char* name, std::size_t size) override {
        const FontFace* face = fonts_.Face(index);
        return face ? host::CopyTextOut(face->fullName, name, size) : host::kOutOfRangeErr;
    }
    ErrCode GetFontPostScriptName(std::int32_t index, char* name, std::size_t size) override {
        const FontFace* face = fonts_.Face(index);
        return face ? host::CopyTextOut(face->postScriptName, name, size) : host::kOutOfRangeErr;
    }
    ErrCode FindFont(const char* name, std::int32_t* index) override {
        if (name == nullptr || index == nullptr) return kBadParameterErr;
        const std::int32_t found = fonts_.Find(name);
        if (found < 0) return host::kNotFoundErr;
        *index = found;
        return kNoErr;
    }

private:
    const FontCatalogue& fonts_;
};

// ---------------------------------------------------------------------------------------------

class TransformSuiteImpl final : public host::TransformSuite, Access {
public:
    using Access::Access;

    ErrCode TransformArt(host::ArtHandle handle, const host::RealMatrix& m, std::uint32_t options) override {
        Document* doc;
        Art* art;
        for (float value : {m.a, m.b, m.c, m.d, m.tx, m.ty})
            if (!std::isfinite(value)) return kBadParameterErr;
        if (ErrCode e = Find(handle, &art, &doc)) return e;
        doc->Transform(*art, m, (options & host::kTransformScaleStrokes) != 0);
        return kNoErr;
    }
};

}  // namespace

struct DocumentSuites::Impl {
    Impl(std::function<Document*()> current, const FontCatalogue& fonts)
        : art(current),
          path(current),
          style(current),
          tag(current),
          layer(current),
          hit(current),
          document(current),
          view(current),
          frame(current, fonts),
          range(current, fonts),
          fontList(fonts),
          transform(current) {}

    ArtSuiteImpl art;
    PathSuiteImpl path;
    PathStyleSuiteImpl style;
    TagSuiteImpl tag;
    LayerSuiteImpl layer;
    HitTestSuiteImpl hit;
    DocumentSuiteImpl document;
    ViewSuiteImpl view;
    TextFrameSuiteImpl frame;
    TextRangeSuiteImpl range;
    FontListSuiteImpl fontList;
    TransformSuiteImpl transform;
};

DocumentSuites::DocumentSuites(std::function<Document*()> current, const FontCatalogue& fonts)
    : impl_(std::make_unique<Impl>(std::move(current), fonts)) {}

DocumentSuites::~DocumentSuites() = default;

void DocumentSuites::OfferSuites(host::SuiteOffers& offers) {
    offers.Offer<host::ArtSuite>(&impl_->art);
    offers.Offer<host::PathSuite>(&impl_->path);
    offers.Offer<host::PathStyleSuite>(&impl_->style);
    offers.Offer<host::TagSuite>(&impl_->tag);
    offers.Offer<host::LayerSuite>(&impl_->layer);
    offers.Offer<host::HitTestSuite>(&impl_->hit);
    offers.Offer<host::DocumentSuite>(&impl_->document);
    offers.Offer<host::ViewSuite>(&impl_->view);
    offers.Offer<host::TextFrameSuite>(&impl_->frame);
    offers.Offer<host::TextRangeSuite>(&impl_->range);
    offers.Offer<host::FontListSuite>(&impl_->fontList);
    offers.Offer<host::TransformSuite>(&impl_->transform);
}

}  // namespace emu
