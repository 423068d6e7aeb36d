// The labels tool driven as the host drives it: a host with the plug-in in process, the tool
// selected, and mouse moves, presses, drags and releases with modifier keys.
#pragma once

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "ConstructionTestSupport.h"
#include "host/HitTestSuite.h"
#include "label/Utilitaires.h"
#include "tool/EtatOutil.h"
#include "tool/Presse.h"
#include "tool/Recuperation.h"

namespace zidede::testing {

using host::ArtHandle;
using host::kNoErr;

constexpr std::uint16_t kAlt = host::kModifierAlt;
constexpr std::uint16_t kShift = host::kModifierShift;
constexpr std::uint16_t kControl = host::kModifierControl;
constexpr std::uint16_t kCommand = host::kModifierCommand;

// The pole of arrowhead 0 of the arrows set leaves the tip this far along it, at 100 %.
constexpr float kDepartFleche0 = 7;

// The pending label's members as they stand after a label was drawn.
struct Membres {
    ArtHandle groupe = nullptr, texte = nullptr, forme = nullptr, traits = nullptr, pointes = nullptr;
    std::vector<ArtHandle> bouts, hampes;  // by arrow, as created
};

class OutilPresse : public Construction {
protected:
    void SetUp() override {
        Construction::SetUp();
        reglages.DistanceMagnetisme = 8;
        ASSERT_EQ(host_->SelectTool("Zidede Tool"), kNoErr);
    }

    // A user's press: the cursor comes over the point first (the hover test runs), then the
    // mouse goes down.
    host::ErrCode Clique(RealPoint p, std::uint16_t touches = 0) {
        EXPECT_EQ(host_->MouseMove(p, 0), kNoErr);
        return host_->MouseDown(p, touches);
    }
    // Presses at `clics`, one drag to `vers`, the release there.
    void Dessine(const std::vector<RealPoint>& clics, RealPoint vers, std::uint16_t touches = 0) {
        for (RealPoint clic : clics) ASSERT_EQ(Clique(clic), kNoErr);
        ASSERT_EQ(host_->MouseDrag(vers, touches), kNoErr);
        ASSERT_EQ(host_->MouseUp(vers, touches), kNoErr);
    }
    static Membres Pendante() {
        const Etiquette& e = etiquette;
        Membres m{e.AHGroupe, e.AHTexte, e.AHEtiquette, e.AHGroupeTraits, e.AHGroupePointes, {}, {}};
        for (int k = 0; k < e.NombrePointesMultiples; ++k) {
            m.bouts.push_back(e.AHBout[k]);
            m.hampes.push_back(e.AHHampe[k]);
        }
        return m;
    }

    static host::ArtKind Sorte(ArtHandle art) {
        host::ArtKind sorte = host::ArtKind::Unknown;
        EXPECT_EQ(hote.Art->GetArtKind(art, &sorte), kNoErr);
        return sorte;
    }
    static std::string Contenu(ArtHandle texte) {
        host::TextRange plage;
        EXPECT_EQ(hote.TextRange->GetTextRange(texte, &plage), kNoErr);
        char contenu[256] = {};
        EXPECT_EQ(hote.TextRange->GetContents(plage, contenu, sizeof contenu), kNoErr);
        return contenu;
    }
    static RealPoint Ancre(ArtHandle texte) {
        RealPoint ancre;
        EXPECT_EQ(hote.TextFrame->GetTextAnchor(texte, &ancre), kNoErr);
        return ancre;
    }
    // Where a press takes up the label of `hampe`: the middle of its first segment.
    static RealPoint MilieuPole(ArtHandle hampe) {
        const auto ancres = Ancres(hampe);
        EXPECT_GE(ancres.size(), 2u);
        if (ancres.size() < 2) return {};
        return {(ancres[0].x + ancres[1].x) / 2, (ancres[0].y + ancres[1].y) / 2};
    }
    std::size_t ArtDuCalque() { return Enfants(Haut(CalqueCourant())).size(); }
    static std::vector<RealPoint> Clics() {
        return {etiquette.Clic, etiquette.Clic + std::max<int>(etiquette.NombrePointesMultiples, 0)};
    }
    static void ExpectClics(const std::vector<RealPoint>& attendus, float tolerance = kTol) {
        const auto clics = Clics();
        ASSERT_EQ(clics.size(), attendus.size());
        for (std::size_t k = 0; k < clics.size(); ++k) {
            SCOPED_TRACE("tip " + std::to_string(k));
            ExpectPoint(clics[k], attendus[k], tolerance);
        }
    }
    static float Direction(RealPoint de, RealPoint vers) {
        float a = std::atan2(vers.y - de.y, vers.x - de.x) * 180 / kPi;
        return a < 0 ? a + 360 : a;
    }
};

}  // namespace zidede::testing
