// The fixture of the panel's controls tests: a host with the plug-in in process, the labels
// tool selected and the panel built; the tool draws a pending label with the mouse, the panel's
// items are clicked, typed into, slid and chosen through the dialog manager, and the label's art
// and the settings are read back.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EtiquetteTestSupport.h"
#include "colours/Couleurs.h"
#include "host/TextSuites.h"
#include "label/Groupes.h"
#include "label/RezedudeviTexte.h"
#include "label/RezedudeviTraces.h"
#include "label/Utilitaires.h"
#include "panel/Controles.h"
#include "panel/Items.h"
#include "panel/RezedudeviDialogue.h"

namespace zidede::testing {

using emu::DialogAction;
using host::kNoErr;
using host::RealPoint;

constexpr float kTol = 1e-3f;

// Records each modal dialog it is given with the open flags as they stand while it runs, then
// closes it.
class TemoinOuvertures final : public emu::ModalDriver {
public:
    struct Vu {
        std::string nom;
        std::int32_t ressource = 0;
        Drapeau fleches = 0, arrondi = 0, textes = 0, couleurs = 0;
    };
    std::vector<Vu> vus;
    void Run(emu::DialogManager& manager, host::DialogHandle dialogue) override {
        const emu::DialogState etat = *manager.Inspect(dialogue);
        const Reglages& r = reglages;
        vus.push_back({etat.name, etat.resourceId, r.DialEditeurFlechesAffiche, r.DialEditeurArrondiAffiche,
                       r.DialModifTexteLibreAffiche, r.DialCouleursAffiche});
        manager.Perform(DialogAction::Close());
    }
};

// What a redraw of the pending label changes: its first pole, its first arrowhead, its text's
// place and the pole's stroke.
struct Empreinte {
    std::vector<RealPoint> hampe, pointe;
    RealPoint texte;
    float epaisseur = 0;
};

inline bool operator==(const Empreinte& a, const Empreinte& b) {
    const auto egaux = [](const std::vector<RealPoint>& u, const std::vector<RealPoint>& v) {
        if (u.size() != v.size()) return false;
        for (std::size_t i = 0; i < u.size(); ++i)
            if (std::fabs(u[i].x - v[i].x) > kTol || std::fabs(u[i].y - v[i].y) > kTol) return false;
        return true;
    };
    return egaux(a.hampe, b.hampe) && egaux(a.pointe, b.pointe) && std::fabs(a.texte.x - b.texte.x) <= kTol &&
           std::fabs(a.texte.y - b.texte.y) <= kTol && a.epaisseur == b.epaisseur;
}

// The direction from `de` to `vers` in degrees, in [0, 360), worked out apart from the plug-in.
inline float AngleVers(RealPoint de, RealPoint vers) {
    float a = std::atan2(vers.y - de.y, vers.x - de.x) * 180 / kPi;
    return a < 0 ? a + 360 : a;
}

// Test names from the cases' `nom`.
struct NomDuCasT {
    template <typename Cas>
    std::string operator()(const ::testing::TestParamInfo<Cas>& cas) const {
        return cas.param.nom;
    }
};
constexpr NomDuCasT NomDuCas{};

class ControlesTest : public EtiquetteTest {
protected:
    void SetUp() override {
        EtiquetteTest::SetUp();
        ASSERT_NE(reglages.PaletteFlo, nullptr);
        ASSERT_EQ(host_->SelectTool("Zidede Tool"), kNoErr);
        host_->Dialogs().SetModalDriver(&temoin_);
    }
    void TearDown() override {
        if (host_ != nullptr) host_->Dialogs().SetModalDriver(&host_->ModalActions());
        EtiquetteTest::TearDown();
    }

    // A label drawn with the tool: a press at each tip (released before the next), then a drag
    // from the last one to `vers` and the release.
    void Dessine(const std::vector<RealPoint>& pointes, RealPoint vers) {
        for (std::size_t i = 0; i < pointes.size(); ++i) {
            ASSERT_EQ(host_->MouseDown(pointes[i], 0), kNoErr);
            if (i + 1 < pointes.size()) {
                ASSERT_EQ(host_->MouseUp(pointes[i], 0), kNoErr);
            }
        }
        ASSERT_EQ(host_->MouseDrag(vers, 0), kNoErr);
        ASSERT_EQ(host_->MouseUp(vers, 0), kNoErr);
        ASSERT_EQ(etiquette.NombrePointesMultiples, static_cast<int>(pointes.size()));
    }
    void DessineTrois() { Dessine({{100, 100}, {100, 160}, {160, 100}}, {260, 260}); }

    host::ErrCode Agit(DialogAction action) { return host_->Dialogs().Perform(action.In(kNomPanneau)); }
    void Fait(DialogAction action) {
        const std::string quoi = action.Describe();
        ASSERT_EQ(Agit(std::move(action)), kNoErr) << quoi;
    }

    emu::ItemState Item(std::int32_t numero) {
        const auto panneau = host_->Dialogs().Inspect(reglages.PaletteFlo);
        EXPECT_TRUE(panneau.has_value());
        if (panneau)
            for (const emu::ItemState& item : panneau->items)
                if (item.number == numero) return item;
        ADD_FAILURE() << "no item " << numero;
        return {};
    }
    void EffaceRedessins() { host_->Dialogs().Render(reglages.PaletteFlo); }

    static std::string Contenu() {
        host::TextRange plage;
        EXPECT_EQ(hote.TextRange->GetTextRange(etiquette.AHTexte, &plage), kNoErr);
        char texte[256] = {};
        EXPECT_EQ(hote.TextRange->GetContents(plage, texte, sizeof texte), kNoErr);
        return texte;
    }
    static RealPoint AncreTexte() {
        RealPoint ancre;
        EXPECT_EQ(hote.TextFrame->GetTextAnchor(etiquette.AHTexte, &ancre), kNoErr);
        return ancre;
    }
    static Empreinte Prend() {
        Empreinte e;
        e.hampe = Ancres(etiquette.AHHampe[0]);
        if (ArtVivant(etiquette.AHBout[0])) e.pointe = Ancres(etiquette.AHBout[0]);
        e.texte = AncreTexte();
        e.epaisseur = Style(etiquette.AHHampe[0]).stroke.width;
        return e;
    }
    static host::ArtHandle Parent(host::ArtHandle art) {
        host::ArtHandle parent = nullptr;
        EXPECT_EQ(hote.Art->GetArtParent(art, &parent), kNoErr);
        return parent;
    }
    // Pole 0 ends at its angle and length; every other pole ends on that end and aims at it.
    static void ExpectSuivent() {
        const RealPoint fin = etiquette.FinHampe;
        ExpectPoint(fin, PointPolaire(etiquette.Clic[0], etiquette.LongueurHampe[0], etiquette.AngleHampe[0]), kTol);
        for (int k = 1; k < etiquette.NombrePointesMultiples; ++k) {
            SCOPED_TRACE("pole " + std::to_string(k));
            ExpectPoint(Ancres(etiquette.AHHampe[k]).back(), fin, kTol);
            EXPECT_NEAR(etiquette.AngleHampe[k], AngleVers(etiquette.Clic[k], fin), kTol);
        }
    }

    TemoinOuvertures temoin_;
};

}  // namespace zidede::testing
