/*
 * Receives the host's messages, creates the plug-in object at startup, deletes it at shutdown and
 * hands it the messages in between. Startup registers the menus, a notifier, the tool and an
 * annotator; the panel is made later, in PostStartupPlugin. Selecting the tool enables the panel's
 * zones, its menu and the annotator, and deselecting disables them. Mouse, cursor and drawing
 * messages go on to free functions of the tool's code. The docking code travels through
 * `coquille`, because the panel is normally deleted before ShutdownPlugin writes the preferences.
 */
#include "shell/RezedudeviPlugIn.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "colours/Couleurs.h"
#include "label/Etiquette.h"
#include "label/Groupes.h"
#include "panel/RezedudeviDialogue.h"
#include "settings/ClesPrefs.h"
#include "settings/DialogueModal.h"
#include "settings/EcritLitPrefs.h"
#include "settings/Reglages.h"
#include "settings/RezedudeviPrefs.h"
#include "shell/EtatCoquille.h"
#include "suites/Alerte.h"
#include "suites/SuitesHote.h"
#include "tool/Annotations.h"
#include "tool/EtatOutil.h"
#include "tool/Presse.h"
#include "tool/Survol.h"

using host::ErrCode;
using host::kNoErr;

namespace {

// A null string equals nothing, not even another null.
bool Egal(const char* a, const char* b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; }

// Runs a handler; an exception becomes a code: a host failure's own, else 'CANT'.
template <typename Handler>
ErrCode Protege(Handler&& handler) noexcept {
    // The host failure is caught first because it carries its own code; the catch-all then leaves
    // nothing to escape this noexcept function, which would end the process.
    try {
        return handler();
    } catch (const host::HostFailure& failure) {
        return failure.code();
    } catch (...) {
        return host::kCantHappenErr;
    }
}

constexpr std::int32_t kIconeOutil = 1012;
constexpr std::int32_t kIconeOutilSurvol = 1013;
// The host's tool whose slot the labels tool shares when OutilsGroupe is set, and the tools
// whose slot it joins otherwise, the first found.
constexpr const char* kOutilPipette = "Adobe Eyedropper Tool";
// The order matters: AddTools stops at the first title the host knows. When it knows none,
// sameGroupAs stays kNoTool.
constexpr const char* kOutilsVoisins[] = {"Vorbel Tool", "Skarnit Tool", kNomOutil};

}  // namespace

RezedudeviPlugIn::RezedudeviPlugIn(const host::MessageData& message) : Plugin(message) {
    SetPluginName(kNomPlugin);
    SetImportList(ListeImport());
}

// After SupprimePanneau the pointer is null and this does nothing; it frees the panel when the
// shutdown notification did not come first.
RezedudeviPlugIn::~RezedudeviPlugIn() { delete Panneau; }

RezedudeviPlugIn* AllocatePlugin(const host::MessageData& message) {
    return new (std::nothrow) RezedudeviPlugIn(message);
}

// ---------------------------------------------------------------------------------------------
// Entry and routing

ErrCode RezedudeviMain(const char* caller, const char* selector, void* message) {
    if (caller == nullptr || selector == nullptr || message == nullptr) return host::kBadParameterErr;
    auto* donnees = static_cast<host::MessageData*>(message);
    // Used by the startup, shutdown and reload branches only; the general branch passes the raw
    // message on.
    auto* enveloppe = static_cast<host::InterfaceMessage*>(message);
    // Refreshed on each call before any routing, so the handlers work with the pointers of the
    // current message.
    hote.Basic = donnees->basic;
    hote.Self = donnees->self;
    // `globals` carries the object from one call to the next; it is null until a startup succeeds.
    auto* plugin = static_cast<RezedudeviPlugIn*>(donnees->globals);
    ErrCode erreur = kNoErr;

    if (Egal(caller, host::kCallerInterface) && Egal(selector, host::kSelectorStartup)) {
        // The startup message goes no further: the framework's routing would start again.
        plugin = AllocatePlugin(*donnees);
        if (plugin == nullptr) {
            erreur = host::kOutOfMemoryErr;
        } else {
            donnees->globals = plugin;
            erreur = Protege([&] { return plugin->StartupPlugin(enveloppe); });
            // A failed startup leaves no object: later messages find `globals` null and are
            // answered kNoErr without any work, apart from a new startup.
            if (erreur != kNoErr) {
                delete plugin;
                plugin = nullptr;
                donnees->globals = nullptr;
            }
        }
    } else if (Egal(caller, host::kCallerInterface) && Egal(selector, host::kSelectorShutdown)) {
        if (plugin != nullptr) {
            erreur = Protege([&] { return plugin->ShutdownPlugin(enveloppe); });
            // Deleted even when ShutdownPlugin fails; its error is still returned, and reported
            // below because `plugin` is now null.
            delete plugin;
            plugin = nullptr;
            donnees->globals = nullptr;
        }
    } else if (plugin != nullptr) {
        // A reload keeps the object and its members as they are and acquires the suites again.
        if (Egal(caller, host::kCallerAccess) && Egal(selector, host::kSelectorReload))
            erreur = Protege([&] { return plugin->ReloadPlugin(enveloppe); });
        else if (plugin->SuitesAcquired())
            erreur = plugin->Message(caller, selector, message);
    }

    if (erreur == host::kUnhandledMsgErr) {
        std::fprintf(stderr, "%s: unhandled message: caller \"%s\", selector \"%s\"\n", kNomPlugin, caller, selector);
        erreur = kNoErr;
    }
    // While an object exists its error is only returned. This report covers a failed startup or
    // shutdown, so it is a static call that needs nothing but the message's own pointers.
    if (erreur != kNoErr && plugin == nullptr) host::Plugin::ReportError(donnees->basic, donnees->self, erreur);
    return erreur;
}

ErrCode RezedudeviPlugIn::Message(const char* caller, const char* selector, void* message) {
    // The framework dispatches to the overridden handlers from inside this call, so one guard
    // covers them. Startup, shutdown and reload do not pass here, which is why RezedudeviMain
    // guards those itself.
    return Protege([&] { return Plugin::Message(caller, selector, message); });
}

ErrCode RezedudeviPlugIn::Annotate(host::AnnotatorMessage* message) { return toolAnnotate(message); }

// ---------------------------------------------------------------------------------------------
// Startup and shutdown

ErrCode RezedudeviPlugIn::StartupPlugin(host::InterfaceMessage* message) {
    // The framework's own startup must succeed first; on failure nothing is registered.
    const ErrCode erreur = Plugin::StartupPlugin(message);
    if (erreur != kNoErr) return erreur;
    // Each runs whatever the one before answered; only the annotator's result counts.
    AddMenus();
    AddNotifiers();
    AddTools();
    return AddAnnotator();
}

ErrCode RezedudeviPlugIn::AddNotifiers() {
    // The handle is kept because Notify recognises the shutdown notification by comparing with it.
    return hote.Notifier->AddNotifier(GetPluginRef(), kNotifierFermeture, host::kApplicationShutdownNotifier,
                                      &NotifierFermeture);
}

ErrCode RezedudeviPlugIn::AddTools() {
    // The settings first: the tool's placement depends on OutilsGroupe.
    LitPrefs();

    host::IconHandle icone = nullptr;
    ErrCode erreur = hote.Icon->GetFromResource(GetPluginRef(), kIconeOutil, &icone);
    if (erreur != kNoErr) return erreur;
    host::IconType type = host::kUnknownIcon;
    hote.Icon->GetType(icone, &type);
    // An icon of unknown type ends the method with kNoErr: no tool is added and outil.Outil is
    // left as it was.
    if (type == host::kUnknownIcon) return kNoErr;

    host::ToolData donnees;
    donnees.title = kNomOutil;
    donnees.tooltip = kBulleOutil;
    donnees.icon = icone;
    donnees.sameGroupAs = host::kNoTool;
    donnees.sameToolsetAs = host::kNoTool;
    if (reglages.OutilsGroupe) {
        std::int32_t pipette = host::kNoTool;
        // Without this tool in the host both fields stay kNoTool, and the labels tool is still
        // added.
        if (hote.Tool->GetToolNumberFromTitle(kOutilPipette, &pipette) == kNoErr) {
            donnees.sameGroupAs = pipette;
            donnees.sameToolsetAs = pipette;
        }
    } else {
        for (const char* voisin : kOutilsVoisins) {
            std::int32_t numero = host::kNoTool;
            if (hote.Tool->GetToolNumberFromTitle(voisin, &numero) == kNoErr) {
                // Only the group is joined here; sameToolsetAs stays kNoTool, unlike in the branch
                // above.
                donnees.sameGroupAs = numero;
                break;
            }
        }
    }
    // Fills outil.Outil, which the info variables and the rollover icon below need, so it comes
    // before them.
    erreur = hote.Tool->AddTool(GetPluginRef(), kNomOutil, donnees, host::kToolWantsToTrackCursorOption, &outil.Outil);
    if (erreur != kNoErr) return erreur;

    // The array carries no length; kInfoEndOfList marks its end and must stay last.
    const host::InfoVariable variables[] = {host::kInfoCursorX, host::kInfoCursorY, host::kInfoText,
                                            host::kInfoEndOfList};
    hote.Tool->SetToolInfoVars(outil.Outil, variables);

    host::IconHandle survol = nullptr;
    erreur = hote.Icon->GetFromResource(GetPluginRef(), kIconeOutilSurvol, &survol);
    if (erreur != kNoErr) return erreur;
    return hote.Tool->SetToolRolloverIcon(outil.Outil, survol);
}

ErrCode RezedudeviPlugIn::AddAnnotator() {
    const ErrCode erreur = hote.Annotator->AddAnnotator(GetPluginRef(), kNomAnnotateur, &Annotateur);
    if (erreur != kNoErr) return erreur;
    // Starts inactive; SelectTool turns it on and DeselectTool turns it off again.
    return hote.Annotator->SetAnnotatorActive(Annotateur, false);
}

ErrCode RezedudeviPlugIn::PostStartupPlugin() {
    // A repeated call keeps the existing panel, so it is neither leaked nor rebuilt.
    if (Panneau != nullptr) return kNoErr;
    Panneau = new (std::nothrow) RezedudeviDialogue(GetPluginRef());
    if (Panneau == nullptr) return host::kOutOfMemoryErr;
    // Inert until the tool is selected.
    Panneau->ActiveZones(0);
    ActiverMenu(0);
    return kNoErr;
}

// Keeps the panel's docking code for the shutdown to store.
void RezedudeviPlugIn::PrendsCodeAncrage() {
    std::int32_t code = 0;
    // The code is replaced only when the host answers kNoErr; with no panel, or on failure, one
    // taken earlier stays. The null name and zero size ask for the code alone.
    if (Panneau != nullptr && hote.DialogGroup != nullptr && Panneau->GetDialog() != nullptr &&
        hote.DialogGroup->GetDialogGroupInfo(Panneau->GetDialog(), nullptr, 0, &code) == kNoErr) {
        coquille.CodeAncrage = code;
        coquille.CodeAncragePris = true;
    }
}

void RezedudeviPlugIn::SupprimePanneau() {
    if (Panneau == nullptr) return;
    // Taken while the dialog still exists, so this must precede the delete. Clearing the pointer
    // afterwards makes the other handlers and the destructor see that no panel is left.
    PrendsCodeAncrage();
    delete Panneau;
    Panneau = nullptr;
}

ErrCode RezedudeviPlugIn::Notify(host::NotifierMessage* message) {
    // The handle is null when registration failed, and a null notifier in the message must not
    // match it.
    if (message != nullptr && message->notifier == NotifierFermeture && NotifierFermeture != nullptr) SupprimePanneau();
    return kNoErr;
}

ErrCode RezedudeviPlugIn::ShutdownPlugin(host::InterfaceMessage* message) {
    if (message != nullptr) message->d.globals = nullptr;
    // The panel normally went at the application's shutdown; if it is still here its code is taken now.
    PrendsCodeAncrage();
    if (hote.Preference != nullptr) {
        // When no code was ever taken the stored one is left alone, instead of being overwritten
        // with the initial 0.
        if (coquille.CodeAncragePris)
            hote.Preference->PutIntegerPreference(kPrefixePanneau, host::kDockCodeKey, coquille.CodeAncrage);
        hote.Preference->PutBooleanPreference(kPrefixePrefs, cle::PanneauVisible, reglages.PanneauVisible != 0);
        hote.Preference->PutBooleanPreference(kPrefixePrefs, cle::PanneauGrand, reglages.PanneauGrand != 0);
        hote.Preference->PutBooleanPreference(kPrefixePrefs, cle::Auto, reglages.FlagAuto != 0);
    }
    // Comes last, after the final use of the preference suite.
    return Plugin::ShutdownPlugin(message);
}

// ---------------------------------------------------------------------------------------------
// The tool

ErrCode RezedudeviPlugIn::SelectTool(host::ToolMessage*) {
    etiquette.PointesMultiplesTerminees = true;
    alerte.AlerteOuverte = 0;
    host::DocumentColourModel modele = host::kDocumentRgb;
    // When the host gives no colour model, ModeCouleurDoc keeps its former value; the initial RGB
    // is not stored.
    if (hote.Document->GetDocumentColourModel(&modele) == kNoErr)
        couleurs.ModeCouleurDoc = static_cast<std::int16_t>(modele);
    MiseAJourStyles();
    ActiverMenu(1);
    if (Panneau != nullptr) Panneau->ActiveZones(1);
    // The annotator's result is the method's answer; the menu and panel changes before it report
    // nothing.
    return hote.Annotator->SetAnnotatorActive(Annotateur, true);
}

ErrCode RezedudeviPlugIn::DeselectTool(host::ToolMessage*) {
    if (Panneau != nullptr && Panneau->GetDialog() != nullptr) hote.Dialog->Invalidate(Panneau->GetDialog());
    ActiverMenu(0);
    if (Panneau != nullptr) Panneau->ActiveZones(0);
    return hote.Annotator->SetAnnotatorActive(Annotateur, false);
}

// A double click on the tool: the preferences dialog, unless it is up. What the dialog answers
// is not the tool's answer.
ErrCode RezedudeviPlugIn::EditTool(host::ToolMessage*) {
    // DialPrefsAffiche is the guard: ValeursDefautProcPrefs sets it once the dialog is built, and
    // OK or Cancel clears it.
    OuvreDialogueModal(reglages.DialPrefsAffiche, kNomDialoguePrefs, kRessourcePrefs, ValeursDefautProcPrefs);
    return kNoErr;
}

ErrCode RezedudeviPlugIn::CreationGroupes(host::ToolMessage*, bool* verrouille) {
    // The leading :: is needed because this method hides the free function of the same name.
    return ::CreationGroupes(verrouille);
}

// The tool's mouse and cursor messages and the annotations are answered by the tool's own code.
ErrCode RezedudeviPlugIn::TrackToolCursor(host::ToolMessage* message) {
    return message != nullptr ? SuiviCurseur(*message) : kNoErr;
}

ErrCode RezedudeviPlugIn::ToolMouseDown(host::ToolMessage* message) {
    if (message == nullptr) return kNoErr;
    SuiteAppui suite = SuiteAppui::Rien;
    const ErrCode erreur = AppuiOutil(*message, &suite);
    // The press code asks for the panel's toggle through `suite`, and it is done even when
    // `erreur` is a failure. The setting decides the direction here, not the host: PanneauVisible
    // 0 shows the panel, 1 hides it.
    if (suite == SuiteAppui::BasculePanneau) MontrePanneau(reglages.PanneauVisible == 0);
    return erreur;
}

ErrCode RezedudeviPlugIn::ToolMouseDrag(host::ToolMessage* message) {
    return message != nullptr ? GlisseOutil(*message) : kNoErr;
}

ErrCode RezedudeviPlugIn::ToolMouseUp(host::ToolMessage* message) {
    return message != nullptr ? RelacheOutil(*message) : kNoErr;
}

ErrCode RezedudeviPlugIn::toolAnnotate(host::AnnotatorMessage* message) {
    return message != nullptr ? AnnoteOutil(*message) : kNoErr;
}
