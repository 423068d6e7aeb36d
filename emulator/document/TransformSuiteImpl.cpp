// The Transform Suite over the document in front.
#include <cmath>

#include "document/SuiteFamilies.h"

namespace emu {

namespace {

using host::ErrCode;

class TransformSuiteImpl final : public host::TransformSuite, SuiteAccess {
public:
    explicit TransformSuiteImpl(const SuiteAccess& access) : SuiteAccess(access) {}

    ErrCode TransformArt(host::ArtHandle handle, const host::RealMatrix& m, std::uint32_t options) override {
        // This runs before the handle is looked up, so a NaN or infinite entry gives
        // kBadParameterErr even for a bad handle, and the art is not touched.
        for (float value : {m.a, m.b, m.c, m.d, m.tx, m.ty})
            if (!std::isfinite(value)) return host::kBadParameterErr;
        Document* doc;
        Art* art;
        if (ErrCode e = Find(handle, &art, &doc)) return e;
        // Only the kTransformScaleStrokes bit of options is read; other bits are ignored without
        // an error.
        doc->Transform(*art, m, (options & host::kTransformScaleStrokes) != 0);
        return host::kNoErr;
    }
};

}  // namespace

std::unique_ptr<host::TransformSuite> MakeTransformSuite(const SuiteAccess& access) {
    return std::make_unique<TransformSuiteImpl>(access);
}

}  // namespace emu
