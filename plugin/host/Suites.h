// Every suite of the host, and typed acquisition through the basic suite.
#pragma once

#include "AppSuites.h"
#include "DialogSuites.h"
#include "DocumentSuites.h"
#include "Messages.h"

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

// One entry of a plug-in's import list: the suite named and the pointer that receives it.
struct ImportSuite {
    const char* name;
    std::int32_t version;
    void** suite;
};

// An import-list entry for the suite `Suite` received in `*pointer`.
template <typename Suite>
ImportSuite Import(Suite** pointer) {
    return ImportSuite{Suite::kName, Suite::kVersion, reinterpret_cast<void**>(pointer)};
}

}  // namespace host
