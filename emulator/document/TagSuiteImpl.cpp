// The Tag Suite over the document in front.
#include <cstring>

#include "document/SuiteFamilies.h"
#include "host/Utf8.h"

namespace emu {

namespace {

using host::ErrCode;
using host::kBadParameterErr;
using host::kNoErr;

class TagSuiteImpl final : public host::TagSuite, SuiteAccess {
public:
    explicit TagSuiteImpl(const SuiteAccess& access) : SuiteAccess(access) {}

    ErrCode SetTag(host::ArtHandle handle, const char* name, const char* type, const char* value) override {
        // All arguments are checked before the handle is looked up, so a bad text answers
        // kBadParameterErr even when no document is open. The type must be given, and the one type
        // taken is kTagTypeString.
        if (!IsInputText(name) || type == nullptr || std::strcmp(type, host::kTagTypeString) != 0 ||
            !IsInputText(value))
            return kBadParameterErr;
        Document* doc;
        Art* art;
        if (ErrCode e = Find(handle, &art, &doc)) return e;
        // A tag of that name already there gets the new value.
        art->tags[name] = value;
        doc->Touch(*art, /*seen=*/false);
        return kNoErr;
    }
    ErrCode GetTag(host::ArtHandle handle, const char* name, char* value, std::size_t size) override {
        if (!IsInputText(name)) return kBadParameterErr;
        Art* art;
        if (ErrCode e = Find(handle, &art)) return e;
        // This comes after the lookup, so a stale handle is told before a zero size. A null value
        // is allowed whatever the size: the call then tells only whether the tag exists.
        if (value != nullptr && size == 0) return kBadParameterErr;
        auto found = art->tags.find(name);
        if (found == art->tags.end()) return host::kNotFoundErr;
        return value ? host::CopyTextOut(found->second, value, size) : kNoErr;
    }
    ErrCode RemoveTag(host::ArtHandle handle, const char* name) override {
        if (!IsInputText(name)) return kBadParameterErr;
        Document* doc;
        Art* art;
        if (ErrCode e = Find(handle, &art, &doc)) return e;
        // When no tag has the name, the call leaves before Touch, and the document is not marked
        // for a change that did not happen.
        if (art->tags.erase(name) == 0) return host::kNotFoundErr;
        doc->Touch(*art, /*seen=*/false);
        return kNoErr;
    }
};

}  // namespace

std::unique_ptr<host::TagSuite> MakeTagSuite(const SuiteAccess& access) {
    return std::make_unique<TagSuiteImpl>(access);
}

}  // namespace emu
