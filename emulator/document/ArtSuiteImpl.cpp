// The Art Suite over the document in front.
#include "document/SuiteFamilies.h"
#include "host/Utf8.h"

namespace emu {

namespace {

using host::ErrCode;
using host::kBadParameterErr;
using host::kNoErr;

// Each call finds its art or layer from the handle first and hands a lookup error straight back.
// The getters read the found pointer only inside the lambda given to Answer, because that pointer
// holds nothing until the lookup has set it.
class ArtSuiteImpl final : public host::ArtSuite, SuiteAccess {
public:
    explicit ArtSuiteImpl(const SuiteAccess& access) : SuiteAccess(access) {}

    ErrCode NewArt(host::ArtKind kind, host::PaintOrder order, host::ArtHandle prep, host::ArtHandle* art) override {
        if ((!HoldsArt(kind) && kind != host::ArtKind::Path) || !IsPaintOrder(order)) return kBadParameterErr;
        Document* doc;
        Art* reference;
        if (ErrCode e = Find(prep, &reference, &doc)) return e;
        // Checked before the document makes the art, so that a null out pointer leaves no new art
        // behind in the tree.
        if (art == nullptr) return kBadParameterErr;
        Art* created = doc->NewArt(kind, order, reference);
        // Inside art that holds none, other than a path among a compound's, or beside a layer's group.
        if (created == nullptr) return kBadParameterErr;
        *art = Document::Handle(created);
        return kNoErr;
    }
    // Art without a parent is a layer's group, which stays for as long as its layer does.
    // Document::Dispose would pass over it in silence, so this check is what gives the caller an
    // error.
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
        return Answer(Find(handle, &art), kind, [&] { return art->kind; });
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
        return Answer(FindLayer(handle, &layer), art, [&] { return Document::Handle(layer->group); });
    }
    ErrCode GetLayerOfArt(host::ArtHandle handle, host::LayerHandle* layer) override {
        Art* art;
        return Answer(Find(handle, &art), layer, [&] { return Document::Handle(art->layer); });
    }
    // The text is checked before the art is looked up or changed, so a refused name leaves the old
    // one standing. From then on `named` is true, and GetArtName reports the name as not default.
    ErrCode SetArtName(host::ArtHandle handle, const char* name) override {
        if (!IsInputText(name)) return kBadParameterErr;
        Document* doc;
        Art* art;
        if (ErrCode e = Find(handle, &art, &doc)) return e;
        art->name = name;
        art->named = true;
        doc->Touch(*art, /*seen=*/false);
        return kNoErr;
    }
    // `isDefault` may be null. It is written last, so it keeps its old value when the lookup or
    // the copying of the text fails.
    ErrCode GetArtName(host::ArtHandle handle, char* name, std::size_t size, bool* isDefault) override {
        Art* art;
        if (ErrCode e = Find(handle, &art)) return e;
        if (ErrCode e = host::CopyTextOut(art->name, name, size)) return e;
        if (isDefault) *isDefault = !art->named;
        return kNoErr;
    }
    // Art with nothing to measure, such as an empty group, gives a default rectangle and no error
    // of its own.
    ErrCode GetArtBounds(host::ArtHandle handle, host::RealRect* bounds) override {
        Document* doc;
        Art* art;
        return Answer(Find(handle, &art, &doc), bounds, [&] { return doc->Bounds(*art); });
    }
    // Sets the flag of this art alone. What a locked group holds is shielded by
    // Document::IsShielded, which looks up through the parents, while GetArtLocked on a child
    // still tells the child's own flag.
    ErrCode SetArtLocked(host::ArtHandle handle, bool locked) override {
        Document* doc;
        Art* art;
        if (ErrCode e = Find(handle, &art, &doc)) return e;
        art->locked = locked;
        doc->Touch(*art, /*seen=*/false);
        return kNoErr;
    }
    ErrCode GetArtLocked(host::ArtHandle handle, bool* locked) override {
        Art* art;
        return Answer(Find(handle, &art), locked, [&] { return art->locked; });
    }

private:
    // A relation that leads nowhere gives a null art, which Document::Handle turns into a null
    // handle. The last sibling is thus told by a null handle and not by an error of the lookup.
    template <typename Relation>
    ErrCode Related(host::ArtHandle handle, host::ArtHandle* out, Relation relation) {
        Art* art;
        return Answer(Find(handle, &art), out, [&] { return Document::Handle(relation(*art)); });
    }
};

}  // namespace

std::unique_ptr<host::ArtSuite> MakeArtSuite(const SuiteAccess& access) {
    return std::make_unique<ArtSuiteImpl>(access);
}

}  // namespace emu
