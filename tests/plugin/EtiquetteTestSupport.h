// A host with the plug-in's own code attached in process and one document, for the tests of a
// label's construction: the plug-in's routines are called directly and the art they leave is
// read back through the same suites.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PluginTestSupport.h"
#include "host/PathSuites.h"
#include "label/Etiquette.h"
#include "settings/Reglages.h"
#include "suites/SuitesHote.h"

namespace zidede::testing {

class EtiquetteTest : public ::testing::Test {
protected:
    void SetUp() override { Lance(host::kDocumentRgb); }
    void TearDown() override {
        if (host_ != nullptr) host_->Quit();
    }

    // A new host and document of colour model `modele`; the plug-in's state is its startup state
    // (settings read from an empty store).
    void Lance(host::DocumentColourModel modele) {
        if (host_ != nullptr) host_->Quit();
        host_ = NouvelHote(dossier_.path() / "no-plugins", dossier_.path() / "preferences.json", erreurs_);
        plugin_ = BrancheEnProcessus(*host_);
        ASSERT_TRUE(plugin_->started);
        host_->Launch();
        host_->NewDocument(modele);
    }

    // A new empty path on top of the current layer.
    host::ArtHandle NouveauChemin() {
        host::LayerHandle calque = nullptr;
        host::ArtHandle haut = nullptr, chemin = nullptr;
        EXPECT_EQ(hote.Layer->GetCurrentLayer(&calque), host::kNoErr);
        EXPECT_EQ(hote.Art->GetFirstArtOfLayer(calque, &haut), host::kNoErr);
        EXPECT_EQ(hote.Art->NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop, haut, &chemin), host::kNoErr);
        return chemin;
    }

    static std::vector<host::PathSegment> Segments(host::ArtHandle chemin) {
        std::int32_t nombre = 0;
        EXPECT_EQ(hote.Path->GetPathSegmentCount(chemin, &nombre), host::kNoErr);
        std::vector<host::PathSegment> segments(static_cast<std::size_t>(nombre));
        if (nombre > 0) {
            EXPECT_EQ(hote.Path->GetPathSegments(chemin, 0, nombre, segments.data()), host::kNoErr);
        }
        return segments;
    }
    static std::vector<host::RealPoint> Ancres(host::ArtHandle chemin) {
        std::vector<host::RealPoint> ancres;
        for (const auto& segment : Segments(chemin)) ancres.push_back(segment.p);
        return ancres;
    }
    static host::PathStyle Style(host::ArtHandle chemin) {
        host::PathStyle style;
        EXPECT_EQ(hote.PathStyle->GetPathStyle(chemin, &style), host::kNoErr);
        return style;
    }
    static bool Ferme(host::ArtHandle chemin) {
        bool ferme = false;
        EXPECT_EQ(hote.Path->GetPathClosed(chemin, &ferme), host::kNoErr);
        return ferme;
    }
    static std::string Nom(host::ArtHandle art) {
        char nom[256] = {};
        bool parDefaut = false;
        EXPECT_EQ(hote.Art->GetArtName(art, nom, sizeof nom, &parDefaut), host::kNoErr);
        return nom;
    }
    static bool ATag(host::ArtHandle art, const char* tag) {
        char valeur[64] = {};
        return hote.Tag->GetTag(art, tag, valeur, sizeof valeur) == host::kNoErr;
    }
    // The children of a group, from the top of the stacking order down.
    static std::vector<host::ArtHandle> Enfants(host::ArtHandle groupe) {
        std::vector<host::ArtHandle> enfants;
        host::ArtHandle enfant = nullptr;
        EXPECT_EQ(hote.Art->GetArtFirstChild(groupe, &enfant), host::kNoErr);
        while (enfant != nullptr) {
            enfants.push_back(enfant);
            EXPECT_EQ(hote.Art->GetArtSibling(enfant, &enfant), host::kNoErr);
        }
        return enfants;
    }

    TempFolder dossier_;
    std::ostringstream erreurs_;
    std::unique_ptr<emu::Host> host_;
    emu::LoadedPlugin* plugin_ = nullptr;
};

// Points compared to the writer's single precision.
inline void ExpectPoint(host::RealPoint vu, host::RealPoint attendu, float tolerance = 1e-4f) {
    EXPECT_NEAR(vu.x, attendu.x, tolerance);
    EXPECT_NEAR(vu.y, attendu.y, tolerance);
}

}  // namespace zidede::testing
