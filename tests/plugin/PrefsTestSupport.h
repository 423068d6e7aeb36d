// The fixture of the preference tests: LitPrefs and EcritPrefs over the host's real preference
// store, seen through a journal of the calls, with two installed fonts; a relaunch puts the
// settings back to their load state and keeps the store.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>
#include <variant>

#include "PluginTestSupport.h"
#include "host/Utf8.h"
#include "settings/EcritLitPrefs.h"
#include "settings/Reglages.h"

namespace zidede::testing {

using Valeur = emu::PreferenceStore::Value;

class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() : store_(dossier_.path() / "preferences.json"), service_(store_), journal_(service_) {
        polices_.noms = {"DejaVu Sans", "DejaVu Sans Mono"};
        Relance();
    }
    ~PrefsTest() override { EtatDeChargement(); }

    // A new launch: the settings back to their load state, the store as it is.
    void Relance() {
        EtatDeChargement();
        hote.Preference = &journal_;
        hote.FontList = &polices_;
        journal_.journal.clear();
    }

    // A first launch writes the factory store; `change` alters it; a later launch reads it.
    void LitApres(const std::function<void(emu::PreferenceStore&)>& change) {
        LitPrefs();
        change(store_);
        Relance();
        LitPrefs();
    }

    double Reel(const char* cle) {
        double valeur = std::numeric_limits<double>::quiet_NaN();
        EXPECT_EQ(store_.GetReal("QEVEtiquette", cle, &valeur), host::kNoErr) << cle;
        return valeur;
    }

    TempFolder dossier_{"plugin"};
    emu::PreferenceStore store_;
    emu::PreferenceSuiteImpl service_;
    JournalPrefs journal_;
    ListePolices polices_;
};

}  // namespace zidede::testing
