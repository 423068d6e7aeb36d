// A snapshot of a document's content (Document::TakeSnapshot, Document::Restore): its fields,
// its layers and all their art, ids included; not its views. Never changed once made. Snapshots
// of one document share every layer and every top-level art unchanged between them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/ArtRecord.h"
#include "document/TopSequence.h"

namespace emu {

// A layer: its fields, its group's own fields and its top-level art.
struct LayerRecord {
    std::uint64_t id = 0;
    std::string title;
    bool editable = true;
    bool visible = true;
    host::RGBColour16 colour;
    ArtRecord group;  // without children
    TopSequence tops;
};

// True when the layer's fields are the record's (not its art).
bool SameLayerFields(const Layer& layer, const LayerRecord& record);

class DocumentSnapshot {
public:
    using Namespaces = std::vector<std::pair<std::string, std::string>>;

    // The document it was taken of (Document::Serial).
    std::uint64_t document = 0;
    std::int32_t colourModel = 0;
    float width = 0;
    float height = 0;
    std::shared_ptr<const Namespaces> fileNamespaces;        // never null
    std::uint64_t currentLayer = 0;                          // the current layer's id
    std::vector<std::shared_ptr<const LayerRecord>> layers;  // top first, never null
    // The art records this snapshot made, and did not take from the one before it.
    std::size_t madeArts = 0;

    // The layer of that id, or null.
    const LayerRecord* FindLayer(std::uint64_t id) const;
};

// True when the two hold the same content as far as sharing tells: the same document fields and
// the very same layer records. Snapshots taken with no change between them are; two equal
// contents made apart may not be.
bool SameContent(const DocumentSnapshot& a, const DocumentSnapshot& b);

}  // namespace emu
