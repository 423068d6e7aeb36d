// The Layer Suite over the document in front.
#include "document/SuiteFamilies.h"
#include "host/Utf8.h"

namespace emu {

namespace {

using host::ErrCode;
using host::kBadParameterErr;
using host::kNoErr;

class LayerSuiteImpl final : public host::LayerSuite, SuiteAccess {
public:
    explicit LayerSuiteImpl(const SuiteAccess& access) : SuiteAccess(access) {}

    ErrCode CountLayers(std::int32_t* count) override {
        Document* doc;
        return Answer(Doc(&doc), count, [&] { return static_cast<std::int32_t>(doc->Layers().size()); });
    }
    ErrCode GetNthLayer(std::int32_t index, host::LayerHandle* layer) override {
        // Tested before the lookup, so a negative index gives kOutOfRangeErr even with no document
        // open, and the casts below never see one.
        if (index < 0) return host::kOutOfRangeErr;
        Document* doc;
        if (ErrCode e = Doc(&doc)) return e;
        // With three layers, index 2 is the last one accepted and 3 is refused; an empty list
        // refuses every index.
        if (static_cast<std::size_t>(index) >= doc->Layers().size()) return host::kOutOfRangeErr;
        return Answer(kNoErr, layer,
                      [&] { return Document::Handle(doc->Layers()[static_cast<std::size_t>(index)].get()); });
    }
    ErrCode GetCurrentLayer(host::LayerHandle* layer) override {
        Document* doc;
        return Answer(Doc(&doc), layer, [&] { return Document::Handle(doc->CurrentLayer()); });
    }
    ErrCode SetCurrentLayer(host::LayerHandle handle) override {
        Document* doc;
        Layer* layer;
        // The lookup yields the layer and its document together, so the current layer is set on
        // the document the handle was found in.
        if (ErrCode e = FindLayer(handle, &layer, &doc)) return e;
        doc->SetCurrentLayer(layer);
        return kNoErr;
    }
    // A null `prep` means "above all", with Above only.
    ErrCode InsertLayer(host::LayerHandle prep, host::PaintOrder order, host::LayerHandle* layer) override {
        // Below needs a layer to be below, so a null `prep` with it is refused, as is any order
        // other than these two.
        if ((order != host::PaintOrder::Above && order != host::PaintOrder::Below) ||
            (prep == nullptr && order != host::PaintOrder::Above))
            return kBadParameterErr;
        Document* doc;
        Layer* reference = nullptr;
        // Either branch fills `doc`, but only FindLayer sets `reference`; with a null `prep` it
        // stays null and is passed to InsertLayer that way.
        if (ErrCode e = prep ? FindLayer(prep, &reference, &doc) : Doc(&doc)) return e;
        // Checked before inserting, otherwise a call that reports an error would already have
        // added a layer to the document.
        if (layer == nullptr) return kBadParameterErr;
        Layer* inserted = doc->InsertLayer(reference, order);
        // A refused insertion is reported as a bad parameter, and `*layer` is left untouched.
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
        // The text is checked before the handle, so an unacceptable title gives kBadParameterErr
        // whatever the handle is, and the old title is kept.
        if (!IsInputText(title)) return kBadParameterErr;
        Layer* layer;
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
    // Shared by the plain getters: `field` selects the member, so GetLayerVisible passes
    // &Layer::visible and T becomes bool. T is deduced from both `out` and `field`, so their types
    // must match exactly. The lambda delays the read until FindLayer has set `layer`.
    template <typename T>
    ErrCode Read(host::LayerHandle handle, T* out, T Layer::*field) {
        Layer* layer;
        return Answer(FindLayer(handle, &layer), out, [&] { return layer->*field; });
    }
    // The setters' counterpart of Read. The field is assigned only after the handle resolves, so a
    // failed call changes nothing; the value itself is not checked, so a setter with limits must
    // test them first.
    template <typename T>
    ErrCode Write(host::LayerHandle handle, const T& value, T Layer::*field) {
        Layer* layer;
        if (ErrCode e = FindLayer(handle, &layer)) return e;
        layer->*field = value;
        return kNoErr;
    }
};

}  // namespace

std::unique_ptr<host::LayerSuite> MakeLayerSuite(const SuiteAccess& access) {
    return std::make_unique<LayerSuiteImpl>(access);
}

}  // namespace emu
