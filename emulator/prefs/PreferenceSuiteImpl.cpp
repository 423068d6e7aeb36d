/*
 * Hands each call of the C-string preference interface to the store, which holds the entries,
 * checks text and kinds and picks the error code. Null keys are turned away first, because making
 * a std::string_view from a null pointer is undefined. Nothing here flushes, so a Put reaches the
 * file only once other code calls Flush.
 */
#include "prefs/PreferenceSuiteImpl.h"

namespace emu {
namespace {
std::string_view Prefix(const char* prefix) {
    return prefix != nullptr ? std::string_view(prefix) : std::string_view();
}
}  // namespace

// A null value is passed on, since the store answers kBadParameterErr for it itself; the other
// Gets do the same.
host::ErrCode PreferenceSuiteImpl::GetBooleanPreference(const char* prefix, const char* key, bool* value) {
    if (key == nullptr) return host::kBadParameterErr;
    return store_.GetBoolean(Prefix(prefix), key, value);
}

host::ErrCode PreferenceSuiteImpl::PutBooleanPreference(const char* prefix, const char* key, bool value) {
    if (key == nullptr) return host::kBadParameterErr;
    return store_.PutBoolean(Prefix(prefix), key, value);
}

host::ErrCode PreferenceSuiteImpl::GetIntegerPreference(const char* prefix, const char* key, std::int32_t* value) {
    if (key == nullptr) return host::kBadParameterErr;
    return store_.GetInteger(Prefix(prefix), key, value);
}

host::ErrCode PreferenceSuiteImpl::PutIntegerPreference(const char* prefix, const char* key, std::int32_t value) {
    if (key == nullptr) return host::kBadParameterErr;
    return store_.PutInteger(Prefix(prefix), key, value);
}

host::ErrCode PreferenceSuiteImpl::GetRealPreference(const char* prefix, const char* key, double* value) {
    if (key == nullptr) return host::kBadParameterErr;
    return store_.GetReal(Prefix(prefix), key, value);
}

host::ErrCode PreferenceSuiteImpl::PutRealPreference(const char* prefix, const char* key, double value) {
    if (key == nullptr) return host::kBadParameterErr;
    return store_.PutReal(Prefix(prefix), key, value);
}

host::ErrCode PreferenceSuiteImpl::GetStringPreference(const char* prefix, const char* key, char* value,
                                                       std::size_t size) {
    if (key == nullptr) return host::kBadParameterErr;
    return store_.GetString(Prefix(prefix), key, value, size);
}

host::ErrCode PreferenceSuiteImpl::PutStringPreference(const char* prefix, const char* key, const char* value) {
    // The value is tested here too, unlike in the Gets, because it becomes a std::string_view in
    // this call; an empty string passes.
    if (key == nullptr || value == nullptr) return host::kBadParameterErr;
    return store_.PutString(Prefix(prefix), key, value);
}

}  // namespace emu
