// Document's members of snapshots, apart from its other ones: what changed since the last
// snapshot, the records a new one makes or shares with it, and what a restore rebuilds.
#include "document/DocumentSnapshot.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "base/Handles.h"

namespace emu {

namespace {

// Equal values, or the same bits (a NaN compares equal to itself here).
bool SameReal(float a, float b) { return a == b || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

bool SameColour(const host::RGBColour16& a, const host::RGBColour16& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

host::ArtHandle HandleOfId(std::uint64_t id) { return HandleOfNumber<host::ArtHandle>(id); }

}  // namespace

bool SameLayerFields(const Layer& layer, const LayerRecord& record) {
    // The id counts as a field here, so two layers that have swapped places differ from the
    // records at their positions even when all else matches.
    return layer.id == record.id && layer.title == record.title && layer.editable == record.editable &&
           layer.visible == record.visible && SameColour(layer.colour, record.colour);
}

const LayerRecord* DocumentSnapshot::FindLayer(std::uint64_t id) const {
    for (const auto& layer : layers)
        if (layer->id == id) return layer.get();
    return nullptr;
}

bool SameContent(const DocumentSnapshot& a, const DocumentSnapshot& b) {
    // Namespaces are compared by value, but layers by shared pointer, so no art is walked. This
    // works because TakeSnapshot puts the old record back for a layer that did not change.
    return &a == &b || (a.document == b.document && a.colourModel == b.colourModel && SameReal(a.width, b.width) &&
                        SameReal(a.height, b.height) && *a.fileNamespaces == *b.fileNamespaces &&
                        a.currentLayer == b.currentLayer && a.layers == b.layers);
}

// ---------------------------------------------------------------------------------------------
// What changed

void Document::Touch(const Art& art, bool seen) {
    if (art.layer == nullptr) return;
    // The climb stops one step below the layer's group, or at the group itself when that is the
    // art given, since the group has no parent.
    const Art* top = &art;
    while (top->parent != nullptr && top->parent->parent != nullptr) top = top->parent;
    // Only a repeat of the last id is dropped here, so touching A, B, A lists A twice;
    // TakeChangedTops removes such duplicates.
    if (seen && top->id != lastChanged_ && !changedOverflow_) {
        lastChanged_ = top->id;
        if (changedTops_.size() < kMaxChangedTops)
            changedTops_.push_back(top->id);
        else
            changedOverflow_ = true;
    }
    // Without a base the next snapshot records everything, so there is nothing to note.
    if (!base_) return;
    if (top->id == lastTouched_) return;
    lastTouched_ = top->id;
    // try_emplace keeps the order and layer of the first touch. RecordLayer looks up the base's
    // entry by that order, so a later touch, after the art has been given another order, must not
    // overwrite it.
    touched_.try_emplace(top->id, Touched{top->order, top->layer->id});
}

// Hands over the ids gathered since the last call, sorted and unique, and starts a new list. After
// an overflow the answer is empty and *all is true: the caller must then take every top-level art
// as changed.
std::vector<std::uint64_t> Document::TakeChangedTops(bool* all) {
    *all = changedOverflow_;
    std::vector<std::uint64_t> ids;
    if (!changedOverflow_) {
        std::sort(changedTops_.begin(), changedTops_.end());
        changedTops_.erase(std::unique(changedTops_.begin(), changedTops_.end()), changedTops_.end());
        ids.swap(changedTops_);
    }
    changedTops_.clear();
    changedOverflow_ = false;
    // Without this reset, the next change to the same art would pass for a repeat in Touch and not
    // be listed.
    lastChanged_ = 0;
    return ids;
}

// Errs towards true: touched art counts as changed even if it was put back as it was. TakeSnapshot
// settles that by comparing records.
bool Document::ChangedSinceSnapshot() const {
    if (!base_ || !touched_.empty() || !renumbered_.empty()) return true;
    if (colourModel != base_->colourModel || !SameReal(width, base_->width) || !SameReal(height, base_->height) ||
        fileNamespaces != *base_->fileNamespaces || (current_ ? current_->id : 0) != base_->currentLayer ||
        layers_.size() != base_->layers.size())
        return true;
    // Compared position by position, so a new stacking order of the layers also counts. The sizes
    // are known to be equal by now.
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (!SameLayerFields(*layers_[i], *base_->layers[i])) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Taking

std::shared_ptr<const LayerRecord> Document::RecordLayer(const Layer& layer, const LayerRecord* base,
                                                         const std::vector<TouchedArt>& touched,
                                                         std::size_t* madeArts) const {
    const bool renumbered = renumbered_.contains(layer.id);
    if (base != nullptr && touched.empty() && !renumbered && SameLayerFields(layer, *base)) return nullptr;
    auto record = std::make_shared<LayerRecord>();
    record->id = layer.id;
    record->title = layer.title;
    record->editable = layer.editable;
    record->visible = layer.visible;
    record->colour = layer.colour;
    // The group is recorded without its children; these go into tops, where each can be shared on
    // its own.
    record->group = RecordArt(*layer.group, false);
    bool changed = base == nullptr || !SameLayerFields(layer, *base) || !SameOwnFields(record->group, base->group);
    const auto made = [madeArts](ArtRecord art) {
        *madeArts += RecordCount(art);
        return std::make_shared<const ArtRecord>(std::move(art));
    };
    // After a renumbering, the orders noted in touched_ no longer lead from the art's present
    // places to the base's entries, so the sequence is built anew by walking the group from the
    // bottom up. Records are matched by id instead, and only touched or new art is recorded again.
    if (base == nullptr || renumbered) {
        // Every top-level art by its order now; the records of art untouched since are kept.
        std::unordered_map<std::uint64_t, std::shared_ptr<const ArtRecord>> before;
        if (base != nullptr)
            for (const TopSequence::Entry* entry : base->tops.Entries()) before.emplace(entry->art->id, entry->art);
        std::vector<TopSequence::Entry> entries;
        for (const Art* child = layer.group->bottom; child != nullptr; child = child->above) {
            const auto kept = before.find(child->id);
            entries.push_back({child->order, kept != before.end() && !touched_.contains(child->id)
                                                 ? kept->second
                                                 : made(RecordArt(*child))});
        }
        record->tops = TopSequence(std::move(entries));
        changed = true;
    } else {
        std::vector<TopSequence::Edit> edits;
        for (const TouchedArt& touch : touched) {
            // Touch notes the group itself when its own fields change; those were compared above.
            if (touch.id == layer.group->id) continue;
            const Art* art = FindArt(HandleOfId(touch.id));
            const TopSequence::Entry* old = base->tops.Find(touch.order);
            if (old != nullptr && old->art->id != touch.id) old = nullptr;  // art made since
            // Art still directly in this group is recorded afresh. Art that is gone, or now has
            // another parent, only loses its old entry.
            if (art != nullptr && art->parent == layer.group) {
                ArtRecord now = RecordArt(*art);
                // Touched but the same in order and content: without an edit, the base's record
                // stays shared.
                if (old != nullptr && art->order == old->order && SameArt(*old->art, now)) continue;
                // A null record takes an entry out. Art moved from order 3 to 3.5 thus gives two
                // edits: one that removes the entry at 3 and one that adds the new record at 3.5.
                if (old != nullptr) edits.push_back({touch.order, touch.id, nullptr});
                edits.push_back({art->order, touch.id, made(std::move(now))});
            } else if (old != nullptr) {
                edits.push_back({touch.order, touch.id, nullptr});
            }
        }
        changed = changed || !edits.empty();
        record->tops = edits.empty() ? base->tops : base->tops.Edited(std::move(edits));
    }
    return changed ? record : nullptr;
}

// Builds a snapshot that shares with base_ whatever has not changed, and makes it the new base.
// With no change, the caller gets the very same pointer as last time, which Restore uses as a
// quick test.
std::shared_ptr<const DocumentSnapshot> Document::TakeSnapshot() {
    if (base_ && !ChangedSinceSnapshot()) return base_;
    auto next = std::make_shared<DocumentSnapshot>();
    next->document = serial_;
    next->colourModel = colourModel;
    next->width = width;
    next->height = height;
    next->fileNamespaces = base_ && *base_->fileNamespaces == fileNamespaces
                               ? base_->fileNamespaces
                               : std::make_shared<const DocumentSnapshot::Namespaces>(fileNamespaces);
    next->currentLayer = current_ ? current_->id : 0;

    // Touched art is grouped by the layer it was in when first touched, which is where the base
    // has its entry.
    std::unordered_map<std::uint64_t, std::vector<TouchedArt>> touchedByLayer;
    for (const auto& [id, touch] : touched_) touchedByLayer[touch.layer].push_back({id, touch.order});
    // The values point at the shared pointers inside base_, so base_ must not be replaced until
    // the loop over the layers is done.
    std::unordered_map<std::uint64_t, const std::shared_ptr<const LayerRecord>*> before;
    if (base_)
        for (const auto& layer : base_->layers) before.emplace(layer->id, &layer);
    static const std::vector<TouchedArt> kNone;
    for (const auto& layer : layers_) {
        const auto was = before.find(layer->id);
        const std::shared_ptr<const LayerRecord>* base = was != before.end() ? was->second : nullptr;
        const auto touched = touchedByLayer.find(layer->id);
        std::shared_ptr<const LayerRecord> record =
            RecordLayer(*layer, base ? base->get() : nullptr, touched != touchedByLayer.end() ? touched->second : kNone,
                        &next->madeArts);
        // A null record means unchanged, which RecordLayer answers only when it was given a base,
        // so *base is valid here.
        next->layers.push_back(record ? std::move(record) : *base);
    }
    // Cleared only now, because RecordLayer reads both sets.
    touched_.clear();
    renumbered_.clear();
    // Otherwise Touch would return early for the art touched last, and its next change would be
    // missing from the following snapshot.
    lastTouched_ = 0;
    // Touched art may have been left as it was.
    if (!base_ || !SameContent(*next, *base_)) base_ = std::move(next);
    return base_;
}

// ---------------------------------------------------------------------------------------------
// Restoring

void Document::Discard(Art* art) {
    if (art->parent != nullptr) Unlink(art);
    Forget(art);
}

// Makes art and its whole subtree from a record and links it directly below upper, or at the top
// of parent when upper is null. The parent's layer must be set already, as it is copied down. The
// new art is not in the handle table until Readmit gets the list in made.
Art* Document::Rebuild(const ArtRecord& record, Art* parent, Art* upper, double order, std::vector<Art*>* made) {
    Art* art = Allot();
    ApplyOwnFields(record, *art);
    art->parent = parent;
    art->layer = parent->layer;
    art->above = upper;
    // The lower neighbour is read before the next line overwrites the link it comes from.
    art->below = upper != nullptr ? upper->below : parent->top;
    (upper != nullptr ? upper->below : parent->top) = art;
    (art->below != nullptr ? art->below->above : parent->bottom) = art;
    art->order = order;
    made->push_back(art);
    // Children from the top down, each below the one before.
    Art* above = nullptr;
    // Orders fall from the top: three children get 2, 1 and 0.
    auto childOrder = static_cast<double>(record.children.size());
    for (const ArtRecord& child : record.children) above = Rebuild(child, art, above, --childOrder, made);
    if (art->kind == host::ArtKind::Path || art->kind == host::ArtKind::Text) Index(*art);
    return art;
}

std::unique_ptr<Layer> Document::RebuildLayer(const LayerRecord& record, std::vector<Art*>* made) {
    auto layer = std::make_unique<Layer>();
    layer->id = record.id;
    layer->title = record.title;
    layer->editable = record.editable;
    layer->visible = record.visible;
    layer->colour = record.colour;
    Art* group = Allot();
    ApplyOwnFields(record.group, *group);
    // Set before any child is rebuilt, because Rebuild takes the layer from the parent.
    group->layer = layer.get();
    layer->group = group;
    made->push_back(group);
    const std::vector<const TopSequence::Entry*> entries = record.tops.Entries();
    Art* above = nullptr;
    // Entries run from the bottom up, while Rebuild places each art below the previous one, so
    // they are walked backwards.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        above = Rebuild(*(*entry)->art, group, above, (*entry)->order, made);
    return layer;
}

// Turns the live top-level art of a layer from one record's into the other's, touching only
// entries that differ. The live art must match from, which Restore ensures by taking a snapshot
// first.
void Document::RestoreTops(Layer& layer, const LayerRecord& from, const LayerRecord& to, std::vector<Art*>* made) {
    std::vector<const TopSequence::Entry*> removed, added;
    TopSequence::Difference(from.tops, to.tops, &removed, &added);
    // Art whose record both hold was only numbered again: it keeps its place and takes its order.
    std::unordered_map<const ArtRecord*, const TopSequence::Entry*> gone;
    // Keyed by record, not by id: art whose content changed has the same id but another record,
    // and is discarded and rebuilt.
    for (const TopSequence::Entry* entry : removed) gone.emplace(entry->art.get(), entry);
    std::erase_if(added, [&](const TopSequence::Entry* entry) {
        const auto same = gone.find(entry->art.get());
        Art* art = same != gone.end() ? FindArt(HandleOfId(entry->art->id)) : nullptr;
        // Left in added, so it is rebuilt like any other.
        if (art == nullptr || art->parent != layer.group) return false;
        art->order = entry->order;
        // Taken out of gone so that the loop below does not discard art that stays.
        gone.erase(same);
        return true;
    });
    for (const auto& [record, entry] : gone)
        if (Art* art = FindArt(HandleOfId(record->id)); art != nullptr && art->parent == layer.group) Discard(art);
    // From the top down, so that the art each goes below is in place.
    std::unordered_map<std::uint64_t, Art*> rebuilt;
    for (auto entry = added.rbegin(); entry != added.rend(); ++entry) {
        Art* upper = nullptr;
        // The neighbour is looked for among the rebuilt art first, as FindArt cannot know that art
        // before Readmit. With orders 5 and 4 both added, 5 is built first and then found here as
        // the upper of 4.
        if (const TopSequence::Entry* above = to.tops.Above((*entry)->order)) {
            const auto found = rebuilt.find(above->art->id);
            upper = found != rebuilt.end() ? found->second : FindArt(HandleOfId(above->art->id));
        }
        Art* art = Rebuild(*(*entry)->art, layer.group, upper, (*entry)->order, made);
        RankBetween(*art);
        rebuilt.emplace(art->id, art);
    }
}

// Merges the rebuilt art into handles_, which must stay sorted by id. With 2, 5, 9, 12 in the
// table and 5, 10 made, 2 stays put, 5 is replaced, 9 is copied back, 10 is added and 12 follows.
void Document::Readmit(const std::vector<Art*>& made) {
    if (made.empty()) return;
    std::vector<ArtHandleEntry> entries;
    entries.reserve(made.size());
    for (Art* art : made) entries.push_back({art->id, art});
    const auto byId = [](const ArtHandleEntry& a, const ArtHandleEntry& b) { return a.id < b.id; };
    std::sort(entries.begin(), entries.end(), byId);
    // Only the table from the first id readmitted on is merged again.
    const auto first = std::lower_bound(handles_.begin(), handles_.end(), entries.front(), byId);
    std::vector<ArtHandleEntry> tail(first, handles_.end());
    handles_.erase(first, handles_.end());
    std::size_t t = 0;
    for (const ArtHandleEntry& entry : entries) {
        while (t < tail.size() && tail[t].id < entry.id) handles_.push_back(tail[t++]);
        // An id already in the table has its old entry skipped, so that it stays unique and
        // handles to it lead to the rebuilt art.
        if (t < tail.size() && tail[t].id == entry.id) {
            if (tail[t].art == nullptr) --disposedHandles_;  // the entry of the art when it was disposed
            ++t;
        }
        handles_.push_back(entry);
    }
    handles_.insert(handles_.end(), tail.begin() + static_cast<std::ptrdiff_t>(t), tail.end());
}

bool Document::Restore(const std::shared_ptr<const DocumentSnapshot>& snapshot) {
    if (!snapshot || snapshot->document != serial_) return false;
    // Brings the base up to date, so that from describes the live document exactly and can be
    // compared record by record. Holding it here also keeps its records alive when base_ is
    // replaced.
    const std::shared_ptr<const DocumentSnapshot> from = TakeSnapshot();
    if (from == snapshot) return true;
    std::vector<Art*> made;
    std::unordered_map<std::uint64_t, std::unique_ptr<Layer>> live;
    std::vector<std::uint64_t> kept;  // the live layers the snapshot keeps, in their order now
    for (auto& layer : layers_) {
        if (snapshot->FindLayer(layer->id) != nullptr) kept.push_back(layer->id);
        // Layers move out of layers_, which holds only null pointers until the new stack is put in
        // below.
        live.emplace(layer->id, std::move(layer));
    }
    LayerStack layers;
    std::vector<std::uint64_t> keptThen;  // and in the snapshot's order
    for (const auto& record : snapshot->layers) {
        const auto found = live.find(record->id);
        if (found == live.end()) {
            layers.push_back(RebuildLayer(*record, &made));
            ranksStale_ = true;
            continue;
        }
        std::unique_ptr<Layer> layer = std::move(found->second);
        live.erase(found);
        keptThen.push_back(layer->id);
        const LayerRecord* now = from->FindLayer(layer->id);
        // The same record means that nothing in the layer changed, so its art is not looked at.
        if (now != record.get()) {
            layer->title = record->title;
            layer->editable = record->editable;
            layer->visible = record->visible;
            layer->colour = record->colour;
            ApplyOwnFields(record->group, *layer->group);
            if (!now->tops.SharesAll(record->tops)) RestoreTops(*layer, *now, *record, &made);
        }
        layers.push_back(std::move(layer));
    }
    // Only a changed order among the kept layers matters here. Going from A, B, C to A, C leaves
    // A, C on both sides; going to C, A does not.
    if (kept != keptThen) ranksStale_ = true;
    // What is left in live is not in the snapshot. The layers themselves are freed when live goes
    // out of scope, so current_ has to be set anew.
    for (auto& [id, layer] : live) Discard(layer->group);
    layers_ = std::move(layers);
    // The top layer is the fallback when no layer has the recorded id. This needs a snapshot with
    // at least one layer.
    current_ = layers_.front().get();
    for (const auto& layer : layers_)
        if (layer->id == snapshot->currentLayer) current_ = layer.get();
    colourModel = snapshot->colourModel;
    width = snapshot->width;
    height = snapshot->height;
    fileNamespaces = *snapshot->fileNamespaces;
    // Comes after all discarding and lookups, which still work on the old table.
    Readmit(made);
    // Later changes are measured against the restored snapshot, so taking one with no change in
    // between gives this same object back.
    base_ = snapshot;
    return true;
}

}  // namespace emu
