// The Hit Test Suite over the document in front.
#include "document/SuiteFamilies.h"

namespace emu {

namespace {

using host::ErrCode;

class HitTestSuiteImpl final : public host::HitTestSuite, SuiteAccess {
public:
    explicit HitTestSuiteImpl(const SuiteAccess& access) : SuiteAccess(access) {}

    // A null `scope` is the whole document.
    ErrCode HitTest(host::ArtHandle scope, const host::RealPoint& point, float tolerance, std::int32_t request,
                    host::HitData* hit) override {
        if (!(tolerance >= 0) || !IsFinite(point)) return host::kBadParameterErr;
        Document* doc;
        Art* scopeArt = nullptr;
        if (ErrCode e = scope ? Find(scope, &scopeArt, &doc) : Doc(&doc)) return e;
        return Answer(host::kNoErr, hit, [&] { return doc->HitTest(scopeArt, point, tolerance, request); });
    }
};

}  // namespace

std::unique_ptr<host::HitTestSuite> MakeHitTestSuite(const SuiteAccess& access) {
    return std::make_unique<HitTestSuiteImpl>(access);
}

}  // namespace emu
