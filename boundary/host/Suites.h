// Every suite of the boundary, typed acquisition through the basic suite, the import list a
// plug-in asks for, and the offering side a host fills. Rules: Conventions.h.
#pragma once

#include "AnnotatorSuites.h"
#include "ArtSuite.h"
#include "BasicServicesSuite.h"
#include "Conventions.h"
#include "CursorSnapSuite.h"
#include "DialogNotifierSuite.h"
#include "DialogSuites.h"
#include "DocumentSuite.h"
#include "DrawerSuite.h"
#include "HitTestSuite.h"
#include "IconSuite.h"
#include "ItemSuite.h"
#include "LayerSuite.h"
#include "ListSuites.h"
#include "LogSuite.h"
#include "MenuSuite.h"
#include "Messages.h"
#include "NotifierSuite.h"
#include "PathSuites.h"
#include "PreferenceSuite.h"
#include "TagSuite.h"
#include "TextSuites.h"
#include "ToolSuite.h"
#include "TrackerSuite.h"
#include "TransformSuite.h"
#include "WebBrowserSuite.h"

namespace host {

// Acquires the suite whose interface is `Suite` (its kName and kVersion).
template <typename Suite>
ErrCode AcquireSuite(BasicSuite* basic, Suite** suite) {
    if (basic == nullptr || suite == nullptr) return kBadParameterErr;
    void* acquired = nullptr;
    ErrCode error = basic->AcquireSuite(Suite::kName, Suite::kVersion, &acquired);
    if (error == kNoErr) *suite = static_cast<Suite*>(acquired);
    return error;
}

template <typename Suite>
ErrCode ReleaseSuite(BasicSuite* basic) {
    if (basic == nullptr) return kBadParameterErr;
    return basic->ReleaseSuite(Suite::kName, Suite::kVersion);
}

// One entry of a plug-in's import list: the suite named and the pointer that receives it. A
// required suite that cannot be acquired makes startup fail; an optional one stays null.
struct ImportSuite {
    const char* name;
    std::int32_t version;
    void** suite;
    bool optional = false;
};

// An import-list entry for the suite `Suite` received in `*pointer`.
template <typename Suite>
ImportSuite Import(Suite** pointer) {
    return ImportSuite{Suite::kName, Suite::kVersion, reinterpret_cast<void**>(pointer), false};
}
template <typename Suite>
ImportSuite ImportOptional(Suite** pointer) {
    return ImportSuite{Suite::kName, Suite::kVersion, reinterpret_cast<void**>(pointer), true};
}

// The host's side of acquisition: where the parts of a host offer the suites they implement.
class SuiteOffers {
public:
    virtual ~SuiteOffers() = default;
    // Adds or replaces the suite `name` of `version`; a null suite withdraws it.
    virtual void OfferSuite(const char* name, std::int32_t version, void* suite) = 0;

    // Offers `suite` under its interface's kName and kVersion.
    template <typename Suite>
    void Offer(Suite* suite) {
        OfferSuite(Suite::kName, Suite::kVersion, static_cast<void*>(suite));
    }
};

}  // namespace host
