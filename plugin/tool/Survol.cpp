/*
 * Answers each cursor move of the labels tool by choosing the cursor and the Info panel's values
 * from what lies under the pointer. SuiviCurseur leads: it checks the colour model, has Survol
 * hit-test and write its findings into the shared state `outil`, then has AfficheInfos read that
 * state. That order matters, because AfficheInfos shows the snapped point that Survol stored.
 * Survol sets at most one hover flag and that flag's cursor; when none is set, SuiviCurseur falls
 * back on a cursor drawn from the settings. Host failures are passed up as codes, and the first
 * one is kept.
 */
#include "tool/Survol.h"

#include "colours/Couleurs.h"
#include "colours/DialogueCouleurs.h"
#include "label/Etiquette.h"
#include "label/Formes.h"
#include "label/Groupes.h"
#include "label/RezedudeviTraces.h"
#include "label/Utilitaires.h"
#include "settings/Reglages.h"
#include "suites/Alerte.h"
#include "suites/SuitesHote.h"
#include "tool/EtatOutil.h"
#include "tool/TextesPanneau.h"

using host::ErrCode;
using host::kNoErr;

namespace {

// The second hit test, which tells a crossing from a lone segment, looks this close.
constexpr float kToleranceIntersection = 1.0f;

// The Info panel's texts.
constexpr const char* kInfoFormeSuivante = "Next shape.";
constexpr const char* kInfoSansForme = "No label.";
constexpr const char* kInfoRectangle = "Rectangular label.";
constexpr const char* kInfoRectangleConvexe = "Rectangular label with convex corners.";
constexpr const char* kInfoRectangleConcave = "Rectangular label with concave corners.";
constexpr const char* kInfoRond = "Round or oval label.";
constexpr const char* kInfoTriangle = "Triangular or trapezoid-shaped label.";
constexpr const char* kInfoEditable = "Customizable label.";

// True when Survol has set one of its flags, and so has already asked for a cursor that must not
// be replaced.
bool SurQuelqueChose() {
    return outil.SurPoint || outil.SurSegment || outil.SurBezier || outil.SurIntersection || outil.SurModif;
}

// The sign of Radius counts for the rectangle alone: 5 gives the convex text, -5 the concave one
// and 0 the plain one.
const char* InfoForme() {
    switch (reglages.NumeroEtiq) {
        case kFormeRectangle:
            if (reglages.Radius > 0) return kInfoRectangleConvexe;
            if (reglages.Radius < 0) return kInfoRectangleConcave;
            return kInfoRectangle;
        case kFormeEllipse:
            return kInfoRond;
        case kFormeTrapeze:
            return kInfoTriangle;
        case kFormeEditable:
            return kInfoEditable;
        default:
            return kInfoSansForme;
    }
}

// Ready for a new label: the cursor of the current shape.
std::int32_t CurseurForme() {
    switch (reglages.NumeroEtiq) {
        case kFormeRectangle:
            if (reglages.Radius > 0) return kCurseurRectangleConvexe;
            if (reglages.Radius < 0) return kCurseurRectangleConcave;
            return kCurseurRectangle;
        case kFormeEllipse:
            return reglages.Cadenas ? kCurseurCercle : kCurseurEllipse;
        case kFormeTrapeze:
            return reglages.Cadenas ? kCurseurTriangle : kCurseurTrapeze;
        case kFormeEditable:
            return kCurseurEditable;
        default:
            return kCurseurSansForme;
    }
}

// Collecting the arrows of a label: the cursor of the pole mode.
std::int32_t CurseurHampes() {
    switch (reglages.TypeHampes) {
        case kHampesHorizontales:
            return kCurseurHampesHorizontales;
        case kHampesVerticales:
            return kCurseurHampesVerticales;
        default:
            return kCurseurHampesNormales;
    }
}

// Both arguments are evaluated before the call, so the second action runs even when the first
// failed. C++ does not fix which of the two runs first.
ErrCode Premier(ErrCode premier, ErrCode second) { return premier != kNoErr ? premier : second; }

ErrCode Curseur(std::int32_t id) { return hote.BasicServices->SetCursor(hote.Self, id); }

// Exact comparison, without tolerance: the points must have identical coordinates.
bool Egaux(host::RealPoint a, host::RealPoint b) { return a.x == b.x && a.y == b.y; }

// The host redraws the view when its zoom is set, even to the zoom it has.
void RafraichitVue() {
    host::ViewHandle vue = nullptr;
    float zoom = 0;
    if (hote.View->GetFirstView(&vue) == kNoErr && hote.View->GetViewZoom(vue, &zoom) == kNoErr)
        hote.View->SetViewZoom(vue, zoom);
}

// The second hit test at the cursor with `chemin` locked, so that it finds what lies under it;
// the lock is taken off whatever the test answered.
ErrCode SecondeTouche(host::ArtHandle chemin, host::RealPoint curseur, host::HitData* touche) {
    const ErrCode erreur = hote.Art->SetArtLocked(chemin, true);
    if (erreur != kNoErr) return erreur;
    // The result is kept in a variable so that the test is over before the unlock below; as two
    // arguments of one call they could run in either order.
    const ErrCode test =
        hote.HitTest->HitTest(nullptr, curseur, kToleranceIntersection, host::kHitRequestKnownKinds, touche);
    return Premier(test, hote.Art->SetArtLocked(chemin, false));
}

}  // namespace

ErrCode SuiviCurseur(const host::ToolMessage& message) {
    if (alerte.AlerteOuverte) return kNoErr;

    host::DocumentColourModel modele = host::kDocumentRgb;
    // A model that cannot be read is passed over: no comparison, no dialog, and the tracking goes
    // on.
    if (hote.Document->GetDocumentColourModel(&modele) == kNoErr &&
        ChangeModeCouleur(static_cast<std::int16_t>(modele)))
        OuvreDialogueCouleurs(kNomDialogueCouleurs);

    const bool alt = (message.event.modifiers & host::kModifierAlt) != 0;
    const bool shift = (message.event.modifiers & host::kModifierShift) != 0;
    // This leaves before Survol, so the hover flags stay as the last tested move left them.
    if (alt) return Premier(AfficheInfos(message, alt, shift), Curseur(kCurseurAlt));

    // The Info values follow this move's hover (the point it is over), not the last one's.
    const ErrCode survol = Survol(message);
    const ErrCode infos = AfficheInfos(message, alt, shift);
    // A failed hit test, or an anchor of a label's pole, leaves the flags clear, so the fallback
    // cursor is set in those cases too.
    if (SurQuelqueChose()) return Premier(infos, survol);
    return Premier(Premier(infos, survol),
                   Curseur(etiquette.PointesMultiplesTerminees ? CurseurForme() : CurseurHampes()));
}

ErrCode AfficheInfos(const host::ToolMessage& message, bool alt, bool shift) {
    const host::RealPoint position = outil.SurPoint ? outil.SurPointClique : message.cursor;
    const char* texte = InfoForme();
    if (alt && !shift)
        texte = reglages.PanneauVisible ? kMasquerPanneau : kAfficherPanneau;
    else if (shift && !alt)
        texte = kInfoFormeSuivante;

    // The list has four entries for three values, since its last entry just marks the end.
    const host::InfoVariable variables[] = {host::kInfoCursorX, host::kInfoCursorY, host::kInfoText,
                                            host::kInfoEndOfList};
    host::InfoValue valeurs[3];
    valeurs[0].number = position.x;
    valeurs[1].number = position.y;
    valeurs[2].text = texte;
    return hote.Tool->SetToolInfoVarValues(message.tool, variables, valeurs);
}

ErrCode Survol(const host::ToolMessage& message) {
    // Cleared before anything can fail, so that an early return reports no hover instead of the
    // previous move's.
    outil.SurPoint = outil.SurSegment = outil.SurBezier = outil.SurIntersection = outil.SurModif = false;
    RafraichitVue();
    outil.PosTexteAnno = message.cursor;

    host::HitData touche;
    ErrCode erreur = hote.HitTest->HitTest(nullptr, message.cursor, static_cast<float>(reglages.DistanceMagnetisme),
                                           host::kHitRequestKnownKinds, &touche);
    if (erreur != kNoErr || !touche.hit || touche.object == nullptr) return erreur;

    outil.SurChemin = touche.object;
    // With no buffer and size 0 this asks just whether the tag is there; its text is not read.
    const bool etiquetteTouchee = hote.Tag->GetTag(touche.object, kTagHampe, nullptr, 0) == kNoErr;

    if (touche.type != host::kHitSegment) {
        // An anchor of a label's pole shows nothing.
        if (etiquetteTouchee) return kNoErr;
        outil.SurPoint = true;
        outil.SurPointClique = touche.point;
        return Curseur(kCurseurPoint);
    }

    host::HitData dessous;
    // Unlocked, the path already found could be hit again and pass for a second one.
    erreur = SecondeTouche(outil.SurChemin, message.cursor, &dessous);
    if (erreur != kNoErr) return erreur;

    host::Bezier bezier;
    // An anchor or a text underneath does not count as a crossing; the first path is then judged
    // as a lone segment.
    if (dessous.hit && dessous.object != nullptr && dessous.type == host::kHitSegment) {
        erreur = hote.Path->GetPathBezier(dessous.object, dessous.segmentIndex, &bezier);
        if (erreur != kNoErr) return erreur;
        outil.SurIntersection = true;
        // The point lies on the path underneath, at the parameter the second test gave, and not on
        // the path hit first.
        outil.PointCourbeSurvole = PointBezier(bezier, dessous.t);
        return Curseur(kCurseurIntersection);
    }

    erreur = hote.Path->GetPathBezier(outil.SurChemin, touche.segmentIndex, &bezier);
    if (erreur != kNoErr) return erreur;
    // Straight means that each handle sits on its own anchor. With p0 (0,0) and p3 (10,0), p1 at
    // (0,0) and p2 at (10,0) pass; p1 at (1,0) makes it a curve, although it would draw the same
    // line.
    if (!Egaux(bezier.p1, bezier.p0) || !Egaux(bezier.p2, bezier.p3)) {
        outil.SurBezier = true;
        return Curseur(kCurseurCourbe);
    }
    // Asked after the curve test, so a bent segment of a tagged path is reported as a curve.
    if (etiquetteTouchee) {
        outil.SurModif = true;
        return Curseur(kCurseurModification);
    }
    outil.SurSegment = true;
    outil.Provis = bezier.p0;
    outil.Provis2 = bezier.p3;
    return Curseur(kCurseurSegment);
}
