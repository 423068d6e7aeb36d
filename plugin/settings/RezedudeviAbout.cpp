/*
 * Builds and paints a small modal window from fixed constants. The initialisation routine
 * registers the draw routine, sets the bounds and title, then creates the items one after another.
 * The first creation that fails ends the routine, and its code goes back to the host.
 */
#include "settings/RezedudeviAbout.h"

#include <string>

#include "settings/Identite.h"
#include "settings/PositionDialogue.h"
#include "suites/SuitesHote.h"

using host::ErrCode;
using host::kNoErr;

namespace {

// A line of text of the dialog.
ErrCode CreeLigne(host::DialogHandle dialog, std::int32_t numero, const host::PixelRect& rect, const char* texte) {
    host::ItemHandle item = nullptr;
    // Font, justification and text need the handle that Create fills in, so a failed creation
    // returns before they are set.
    const ErrCode erreur = hote.Item->Create(dialog, numero, host::kTextStaticType, rect, &item);
    if (erreur != kNoErr) return erreur;
    hote.Item->SetFont(item, kPoliceAbout);
    hote.Item->SetJustify(item, kJustificationAbout);
    hote.Item->SetText(item, texte);
    return kNoErr;
}

}  // namespace

ErrCode AboutParDefautProc(host::DialogHandle dialog) {
    hote.Dialog->SetDrawProc(dialog, AboutDraw);
    host::PixelRect ecran;
    if (hote.BasicServices->GetScreenRect(&ecran) == kNoErr)
        hote.Dialog->SetBoundsRect(dialog, BornesCentrees(ecran, kHauteurAbout, kLargeurAbout));
    hote.Dialog->SetText(dialog, kTitreAbout);

    // This local string owns the characters that c_str() lends to CreeLigne.
    const std::string version = std::string(kDebutVersionAbout) + kVersionZidede;
    ErrCode erreur = CreeLigne(dialog, kItemVersionAbout, kRectVersionAbout, version.c_str());
    // The second line is attempted only if the first succeeded, so the earlier error is the one
    // returned.
    if (erreur == kNoErr) erreur = CreeLigne(dialog, kItemPageWebAbout, kRectPageWebAbout, kPageWeb);
    if (erreur != kNoErr) return erreur;

    host::ItemHandle bouton = nullptr;
    erreur = hote.Item->Create(dialog, kItemBoutonAbout, host::kTextPushButtonType, kRectBoutonAbout, &bouton);
    if (erreur != kNoErr) return erreur;
    hote.Item->SetText(bouton, kLegendeBoutonAbout);
    hote.Item->SetNotifyProc(bouton, OKAboutCBP);
    return kNoErr;
}

void AboutDraw(host::DialogHandle dialog, host::Drawer drawer) {
    // Default drawing comes first; run afterwards, it could paint over the picture.
    hote.Dialog->DefaultDraw(dialog, drawer);
    hote.Drawer->DrawResourcePicture(drawer, kPictureAbout, kCoinPictureAbout);
}

void OKAboutCBP(host::ItemHandle item, host::DialogNotifier notifier) { hote.Item->DefaultNotify(item, notifier); }
