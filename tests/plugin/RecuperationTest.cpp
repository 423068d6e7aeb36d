// Taking up an existing label with the tool: drawn in the same run, reopened from SVG, or damaged
// by hand.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "OutilTestSupport.h"
#include "io/SvgReader.h"
#include "io/SvgWriter.h"

namespace zidede::testing {
namespace {

// ---------------------------------------------------------------------------------------------
// Taking up an existing label

TEST_F(OutilPresse, TakesUpALabelDrawnInTheSameRun) {
    // Two presses give two arrows, and the drag to (300, 400) sets where their poles meet. The
    // presses fix the tips, so later checks expect (100, 100) and (100, 160) wherever the label
    // itself is dragged.
    Dessine({{100, 100}, {100, 160}}, {300, 400});
    // The handles are copied out here because the second label replaces those held in etiquette.
    // This copy is what the take-up is compared with.
    const Membres premiere = Pendante();
    // A second label, begun on a straight segment, becomes the pending one.
    NouveauTrace({Sommet({500, 600}), Sommet({560, 600})});
    // The press at (520, 602) is 2 away from the segment between (500, 600) and (560, 600), near
    // enough to count as on it, as the flag below confirms.
    Dessine({{520, 602}}, {600, 700});
    ASSERT_TRUE(etiquette.FlagSurSegment);
    const Membres seconde = Pendante();
    // Kept to show at the end that dragging the first label leaves the second one's pole where it
    // was.
    const auto poleSeconde = Ancres(seconde.hampes[0]);
    // Counted before the press: taking up a complete label must find its existing art, neither
    // adding a piece nor disposing of one.
    const std::size_t art = ArtDuCalque();

    // The tie length set since (in the panel) is the one the rebuilt label gets.
    reglages.LongueurAttache = 20;
    ASSERT_EQ(Clique(MilieuPole(premiere.hampes[0])), kNoErr);
    ASSERT_TRUE(outil.SurModif);
    EXPECT_EQ(ArtDuCalque(), art);
    EXPECT_EQ(etiquette.AHGroupe, premiere.groupe);
    EXPECT_EQ(etiquette.AHTexte, premiere.texte);
    EXPECT_EQ(etiquette.AHEtiquette, premiere.forme);
    EXPECT_EQ(etiquette.AHGroupeTraits, premiere.traits);
    EXPECT_EQ(etiquette.AHGroupePointes, premiere.pointes);
    // In the order the arrows were made: pole 0, the one with the tie, first.
    ASSERT_EQ(etiquette.NombrePointesMultiples, 2);
    // Poles are stacked with the newest on top, so the take-up has to read them from the bottom up
    // to give arrow 0 its index back.
    EXPECT_EQ(etiquette.AHHampe[0], premiere.hampes[0]);
    EXPECT_EQ(etiquette.AHBout[0], premiere.bouts[0]);
    EXPECT_EQ(etiquette.AHHampe[1], premiere.hampes[1]);
    ExpectClics({{100, 100}, {100, 160}}, 1e-3f);

    // The drag rebuilds it towards the cursor; ALT finds no segment of this label's to use.
    ASSERT_EQ(host_->MouseDrag({350, 200}, kAlt), kNoErr);
    ASSERT_EQ(host_->MouseUp({350, 200}, kAlt), kNoErr);
    ExpectClics({{100, 100}, {100, 160}}, 1e-3f);
    // Pole 0 has three anchors: its start, the elbow at the cursor, and the end of the tie. With
    // the cursor at x = 350 and a tie of 20, the end falls at 350 + 20 = 370, on the same y.
    ExpectPoint(Ancres(premiere.hampes[0])[1], {350, 200}, 1e-3f);
    ExpectPoint(Ancres(premiere.hampes[0])[2], {370, 200}, 1e-3f);
    // Pole 1 has no tie, so its last anchor is the elbow itself.
    ExpectPoint(Ancres(premiere.hampes[1]).back(), {350, 200}, 1e-3f);
    ExpectAncres(seconde.hampes[0], poleSeconde);
}

// Draws a label, saves it, replaces the document with the one read back, and takes the label up
// there. What the take-up needs must therefore survive in the file, for each kind of arrowhead or
// point.
TEST_F(OutilPresse, TakesUpALabelFromAReopenedSvgDocument) {
    struct Cas {
        const char* nom;
        Drapeau fleches;
        std::int32_t sorte;
    };
    // The number that selects the kind has a separate meaning on each side of the flag: 0 is the
    // notched arrowhead with arrows on and the disc with arrows off. Two arrow kinds share the
    // FlTri tag.
    const Cas cas[] = {{"notched arrowhead (FlEl)", 1, 0}, {"open arrowhead (FlTri)", 1, 1},
                       {"triangle (FlTri)", 1, 2},         {"disc (FlPo)", 0, 0},
                       {"hollow circle (FlPo)", 0, 1},     {"square (FlPo)", 0, 2}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case starts on an empty document, which is why exactly one group is expected on the
        // layer after reopening.
        host_->NewDocument(host::kDocumentRgb);
        reglages.FlechesOuPoints = c.fleches;
        PointesParDefaut(c.sorte);
        Dessine({{100, 100}, {140, 60}}, {300, 300});

        const auto fichier = dossier_.path() / "label.svg";
        emu::SvgError erreur;
        ASSERT_TRUE(emu::SaveSvg(*host_->CurrentDocument(), fichier, &erreur)) << erreur.message;
        auto relu = emu::OpenSvg(fichier, emu::SharedTextLayout(), &erreur);
        ASSERT_NE(relu, nullptr) << erreur.message;
        host_->SetDocument(std::move(relu));

        // Members are found again by position in the reopened document, top to bottom: text,
        // shape, poles, arrowheads. Handles from the drawing belong to the document that was saved
        // and cannot be used here.
        const auto haut = Enfants(Haut(CalqueCourant()));
        ASSERT_EQ(haut.size(), 1u);
        const auto membres = Enfants(haut[0]);
        ASSERT_EQ(membres.size(), 4u);
        const auto poles = Enfants(membres[2]);
        ASSERT_EQ(poles.size(), 2u);
        // The bottom pole is the first arrow's, as the newest is stacked on top.
        ASSERT_EQ(Clique(MilieuPole(poles[1])), kNoErr);
        EXPECT_EQ(etiquette.AHGroupe, haut[0]);
        EXPECT_EQ(etiquette.AHTexte, membres[0]);
        EXPECT_EQ(etiquette.AHEtiquette, membres[1]);
        ExpectClics({{100, 100}, {140, 60}}, 1e-3f);

        ASSERT_EQ(host_->MouseDrag({320, 280}, 0), kNoErr);
        ASSERT_EQ(host_->MouseUp({320, 280}, 0), kNoErr);
        // The top pole belongs to the second arrow, which has no tie, so its last anchor must be
        // exactly where the mouse was released.
        ExpectPoint(Ancres(poles[0]).back(), {320, 280}, 1e-3f);
    }
}

// A user's ring, read from a file as one compound path: a press on its hole's edge hits that
// child path's segment as it would a path's, and the label drawn from there is taken up again.
TEST_F(OutilPresse, ALabelDrawnOnACompoundPathsEdgeIsHitAndTakenUp) {
    // The page is 800 high and y is turned over on reading: the hole's corner at (200, 400) in the
    // file lands at 800 - 400 = 400, and the one at (200, 200) lands at 600. The hole's left edge
    // thus runs from (200, 400) to (200, 600).
    emu::SvgError erreur;
    auto document = emu::ParseSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='600pt' height='800pt' viewBox='0 0 600 800'>"
        "<path d='M100 100 H500 V500 H100 Z M200 200 H400 V400 H200 Z' fill='red' fill-rule='evenodd'/></svg>",
        emu::SharedTextLayout(), &erreur);
    ASSERT_NE(document, nullptr) << erreur.message;
    host_->SetDocument(std::move(document));
    const auto dessous = Enfants(Haut(CalqueCourant()));
    ASSERT_EQ(dessous.size(), 1u);
    ASSERT_EQ(Sorte(dessous[0]), host::ArtKind::CompoundPath);
    const auto anneau = Enfants(dessous[0]);
    ASSERT_EQ(anneau.size(), 2u);
    const ArtHandle trou = anneau[0];  // the file's second subpath: (200, 400)–(400, 600) in the document

    // The hover and the press find the hole's left edge, the closing segment from (200, 400).
    ASSERT_EQ(host_->MouseMove({203, 450}, 0), kNoErr);
    EXPECT_TRUE(outil.SurSegment);
    EXPECT_EQ(outil.SurChemin, trou);
    // The press is 3 to the right of the edge, so the tip has to be moved onto it.
    Dessine({{203, 450}}, {300, 520});
    ASSERT_TRUE(etiquette.FlagSurSegment);
    // Halfway along the edge from (200, 400) to (200, 600).
    ExpectPoint(etiquette.MilieuSegment, {200, 500}, 1e-3f);
    // The pressed point (203, 450) brought straight across to the edge at x = 200.
    ExpectClics({{200, 450}}, 1e-3f);
    const Membres label = Pendante();
    ASSERT_EQ(label.hampes.size(), 1u);
    // The label's group stands beside the compound path on the layer, not inside it.
    EXPECT_EQ(Enfants(Haut(CalqueCourant())).size(), 2u);
    EXPECT_EQ(Enfants(dessous[0]).size(), 2u) << "the compound path is left as it was";

    // Pressed on its pole, the label is taken up whole, its tip still on the edge.
    etiquette.AHGroupe = nullptr;  // forgotten, so that only the take-up can find it again
    ASSERT_EQ(Clique(MilieuPole(label.hampes[0])), kNoErr);
    ASSERT_TRUE(outil.SurModif);
    EXPECT_EQ(etiquette.AHGroupe, label.groupe);
    EXPECT_EQ(etiquette.AHHampe[0], label.hampes[0]);
    ExpectClics({{200, 450}}, 1e-3f);
    // Only the label's end follows the mouse; the tip must stay on the edge at (200, 450), and no
    // second label may appear.
    ASSERT_EQ(host_->MouseDrag({320, 540}, 0), kNoErr);
    ASSERT_EQ(host_->MouseUp({320, 540}, 0), kNoErr);
    ExpectClics({{200, 450}}, 1e-3f);
    EXPECT_EQ(Enfants(Haut(CalqueCourant())).size(), 2u);
}

// Follows one label through three take-ups: arrowheads removed at size 0, made again at size 100,
// then read once more. The tips must come out the same each time, although what they can be read
// from changes.
TEST_F(OutilPresse, ArrowheadsGoAtSizeZeroAndComeBackAtTheTips) {
    Dessine({{100, 100}, {100, 160}}, {300, 400});
    const Membres m = Pendante();

    // The setting takes effect at the press that takes the label up, before any drag.
    reglages.Zoom = 0;
    ASSERT_EQ(Clique(MilieuPole(m.hampes[0])), kNoErr);
    EXPECT_FALSE(ArtVivant(m.pointes)) << "the arrowheads are disposed of";
    // Text, shape and poles remain.
    EXPECT_EQ(Enfants(m.groupe).size(), 3u);
    ExpectClics({{100, 100}, {100, 160}}, 1e-3f);
    ASSERT_EQ(host_->MouseDrag({300, 420}, 0), kNoErr);
    ASSERT_EQ(host_->MouseUp({300, 420}, 0), kNoErr);
    // With no arrowhead left, the pole must start at the tip itself, because the next take-up has
    // only that start to recover the tip from.
    ExpectPoint(Ancres(m.hampes[0])[0], {100, 100}, 1e-3f);

    reglages.Zoom = 100;
    ASSERT_EQ(Clique(MilieuPole(m.hampes[0])), kNoErr);
    const auto membres = Enfants(m.groupe);
    ASSERT_EQ(membres.size(), 4u);
    // The new group goes back to the bottom, the place arrowheads have in a label as first drawn.
    EXPECT_EQ(membres[3], etiquette.AHGroupePointes);
    EXPECT_EQ(Nom(membres[3]), "Arrows");
    const auto pointes = Enfants(membres[3]);
    ASSERT_EQ(pointes.size(), 2u);
    EXPECT_EQ(pointes[0], etiquette.AHBout[1]);  // the last made on top
    EXPECT_EQ(pointes[1], etiquette.AHBout[0]);
    for (ArtHandle pointe : pointes) EXPECT_TRUE(ATag(pointe, "FlEl"));
    ExpectClics({{100, 100}, {100, 160}}, 1e-3f);
    ASSERT_EQ(host_->MouseDrag({300, 400}, 0), kNoErr);
    ASSERT_EQ(host_->MouseUp({300, 400}, 0), kNoErr);
    // A notched arrowhead's first anchor is its tip, so it must coincide with the recorded press
    // once the drag has drawn it.
    for (int k = 0; k < 2; ++k) ExpectPoint(Ancres(etiquette.AHBout[k])[0], etiquette.Clic[k], 1e-3f);

    // Each new arrowhead sits at its pole's place: a third take-up reads the same tips.
    ASSERT_EQ(Clique(MilieuPole(m.hampes[0])), kNoErr);
    ExpectClics({{100, 100}, {100, 160}}, 1e-3f);
}

// A press on a pole takes the label up; a further press elsewhere, with no drag in between, must
// extend that same label instead of beginning another.
TEST_F(OutilPresse, PressAfterATakeUpAddsAnArrowToThatLabel) {
    Dessine({{100, 100}, {100, 160}}, {300, 400});
    const Membres m = Pendante();
    reglages.Zoom = 0;
    ASSERT_EQ(Clique(MilieuPole(m.hampes[0])), kNoErr);
    ASSERT_FALSE(ArtVivant(m.pointes));
    // The "Arrows" group it lost at size 0 comes back, at the bottom, for the new arrowhead.
    ASSERT_EQ(Clique({400, 120}), kNoErr);
    // The two arrows taken up plus the one just pressed.
    ASSERT_EQ(etiquette.NombrePointesMultiples, 3);
    const auto membres = Enfants(m.groupe);
    ASSERT_EQ(membres.size(), 4u);
    EXPECT_EQ(membres[3], etiquette.AHGroupePointes);
    // Just the new arrow gets an arrowhead: the first two lost theirs at size 0 and this press
    // does not remake them.
    EXPECT_EQ(Enfants(membres[3]), std::vector<ArtHandle>{etiquette.AHBout[2]});
    ASSERT_EQ(host_->MouseDrag({250, 380}, 0), kNoErr);
    ExpectClics({{100, 100}, {100, 160}, {400, 120}}, 1e-3f);
    // Starts at 1 because pole 0 ends with the tie, beyond the cursor.
    for (int k = 1; k < 3; ++k) ExpectPoint(Ancres(etiquette.AHHampe[k]).back(), {250, 380}, 1e-3f);
}

// The shape is brought in line with the current setting at the press: 0 removes it, 2 puts an
// ellipse in. The group's name must follow, as it states the shape.
TEST_F(OutilPresse, TakenUpLabelGetsTheCurrentShape) {
    Dessine({{100, 100}}, {300, 400});
    const Membres m = Pendante();
    ASSERT_EQ(Nom(m.groupe), "Label (rectangle)");

    reglages.NumeroEtiq = 0;
    ASSERT_EQ(Clique(MilieuPole(m.hampes[0])), kNoErr);
    EXPECT_FALSE(ArtVivant(m.forme));
    // The handle is cleared along with the art, so the drag that follows has no disposed shape to
    // draw on.
    EXPECT_EQ(etiquette.AHEtiquette, nullptr);
    EXPECT_EQ(Nom(m.groupe), "Label (without)");
    ASSERT_EQ(host_->MouseDrag({300, 420}, 0), kNoErr);
    ASSERT_EQ(host_->MouseUp({300, 420}, 0), kNoErr);
    EXPECT_EQ(Enfants(m.groupe).size(), 3u);

    reglages.NumeroEtiq = 2;
    ASSERT_EQ(Clique(MilieuPole(m.hampes[0])), kNoErr);
    const auto membres = Enfants(m.groupe);
    ASSERT_EQ(membres.size(), 4u);
    // The new shape goes directly under the text and above the poles, which keeps the order a
    // later take-up relies on.
    EXPECT_EQ(membres[1], etiquette.AHEtiquette);
    EXPECT_EQ(Nom(membres[1]), "Label");
    EXPECT_EQ(Nom(m.groupe), "Label (ellipse)");
    ASSERT_EQ(host_->MouseDrag({300, 400}, 0), kNoErr);
    EXPECT_EQ(Segments(etiquette.AHEtiquette).size(), 4u) << "the ellipse is drawn";
}

// The setting changes from notched to open arrowheads while the existing ones keep their handles.
// The first pass has to read tips from the old figure, the second from the redrawn one. A leftover
// FlEl tag would describe a figure no longer there.
TEST_F(OutilPresse, TakenUpArrowheadsAreTaggedForTheKindTheyAreRedrawnIn) {
    Dessine({{100, 100}, {100, 160}}, {300, 400});
    const Membres m = Pendante();
    PointesParDefaut(1);
    for (int fois = 0; fois < 2; ++fois) {
        SCOPED_TRACE("take-up " + std::to_string(fois + 1));
        ASSERT_EQ(Clique(MilieuPole(m.hampes[0])), kNoErr);
        ExpectClics({{100, 100}, {100, 160}}, 1e-3f);
        ASSERT_EQ(host_->MouseDrag({300, 400}, 0), kNoErr);
        ASSERT_EQ(host_->MouseUp({300, 400}, 0), kNoErr);
        for (ArtHandle pointe : m.bouts) EXPECT_FALSE(ATag(pointe, "FlEl"));
    }
}

// The hit is built by hand and passed straight to RecuperationTraces, since poles without anchors
// offer no middle to click on.
TEST_F(OutilPresse, PoleWithoutGeometryFallsBackToTheHitPoint) {
    // Two arrows pressed, never dragged: empty poles and arrowheads.
    ASSERT_EQ(Clique({100, 100}), kNoErr);
    ASSERT_EQ(Clique({200, 100}), kNoErr);
    host::HitData touche;
    touche.hit = true;
    touche.type = host::kHitSegment;
    touche.object = etiquette.AHHampe[0];
    // Chosen away from both presses, (100, 100) and (200, 100), so the check below can tell the
    // fallback from tips merely left over.
    touche.point = {5, 6};
    ASSERT_EQ(RecuperationTraces(touche, host::ToolMessage{}), kNoErr);
    ExpectClics({{5, 6}, {5, 6}});
}

// A label of three arrows damaged by hand, then pressed on: what is taken, or nothing.
class Abime : public OutilPresse {
public:
    // The label's group as drawn: text, "Label", "Poles" (poles of arrows 2, 1, 0) and "Arrows"
    // (arrowheads 2, 1, 0).
    Membres Base() {
        Dessine({{100, 100}, {100, 150}, {100, 200}}, {300, 400});
        return Pendante();
    }
    // Makes a path of the given anchors, placed relative to pres according to ordre. A failed host
    // call is recorded as a test failure without stopping the helper, so the returned handle may
    // be null.
    ArtHandle Chemin(host::PaintOrder ordre, ArtHandle pres, const std::vector<RealPoint>& points) {
        ArtHandle chemin = nullptr;
        EXPECT_EQ(hote.Art->NewArt(host::ArtKind::Path, ordre, pres, &chemin), kNoErr);
        std::vector<host::PathSegment> segments;
        for (RealPoint p : points) segments.push_back(Sommet(p));
        const auto n = static_cast<std::int32_t>(segments.size());
        EXPECT_EQ(hote.Path->SetPathSegmentCount(chemin, n), kNoErr);
        // An empty list leaves a path with no anchors, and there is then nothing to write.
        if (n > 0) {
            EXPECT_EQ(hote.Path->SetPathSegments(chemin, 0, n, segments.data()), kNoErr);
        }
        return chemin;
    }
    // Without a name the group keeps whatever the host gives a new one; the cases that put a group
    // in place of a pole or arrowhead use it so.
    ArtHandle Groupe(host::PaintOrder ordre, ArtHandle pres, const char* nom = nullptr) {
        ArtHandle groupe = nullptr;
        EXPECT_EQ(hote.Art->NewArt(host::ArtKind::Group, ordre, pres, &groupe), kNoErr);
        if (nom != nullptr) {
            EXPECT_EQ(hote.Art->SetArtName(groupe, nom), kNoErr);
        }
        return groupe;
    }
    static void Tague(ArtHandle art, const char* tag) {
        EXPECT_EQ(hote.Tag->SetTag(art, tag, kTypeTag, kValeurTag), kNoErr);
    }
    // Cuts a path down to its first anchors; 0 leaves the path in place but without geometry.
    static void Tronque(ArtHandle chemin, std::int32_t ancres) {
        EXPECT_EQ(hote.Path->SetPathSegmentCount(chemin, ancres), kNoErr);
    }
    // Where a pole begins, which is the expected tip whenever its arrowhead cannot be read. The
    // pole must have at least one anchor.
    static RealPoint Debut(ArtHandle hampe) { return Ancres(hampe)[0]; }
    // `art` and what it holds as they stand: kinds, names, anchors, texts, top to bottom.
    static std::string Releve(ArtHandle art) {
        std::string releve = std::to_string(static_cast<int>(Sorte(art))) + " \"" + Nom(art) + "\"";
        switch (Sorte(art)) {
            case host::ArtKind::Path:
                for (RealPoint p : Ancres(art)) releve += " " + std::to_string(p.x) + "," + std::to_string(p.y);
                break;
            case host::ArtKind::Text:
                releve +=
                    " \"" + Contenu(art) + "\" at " + std::to_string(Ancre(art).x) + "," + std::to_string(Ancre(art).y);
                break;
            default:
                break;
        }
        releve += " {";
        // Children are written in stacking order inside their parent's braces, so a piece added,
        // removed, reordered or moved to another group changes the string. Tags and styles are not
        // recorded.
        for (ArtHandle enfant : Enfants(art)) releve += Releve(enfant) + "; ";
        return releve + "}";
    }
};

TEST_F(Abime, DamagedLabelsAreTakenUpAsFarAsTheyAreValid) {
    const std::vector<RealPoint> tips = {{100, 100}, {100, 150}, {100, 200}};  // in the order made
    struct Cas {
        const char* nom;
        // Damages the label; answers where to press (the middle of arrow 0's pole by default).
        std::function<RealPoint(Abime&, const Membres&)> abime;
        // Runs after the press and before the drag, so it sees what was taken rather than what was
        // redrawn. An ASSERT failing inside it leaves only this function; the drag still follows.
        std::function<void(const Membres&)> verifie;
    };
    const auto milieu = [](const Membres& m) { return MilieuPole(m.hampes[0]); };
    const std::vector<Cas> cas = {
        {"forty poles: the first thirty are taken",
         [&](Abime& t, const Membres& m) {
             // With the label's own three this makes 40. Each is added at the bottom, so from the
             // top the group holds arrows 2, 1, 0 and then added poles 0 to 36.
             for (int i = 0; i < 37; ++i) {
                 const ArtHandle h = t.Chemin(host::PaintOrder::InsideOnBottom, m.traits,
                                              {{500.0f + 10 * i, 50}, {500.0f + 10 * i, 80}});
                 Tague(h, "lab");
             }
             return milieu(m);
         },
         [&](const Membres& m) {
             // The thirty on top, in the order they stand from the bottom up: the three drawn last.
             ASSERT_EQ(etiquette.NombrePointesMultiples, kMaxFleches);
             const auto poles = Enfants(m.traits);
             // The last pole within the limit comes first: k = 0 is the child at 29, which is
             // added pole 26, and k = 29 is the child at 0, arrow 2.
             for (int k = 0; k < kMaxFleches; ++k)
                 EXPECT_EQ(etiquette.AHHampe[k], poles[static_cast<std::size_t>(kMaxFleches - 1 - k)]);
             // 30 - 3 = 27 added poles fit, so the label's own arrows take indices 27 to 29.
             constexpr int kAjoutes = kMaxFleches - 3;
             for (int k = 0; k < 3; ++k)
                 ExpectPoint(etiquette.Clic[kAjoutes + k], tips[static_cast<std::size_t>(k)], 1e-3f);
             // The added poles have no arrowheads, so their tips are their own starts. For k = 0
             // that is x = 500 + 10 * 26 = 760, and for k = 26 it is x = 500.
             for (int k = 0; k < kAjoutes; ++k) {
                 EXPECT_EQ(etiquette.AHBout[k], nullptr);
                 ExpectPoint(etiquette.Clic[k], {500.0f + 10 * (kAjoutes - 1 - k), 50});
             }
         }},
        {"a notched arrowhead without anchors",
         [&](Abime&, const Membres& m) {
             Tronque(m.bouts[0], 0);
             return milieu(m);
         },
         [&](const Membres& m) {
             // Only arrow 0 falls back to its pole's start; the other two are still read from
             // their arrowheads. The emptied arrowhead stays in the label, as the next check
             // shows.
             ExpectClics({Debut(m.hampes[0]), tips[1], tips[2]}, 1e-3f);
             EXPECT_EQ(etiquette.AHBout[0], m.bouts[0]);
         }},
        {"a point with two anchors",
         [&](Abime&, const Membres& m) {
             // The tag is exchanged as well as the anchors cut, so the reading for points is the
             // one that meets too short a path.
             hote.Tag->RemoveTag(m.bouts[1], "FlEl");
             Tague(m.bouts[1], "FlPo");
             Tronque(m.bouts[1], 2);
             return milieu(m);
         },
         [&](const Membres& m) {
             ExpectClics({tips[0], Debut(m.hampes[1]), tips[2]}, 1e-3f);
         }},
        {"an untagged arrowhead with one anchor",
         [&](Abime&, const Membres& m) {
             // With no kind tag and a single anchor, nothing gives a tip, so arrow 2 also uses its
             // pole's start.
             hote.Tag->RemoveTag(m.bouts[2], "FlEl");
             Tronque(m.bouts[2], 1);
             return milieu(m);
         },
         [&](const Membres& m) {
             ExpectClics({tips[0], tips[1], Debut(m.hampes[2])}, 1e-3f);
         }},
        {"the text deleted: a new one on top",
         [&](Abime&, const Membres& m) {
             DetruitTrace(m.texte);
             return milieu(m);
         },
         [&](const Membres& m) {
             // The replacement must take the top place, leaving the surviving shape second and not
             // made anew.
             const auto membres = Enfants(m.groupe);
             ASSERT_EQ(membres.size(), 4u);
             EXPECT_EQ(membres[0], etiquette.AHTexte);
             EXPECT_EQ(Sorte(membres[0]), host::ArtKind::Text);
             EXPECT_EQ(membres[1], m.forme);
             EXPECT_EQ(etiquette.AHEtiquette, m.forme);
             ExpectClics(tips, 1e-3f);
         }},
        {"text and shape deleted: both made again",
         [&](Abime&, const Membres& m) {
             DetruitTrace(m.texte);
             DetruitTrace(m.forme);
             return milieu(m);
         },
         [&](const Membres& m) {
             const auto membres = Enfants(m.groupe);
             ASSERT_EQ(membres.size(), 4u);
             // Both replacements have to be slotted above the surviving poles, in the order text
             // then shape.
             EXPECT_EQ(membres[0], etiquette.AHTexte);
             EXPECT_EQ(membres[1], etiquette.AHEtiquette);
             EXPECT_EQ(Nom(membres[1]), "Label");
             EXPECT_EQ(membres[2], m.traits);
         }},
        {"the arrowheads deleted: made again at the poles' starts",
         [&](Abime&, const Membres& m) {
             DetruitTrace(m.pointes);
             return milieu(m);
         },
         [&](const Membres& m) {
             const auto membres = Enfants(m.groupe);
             ASSERT_EQ(membres.size(), 4u);
             EXPECT_EQ(Enfants(membres[3]).size(), 3u);
             // The exact tips went with the arrowheads, so the poles' starts stand in for them.
             ExpectClics({Debut(m.hampes[0]), Debut(m.hampes[1]), Debut(m.hampes[2])}, 1e-3f);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        host_->NewDocument(host::kDocumentRgb);
        const Membres m = Base();
        // The damage is done after the label is drawn and before the press, and it must leave a
        // pole under the returned point.
        const RealPoint ici = c.abime(*this, m);
        ASSERT_EQ(Clique(ici), kNoErr);
        ASSERT_TRUE(outil.SurModif);
        EXPECT_EQ(etiquette.AHGroupe, m.groupe);
        c.verifie(m);
        // The label is rebuilt from what was taken.
        EXPECT_EQ(host_->MouseDrag({320, 380}, 0), kNoErr);
        EXPECT_EQ(host_->MouseUp({320, 380}, 0), kNoErr);
        // Arrow 0 is left out because its pole carries the tie.
        for (int k = 1; k < etiquette.NombrePointesMultiples; ++k)
            ExpectPoint(Ancres(etiquette.AHHampe[k]).back(), {320, 380}, 1e-3f);
    }
}

// A group holding art that is not a label's own member, in its place, is the user's: a press on
// its pole takes nothing and changes nothing, and the drag that follows draws nothing.
TEST_F(Abime, GroupsHoldingTheUsersOwnArtAreNotTakenUp) {
    struct Cas {
        const char* nom;
        // Adds the user's art; answers the group to keep as it is and the pole to press on.
        std::function<std::pair<ArtHandle, ArtHandle>(Abime&, const Membres&)> fait;
    };
    // For the cases that alter a real label: arrow 0's pole is untouched in each, so it can still
    // be pressed.
    const auto dans = [](const Membres& m) { return std::pair{m.groupe, m.hampes[0]}; };
    const std::vector<Cas> cas = {
        {"a user's path on top of a label",
         [&](Abime& t, const Membres& m) {
             // A fifth member on top, which pushes the text out of the first place.
             t.Chemin(host::PaintOrder::InsideOnTop, m.groupe, {{450, 50}, {480, 50}, {480, 80}});
             return dans(m);
         }},
        {"a user's group in place of the arrowheads",
         [&](Abime& t, const Membres& m) {
             DetruitTrace(m.pointes);
             // The label still has four members, but the bottom one is the user's group with a
             // path of its own.
             t.Chemin(host::PaintOrder::InsideOnTop, t.Groupe(host::PaintOrder::InsideOnBottom, m.groupe, "Mine"),
                      {{450, 50}, {480, 50}, {480, 80}});
             return dans(m);
         }},
        {"a group in place of a pole",
         [&](Abime& t, const Membres& m) {
             DetruitTrace(m.hampes[1]);
             // Poles stand as 2, 1, 0 from the top, so a group just below pole 2 fills exactly the
             // gap left by pole 1.
             t.Groupe(host::PaintOrder::Below, m.hampes[2]);
             return dans(m);
         }},
        {"a group in place of an arrowhead",
         [&](Abime& t, const Membres& m) {
             DetruitTrace(m.bouts[1]);
             // The same exchange among the arrowheads: the group lands in the place of arrowhead
             // 1.
             t.Groupe(host::PaintOrder::Below, m.bouts[2]);
             return dans(m);
         }},
        {"a user's group of a text, a rectangle and a \"Poles\" group",
         [&](Abime& t, const Membres&) {
             // Each piece is added on top of the last, giving text, rectangle, "Poles" from the
             // top: a label's own order, with a tagged pole in it. Only the outer group's name and
             // the unnamed rectangle set it apart here.
             const ArtHandle groupe = t.Groupe(host::PaintOrder::InsideOnTop, t.Haut(t.CalqueCourant()), "Mine");
             const ArtHandle traits = t.Groupe(host::PaintOrder::InsideOnTop, groupe, "Poles");
             const ArtHandle pole = t.Chemin(host::PaintOrder::InsideOnTop, traits, {{400, 600}, {500, 600}});
             Tague(pole, "lab");
             t.Chemin(host::PaintOrder::InsideOnTop, groupe, {{380, 580}, {520, 580}, {520, 640}, {380, 640}});
             ArtHandle texte = nullptr;
             EXPECT_EQ(hote.TextFrame->NewPointText(host::PaintOrder::InsideOnTop, groupe, host::kHorizontalText,
                                                    {400, 610}, &texte),
                       kNoErr);
             return std::pair{groupe, pole};
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        host_->NewDocument(host::kDocumentRgb);
        const Membres m = Base();
        const auto [groupe, pole] = c.fait(*this, m);
        // Recorded after the user's art is in and before the press, so any later difference comes
        // from the tool.
        const std::string avant = Releve(groupe);
        const RealPoint ici = MilieuPole(pole);
        // Refusing the group is not an error: the press still returns kNoErr.
        ASSERT_EQ(Clique(ici), kNoErr);
        EXPECT_EQ(etiquette.NombrePointesMultiples, 0) << "nothing taken";
        EXPECT_EQ(host_->MouseDrag({320, 380}, 0), kNoErr);
        EXPECT_EQ(host_->MouseUp({320, 380}, 0), kNoErr);
        EXPECT_EQ(Releve(groupe), avant);
    }
}

// Each stray pole carries the "lab" tag but lacks part of the nesting of a label's group around a
// "Poles" group. The tag alone must not be enough, and the label drawn just before has to remain
// the current one.
TEST_F(Abime, PolesOutsideALabelAreNotTakenUp) {
    struct Cas {
        const char* nom;
        // Makes a stray pole; answers where to press.
        std::function<RealPoint(Abime&)> fait;
    };
    const auto haut = [](Abime& t) { return t.Haut(t.CalqueCourant()); };
    const std::vector<Cas> cas = {
        {"a tagged path on the layer",
         [&](Abime& t) {
             // No group at all between the pole and the layer.
             Tague(t.Chemin(host::PaintOrder::InsideOnTop, haut(t), {{400, 600}, {500, 600}}), "lab");
             return RealPoint{450, 600};
         }},
        {"a tagged path in a user's group",
         [&](Abime& t) {
             const ArtHandle groupe = t.Groupe(host::PaintOrder::InsideOnTop, haut(t), "Mine");
             Tague(t.Chemin(host::PaintOrder::InsideOnTop, groupe, {{400, 600}, {500, 600}}), "lab");
             return RealPoint{450, 600};
         }},
        {"a \"Poles\" group on the layer",
         [&](Abime& t) {
             // The right name for the poles' group, but no label group around it.
             const ArtHandle groupe = t.Groupe(host::PaintOrder::InsideOnTop, haut(t), "Poles");
             Tague(t.Chemin(host::PaintOrder::InsideOnTop, groupe, {{400, 600}, {500, 600}}), "lab");
             return RealPoint{450, 600};
         }},
        {"a tagged path in a group not named \"Poles\"",
         [&](Abime& t) {
             // The reverse of the case before: the outer group is named like a label, the inner
             // one is not "Poles".
             const ArtHandle etiq = t.Groupe(host::PaintOrder::InsideOnTop, haut(t), "Label (without)");
             const ArtHandle groupe = t.Groupe(host::PaintOrder::InsideOnTop, etiq, "Mine");
             Tague(t.Chemin(host::PaintOrder::InsideOnTop, groupe, {{400, 600}, {500, 600}}), "lab");
             return RealPoint{450, 600};
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        host_->NewDocument(host::kDocumentRgb);
        const Membres m = Base();
        const RealPoint ici = c.fait(*this);
        // Counted with the stray pole already in place, so the press and the drag must both leave
        // this number unchanged.
        const std::size_t art = ArtDuCalque();
        ASSERT_EQ(Clique(ici), kNoErr);
        ASSERT_TRUE(outil.SurModif);
        // Unlike the refused groups in the test above, which leave no arrows pending, a stray pole
        // leaves the label from Base() current, with its three poles in their order.
        EXPECT_EQ(etiquette.AHGroupe, m.groupe);
        EXPECT_EQ(etiquette.AHTexte, m.texte);
        EXPECT_EQ(etiquette.AHGroupeTraits, m.traits);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(etiquette.AHHampe[k], m.hampes[static_cast<std::size_t>(k)]);
        EXPECT_EQ(ArtDuCalque(), art);
        EXPECT_EQ(Enfants(m.groupe).size(), 4u);
        EXPECT_EQ(host_->MouseDrag({320, 380}, 0), kNoErr);
        EXPECT_EQ(host_->MouseUp({320, 380}, 0), kNoErr);
        EXPECT_EQ(ArtDuCalque(), art);
    }
}

}  // namespace
}  // namespace zidede::testing
