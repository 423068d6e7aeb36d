// The fixture of a label's construction tests: a host with known settings, the pending label
// begun as the first presses leave it, and readers of layers and anchors.
#pragma once

#include <string>
#include <vector>

#include "EtiquetteTestSupport.h"
#include "colours/Couleurs.h"
#include "host/TextSuites.h"
#include "label/Groupes.h"
#include "label/RezedudeviTraces.h"

namespace zidede::testing {

using host::RealPoint;

constexpr float kTol = 1e-4f;

// The label's construction from a fresh host, with known settings: lines 1.5 points wide,
// arrowheads at 100 %, arrowhead 0 of the arrows set, a rectangle, a free text.
class Construction : public EtiquetteTest {
protected:
    void SetUp() override {
        EtiquetteTest::SetUp();
        Reglages& r = reglages;
        r.Epaisseur = 1.5f;
        r.Zoom = 100;
        r.FlechesOuPoints = 1;
        r.AnglePointe1 = r.AnglePointe2 = 17;
        r.TypeHampes = kHampesNormales;
        r.LongueurAttache = 10;
        r.NumeroEtiq = 1;
        r.Radius = 0;
        r.Cadenas = 0;
        r.MargeHoriz = r.MargeVerti = 4;
        r.Corps = 12;
        r.FlagAuto = 0;
        r.PtrTexteLibre.Assigne("Zidede • 5");
        r.CalqueSepareDefaut = 0;
        PointesParDefaut(0);
        InitialiseStyles();
        MiseAJourStyles();
    }

    // The pending label as the first presses leave it: the groups, the text on top of the
    // label group, the shape below it when there is one, then `fleches` arrowheads and poles
    // with their tags.
    void Commence(int fleches) {
        etiquette.NombrePointesMultiples = 0;
        ASSERT_EQ(CreationGroupes(), host::kNoErr);
        ASSERT_EQ(hote.TextFrame->NewPointText(host::PaintOrder::InsideOnTop, etiquette.AHGroupe, host::kHorizontalText,
                                               {0, 0}, &etiquette.AHTexte),
                  host::kNoErr);
        if (reglages.NumeroEtiq != 0) {
            ASSERT_EQ(CreationTraceEtiquette(), host::kNoErr);
        }
        for (int k = 0; k < fleches; ++k) AjouteFleche();
    }
    void AjouteFleche() {
        const int k = etiquette.NombrePointesMultiples;
        ASSERT_EQ(hote.Art->NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop, etiquette.AHGroupePointes,
                                   &etiquette.AHBout[k]),
                  host::kNoErr);
        ASSERT_EQ(TagsNouvellePointe(etiquette.AHBout[k]), host::kNoErr);
        ASSERT_EQ(hote.Art->NewArt(host::ArtKind::Path, host::PaintOrder::InsideOnTop, etiquette.AHGroupeTraits,
                                   &etiquette.AHHampe[k]),
                  host::kNoErr);
        ASSERT_EQ(hote.Tag->SetTag(etiquette.AHHampe[k], kTagHampe, kTypeTag, kValeurTag), host::kNoErr);
        etiquette.NombrePointesMultiples = static_cast<std::int8_t>(k + 1);
    }
    // Arrow k pressed at `clic`, its pole `longueur` long at `angle` degrees.
    static void Fleche(int k, RealPoint clic, float angle, float longueur) {
        etiquette.Clic[k] = clic;
        etiquette.AngleHampe[k] = angle;
        etiquette.LongueurHampe[k] = longueur;
    }

    static std::int32_t NombreCalques() {
        std::int32_t nombre = 0;
        EXPECT_EQ(hote.Layer->CountLayers(&nombre), host::kNoErr);
        return nombre;
    }
    static host::LayerHandle Calque(std::int32_t i) {
        host::LayerHandle calque = nullptr;
        EXPECT_EQ(hote.Layer->GetNthLayer(i, &calque), host::kNoErr);
        return calque;
    }
    static std::string Titre(host::LayerHandle calque) {
        char titre[256] = {};
        EXPECT_EQ(hote.Layer->GetLayerTitle(calque, titre, sizeof titre), host::kNoErr);
        return titre;
    }
    static host::LayerHandle CalqueDe(host::ArtHandle art) {
        host::LayerHandle calque = nullptr;
        EXPECT_EQ(hote.Art->GetLayerOfArt(art, &calque), host::kNoErr);
        return calque;
    }
    static host::ArtHandle Haut(host::LayerHandle calque) {
        host::ArtHandle haut = nullptr;
        EXPECT_EQ(hote.Art->GetFirstArtOfLayer(calque, &haut), host::kNoErr);
        return haut;
    }
    static host::LayerHandle CalqueCourant() {
        host::LayerHandle calque = nullptr;
        EXPECT_EQ(hote.Layer->GetCurrentLayer(&calque), host::kNoErr);
        return calque;
    }
    // Art drawn by hand on top of the current layer: a path of these anchors, open or closed;
    // a point text of `contenu` at `ancre`.
    host::ArtHandle NouveauTrace(const std::vector<host::PathSegment>& segments, bool ferme = false) {
        const host::ArtHandle chemin = NouveauChemin();
        const auto nombre = static_cast<std::int32_t>(segments.size());
        EXPECT_EQ(hote.Path->SetPathSegmentCount(chemin, nombre), host::kNoErr);
        EXPECT_EQ(hote.Path->SetPathSegments(chemin, 0, nombre, segments.data()), host::kNoErr);
        EXPECT_EQ(hote.Path->SetPathClosed(chemin, ferme), host::kNoErr);
        return chemin;
    }
    host::ArtHandle NouveauTexte(RealPoint ancre, const char* contenu) {
        host::LayerHandle calque = CalqueCourant();
        host::ArtHandle texte = nullptr;
        EXPECT_EQ(hote.TextFrame->NewPointText(host::PaintOrder::InsideOnTop, Haut(calque), host::kHorizontalText,
                                               ancre, &texte),
                  host::kNoErr);
        host::TextRange etendue;
        EXPECT_EQ(hote.TextRange->GetTextRange(texte, &etendue), host::kNoErr);
        EXPECT_EQ(hote.TextRange->InsertAfter(etendue, contenu), host::kNoErr);
        return texte;
    }
    static void ExpectAncres(host::ArtHandle chemin, const std::vector<RealPoint>& attendues, float tolerance = kTol) {
        const auto ancres = Ancres(chemin);
        ASSERT_EQ(ancres.size(), attendues.size());
        for (std::size_t i = 0; i < ancres.size(); ++i) {
            SCOPED_TRACE("anchor " + std::to_string(i));
            ExpectPoint(ancres[i], attendues[i], tolerance);
        }
    }
};

}  // namespace zidede::testing
