// Layers: their order, titles, locks, visibility and colours.
#pragma once

#include "ArtSuite.h"
#include "HostTypes.h"

namespace host {

// Layers. Layer 0 is the topmost.

class LayerSuite {
public:
    static constexpr const char* kName = "Layer Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~LayerSuite() = default;

    virtual ErrCode CountLayers(std::int32_t* count) = 0;
    virtual ErrCode GetNthLayer(std::int32_t index, LayerHandle* layer) = 0;
    virtual ErrCode GetCurrentLayer(LayerHandle* layer) = 0;
    virtual ErrCode SetCurrentLayer(LayerHandle layer) = 0;
    // Inserts a new layer above or below `prep`; with a null `prep` and Above, above all. The new
    // layer, titled "Layer N" (N its count), becomes the current layer.
    virtual ErrCode InsertLayer(LayerHandle prep, PaintOrder order, LayerHandle* layer) = 0;

    virtual ErrCode GetLayerTitle(LayerHandle layer, char* title, std::size_t size) = 0;
    virtual ErrCode SetLayerTitle(LayerHandle layer, const char* title) = 0;
    // A layer that is not editable is locked: nothing on it can be hit or added by the user.
    virtual ErrCode GetLayerEditable(LayerHandle layer, bool* editable) = 0;
    virtual ErrCode SetLayerEditable(LayerHandle layer, bool editable) = 0;
    virtual ErrCode GetLayerVisible(LayerHandle layer, bool* visible) = 0;
    virtual ErrCode SetLayerVisible(LayerHandle layer, bool visible) = 0;
    // The colour the host marks the layer's selections with.
    virtual ErrCode GetLayerColour(LayerHandle layer, RGBColour16* colour) = 0;
    virtual ErrCode SetLayerColour(LayerHandle layer, const RGBColour16& colour) = 0;
};

}  // namespace host
