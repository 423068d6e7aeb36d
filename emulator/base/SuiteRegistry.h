// The suites a host offers, by name: what the basic suite acquires from, counting who holds
// each. Also the simplest way for a test or a benchmark to reach one part's suites.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "host/Suites.h"

namespace emu {

class SuiteRegistry final : public host::SuiteOffers {
public:
    // Adds or replaces the suite `name`; a null suite withdraws it. Acquisitions are kept.
    void OfferSuite(const char* name, std::int32_t version, void* suite) override;

    // The suite of that name and version; kSuiteNotFoundErr when none is offered.
    host::ErrCode Acquire(const char* name, std::int32_t version, void** suite);
    // kSuiteNotFoundErr when that suite is not offered or not held.
    host::ErrCode Release(const char* name, std::int32_t version);

    // The suite offered for the interface `Suite`; null when none is.
    template <typename Suite>
    Suite* Find() const {
        auto found = suites_.find(Suite::kName);
        if (found == suites_.end() || found->second.version != Suite::kVersion) return nullptr;
        return static_cast<Suite*>(found->second.suite);
    }

private:
    struct Entry {
        std::int32_t version = 0;
        void* suite = nullptr;
        std::int32_t acquired = 0;
    };
    std::map<std::string, Entry, std::less<>> suites_;
};

}  // namespace emu
