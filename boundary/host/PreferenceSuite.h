// The preference store: entries by prefix and key, of four kinds.
#pragma once

#include "HostTypes.h"

namespace host {

// Preferences: entries by prefix and key, of four kinds. A null or empty prefix names the
// host's own preferences. A read of a missing entry, or of an entry of another kind, answers
// kNotFoundErr or kWrongKindErr and leaves *value as it was.

class PreferenceSuite {
public:
    static constexpr const char* kName = "Preference Suite";
    static constexpr std::int32_t kVersion = 1;
    virtual ~PreferenceSuite() = default;

    virtual ErrCode GetBooleanPreference(const char* prefix, const char* key, bool* value) = 0;
    virtual ErrCode PutBooleanPreference(const char* prefix, const char* key, bool value) = 0;
    virtual ErrCode GetIntegerPreference(const char* prefix, const char* key, std::int32_t* value) = 0;
    virtual ErrCode PutIntegerPreference(const char* prefix, const char* key, std::int32_t value) = 0;
    virtual ErrCode GetRealPreference(const char* prefix, const char* key, double* value) = 0;
    virtual ErrCode PutRealPreference(const char* prefix, const char* key, double value) = 0;
    virtual ErrCode GetStringPreference(const char* prefix, const char* key, char* value, std::size_t size) = 0;
    virtual ErrCode PutStringPreference(const char* prefix, const char* key, const char* value) = 0;
};
}  // namespace host
