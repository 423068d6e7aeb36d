// The plug-in's preference service over the host's store.
#pragma once

#include "host/PreferenceSuite.h"
#include "prefs/PreferenceStore.h"

namespace emu {

// A null prefix is the empty prefix (the host's own preferences); a null key, value or buffer
// answers kBadParameterErr.
class PreferenceSuiteImpl final : public host::PreferenceSuite {
public:
    explicit PreferenceSuiteImpl(PreferenceStore& store) : store_(store) {}

    host::ErrCode GetBooleanPreference(const char* prefix, const char* key, bool* value) override;
    host::ErrCode PutBooleanPreference(const char* prefix, const char* key, bool value) override;
    host::ErrCode GetIntegerPreference(const char* prefix, const char* key, std::int32_t* value) override;
    host::ErrCode PutIntegerPreference(const char* prefix, const char* key, std::int32_t value) override;
    host::ErrCode GetRealPreference(const char* prefix, const char* key, double* value) override;
    host::ErrCode PutRealPreference(const char* prefix, const char* key, double value) override;
    host::ErrCode GetStringPreference(const char* prefix, const char* key, char* value, std::size_t size) override;
    host::ErrCode PutStringPreference(const char* prefix, const char* key, const char* value) override;

private:
    PreferenceStore& store_;
};

}  // namespace emu
