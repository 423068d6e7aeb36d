// Tags: named string values carried by art.
#pragma once

#include "HostTypes.h"

namespace host {

inline constexpr const char* kTagTypeString = "string";

class TagSuite {
public:
    static constexpr const char* kName = "Tag Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~TagSuite() = default;

    // Only the type kTagTypeString exists.
    virtual ErrCode SetTag(ArtHandle art, const char* name, const char* type, const char* value) = 0;
    // kNotFoundErr when the art bears no such tag; `value` may be null to test presence only.
    virtual ErrCode GetTag(ArtHandle art, const char* name, char* value, std::size_t size) = 0;
    virtual ErrCode RemoveTag(ArtHandle art, const char* name) = 0;
};

}  // namespace host
