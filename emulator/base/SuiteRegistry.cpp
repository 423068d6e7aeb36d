/*
 * Keeps one entry per suite name; a new offer replaces its version and pointer but leaves the
 * count that Acquire raises and Release lowers.
 */
#include "base/SuiteRegistry.h"

namespace emu {

void SuiteRegistry::OfferSuite(const char* name, std::int32_t version, void* suite) {
    if (name == nullptr) return;
    Entry& entry = suites_[name];
    entry.version = version;
    entry.suite = suite;
}

host::ErrCode SuiteRegistry::Acquire(const char* name, std::int32_t version, void** suite) {
    if (name == nullptr || suite == nullptr) return host::kBadParameterErr;
    auto found = suites_.find(std::string_view(name));
    // Versions must match exactly: an offer of version 2 does not serve a request for version 1.
    if (found == suites_.end() || found->second.suite == nullptr || found->second.version != version)
        return host::kSuiteNotFoundErr;
    ++found->second.acquired;
    *suite = found->second.suite;
    return host::kNoErr;
}

host::ErrCode SuiteRegistry::Release(const char* name, std::int32_t version) {
    if (name == nullptr) return host::kBadParameterErr;
    auto found = suites_.find(std::string_view(name));
    // The zero test keeps the count from going negative when releases outnumber acquisitions.
    if (found == suites_.end() || found->second.version != version || found->second.acquired == 0)
        return host::kSuiteNotFoundErr;
    --found->second.acquired;
    return host::kNoErr;
}

}  // namespace emu
