// Shared pieces of the plug-in's tests: a preference service that records
// and can refuse or hide entries, a font list, and sessions of the host with the plug-in, either the real
// module from the build's plug-ins folder or the plug-in's own code linked into the test (so
// that its process-wide state can be read).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/Host.h"
#include "host/Utf8.h"
#include "prefs/PreferenceSuiteImpl.h"
#include "shell/EtatDeChargement.h"
#include "shell/RezedudeviPlugIn.h"
#include "suites/SuitesHote.h"
#include "support/TestFiles.h"

namespace zidede::testing {

namespace fs = std::filesystem;

// Forwards to a preference service and logs each call as "put real Epaisseur"; refuses the
// writes of the keys in `refus` with their code and answers the keys in `caches` as missing.
class JournalPrefs final : public host::PreferenceSuite {
public:
    explicit JournalPrefs(host::PreferenceSuite& cible) : cible_(cible) {}

    std::vector<std::string> journal;
    std::map<std::string, host::ErrCode> refus;
    std::set<std::string> caches;               // read as missing
    std::vector<std::string>* aussi = nullptr;  // a second log the lines also go to

    host::ErrCode GetBooleanPreference(const char* p, const char* k, bool* v) override {
        return Get("get boolean", k, [&] { return cible_.GetBooleanPreference(p, k, v); });
    }
    host::ErrCode PutBooleanPreference(const char* p, const char* k, bool v) override {
        return Put("put boolean", k, [&] { return cible_.PutBooleanPreference(p, k, v); });
    }
    host::ErrCode GetIntegerPreference(const char* p, const char* k, std::int32_t* v) override {
        return Get("get integer", k, [&] { return cible_.GetIntegerPreference(p, k, v); });
    }
    host::ErrCode PutIntegerPreference(const char* p, const char* k, std::int32_t v) override {
        return Put("put integer", k, [&] { return cible_.PutIntegerPreference(p, k, v); });
    }
    host::ErrCode GetRealPreference(const char* p, const char* k, double* v) override {
        return Get("get real", k, [&] { return cible_.GetRealPreference(p, k, v); });
    }
    host::ErrCode PutRealPreference(const char* p, const char* k, double v) override {
        return Put("put real", k, [&] { return cible_.PutRealPreference(p, k, v); });
    }
    host::ErrCode GetStringPreference(const char* p, const char* k, char* v, std::size_t n) override {
        return Get("get string", k, [&] { return cible_.GetStringPreference(p, k, v, n); });
    }
    host::ErrCode PutStringPreference(const char* p, const char* k, const char* v) override {
        return Put("put string", k, [&] { return cible_.PutStringPreference(p, k, v); });
    }

private:
    void Note(const char* quoi, const char* cle) {
        journal.push_back(std::string(quoi) + " " + cle);
        if (aussi != nullptr) aussi->push_back(journal.back());
    }
    template <typename F>
    host::ErrCode Get(const char* quoi, const char* cle, F&& lit) {
        Note(quoi, cle);
        return caches.count(cle) ? host::kNotFoundErr : lit();
    }
    template <typename F>
    host::ErrCode Put(const char* quoi, const char* cle, F&& ecrit) {
        Note(quoi, cle);
        auto refuse = refus.find(cle);
        return refuse != refus.end() ? refuse->second : ecrit();
    }
    host::PreferenceSuite& cible_;
};

// A font list of the names given.
class ListePolices final : public host::FontListSuite {
public:
    std::vector<std::string> noms;
    host::ErrCode CountFonts(std::int32_t* count) override {
        *count = static_cast<std::int32_t>(noms.size());
        return host::kNoErr;
    }
    host::ErrCode GetFontName(std::int32_t index, char* name, std::size_t size) override {
        if (index < 0 || static_cast<std::size_t>(index) >= noms.size()) return host::kOutOfRangeErr;
        host::CopyUtf8(name, size, noms[static_cast<std::size_t>(index)]);
        return host::kNoErr;
    }
    host::ErrCode GetFontPostScriptName(std::int32_t index, char* name, std::size_t size) override {
        return GetFontName(index, name, size);
    }
    host::ErrCode FindFont(const char*, std::int32_t*) override { return host::kNotFoundErr; }
};

// A host on `plugins` with its preferences in `prefs`; errors go to `erreurs`.
inline std::unique_ptr<emu::Host> NouvelHote(const fs::path& plugins, const fs::path& prefs, std::ostream& erreurs) {
    emu::HostOptions options;
    options.pluginsDir = plugins;
    options.preferencesFile = prefs;
    options.errors = &erreurs;
    return std::make_unique<emu::Host>(options);
}

inline emu::LoadedPlugin* ModuleZidede(emu::Host& host) {
    for (auto& plugin : host.Plugins())
        if (plugin->name == "zidede") return plugin.get();
    return nullptr;
}

// Makes the plug-in's own code (linked into the test) a plug-in of `host`, as a module of the
// plug-ins folder would be, with the build's resources (reports go to the host's sink); the
// process-wide state starts from its load state. Call before Launch (which announces the
// application's start).
inline emu::LoadedPlugin* BrancheEnProcessus(emu::Host& host, bool demarre = true) {
    EtatDeChargement();
    emu::LoadedPlugin* branche =
        &host.AttachInProcess("zidede", &RezedudeviMain, fs::path(ZIDEDE_PLUGINS_DIR) / "zidede.resources");
    if (demarre)
        branche->started = host.SendInterface(*branche, host::kCallerInterface, host::kSelectorStartup) == host::kNoErr;
    return branche;
}

inline RezedudeviPlugIn* Objet(emu::LoadedPlugin& plugin) { return static_cast<RezedudeviPlugIn*>(plugin.globals); }

// The entries of the plug-in's prefix in the store.
inline std::map<std::string, emu::PreferenceStore::Value> Entrees(const emu::PreferenceStore& store,
                                                                  const std::string& prefixe = "QEVEtiquette") {
    std::map<std::string, emu::PreferenceStore::Value> entrees;
    for (const auto& [cle, valeur] : store.Entries())
        if (cle.first == prefixe) entrees.emplace(cle.second, valeur);
    return entrees;
}

}  // namespace zidede::testing
