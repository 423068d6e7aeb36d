// The plug-in object: one per process, made at "Startup" and deleted after "Shutdown". The
// framework's routing table brings the host's messages to its handlers; an exception a handler
// throws becomes an error code.
#pragma once

#include "framework/Plugin.h"
#include "tool/TextesPanneau.h"

class RezedudeviDialogue;

class RezedudeviPlugIn : public host::Plugin {
public:
    explicit RezedudeviPlugIn(const host::MessageData& message);
    ~RezedudeviPlugIn() override;

    host::ErrCode StartupPlugin(host::InterfaceMessage* message) override;
    host::ErrCode PostStartupPlugin() override;
    host::ErrCode ShutdownPlugin(host::InterfaceMessage* message) override;
    host::ErrCode Message(const char* caller, const char* selector, void* message) override;
    host::ErrCode Notify(host::NotifierMessage* message) override;
    host::ErrCode GoMenuItem(host::MenuMessage* message) override;
    host::ErrCode UpdateMenuItem(host::MenuMessage* message) override;
    host::ErrCode EditTool(host::ToolMessage* message) override;
    host::ErrCode TrackToolCursor(host::ToolMessage* message) override;
    host::ErrCode ToolMouseDown(host::ToolMessage* message) override;
    host::ErrCode ToolMouseDrag(host::ToolMessage* message) override;
    host::ErrCode ToolMouseUp(host::ToolMessage* message) override;
    host::ErrCode SelectTool(host::ToolMessage* message) override;
    host::ErrCode DeselectTool(host::ToolMessage* message) override;
    // "AI Annotation" / "AI Draw": toolAnnotate.
    host::ErrCode Annotate(host::AnnotatorMessage* message) override;

    host::ErrCode AddMenus();
    host::ErrCode AddNotifiers();
    host::ErrCode AddTools();
    host::ErrCode AddAnnotator();
    // The first press of a label: makes its group and sub-groups (CreationGroupes of
    // label/Groupes.h). After the locked-layer alert it answers kNoErr with *verrouille (when
    // not null) true, and the caller makes nothing; otherwise the host's code.
    host::ErrCode CreationGroupes(host::ToolMessage* message, bool* verrouille = nullptr);
    // Shows or hides the panel (once it exists) and keeps PanneauVisible in step.
    void MontrePanneau(bool visible);
    // Enables (1) or disables (0) entries 1 to 15 of the panel's own menu.
    void ActiverMenu(int active);
    // "AI Annotation" / "AI Draw".
    host::ErrCode toolAnnotate(host::AnnotatorMessage* message);

    RezedudeviDialogue* Panneau = nullptr;             // from the application's start to its shutdown
    host::MenuItemHandle MenuPanneau = nullptr;        // "Hide QEV•Zidede" / "Show QEV•Zidede"
    host::MenuItemHandle MenuAbout = nullptr;          // "QEV•Zidede…" in the About menu
    host::NotifierHandle NotifierFermeture = nullptr;  // the application's shutdown
    host::AnnotatorHandle Annotateur = nullptr;        // "QEVAnno"

private:
    // The panel goes, its docking code kept for ShutdownPlugin.
    void PrendsCodeAncrage();
    void SupprimePanneau();
};

// Makes the plug-in object; null when memory runs out.
RezedudeviPlugIn* AllocatePlugin(const host::MessageData& message);

// The body of PluginMain: creates and deletes the object, routes every message to it, turns an
// unhandled message into 0 with a warning line on standard error, and shows the framework's
// error report for a failure with no object.
host::ErrCode RezedudeviMain(const char* caller, const char* selector, void* message);

// Names the host shows.
inline constexpr const char* kNomPlugin = "Rededozuru";
inline constexpr const char* kNomOutil = "Zidede Tool";
inline constexpr const char* kBulleOutil = "Zidede Tool 5.3";
inline constexpr const char* kGroupeAbout = "About QEV•Tools…";
inline constexpr const char* kItemAbout = "QEV•Zidede…";
inline constexpr const char* kGroupeOutils = "QEV•Tools";
inline constexpr const char* kNotifierFermeture = "VirivoraVaradivIdiruv AI Application Shutdown Notifier";
inline constexpr const char* kNomAnnotateur = "QEVAnno";
