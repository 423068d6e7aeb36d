// A plug-in module for the host's tests, built on the framework: it registers one of each
// thing a plug-in can add and answers the messages in ways the tests can observe.
// PROBE_NAME tells the copies apart; preference "<PROBE_NAME>"/"FailStartup" makes startup fail,
// "<PROBE_NAME>"/"Cursor" (an integer) names the cursor resource the tool sets at each cursor move,
// and "<PROBE_NAME>"/"Marks" (true) makes the annotator also fill kMarkRect in kMarkColour.
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/Plugin.h"

namespace {

using namespace host;

// Runs as a plug-in whose effects can be read from outside: what its panel, tool and menu item
// hear goes into preferences under PROBE_NAME. PluginMain creates a Probe at startup and keeps it
// in the message's globals, finds it there for each later message and deletes it at shutdown. The
// suite pointers at file level are filled through the Probe's import list. They are not members
// because the dialog callbacks are plain functions with no Probe at hand, so those callbacks work
// only once the imports are done.
ItemSuite* gItems = nullptr;
DialogSuite* gDialogs = nullptr;
ListSuite* gLists = nullptr;
EntrySuite* gEntries = nullptr;
DialogNotifierSuite* gNotifiers = nullptr;
PreferenceSuite* gPrefs = nullptr;
DrawerSuite* gDrawer = nullptr;
// What the panel's items were told, "ITEM:KIND ..." with U (user changed), I (intermediate)
// and S (text selection); the tests read it.
std::string gPanelLog;
// The tool events heard, "EVENT:MODIFIERS ..." with move, down, drag or up and the modifier
// bits in four hex digits; the tests read it.
std::string gToolLog;

// The annotator's extra mark, in view pixels.
constexpr PixelRect kMarkRect{40, 60, 60, 100};
// Components run from 0 to 65535.
constexpr RGBColour16 kMarkColour{0, 40000, 65535};

// Adds one entry and stores the whole log again, so the preference holds every event since
// startup. A "down" with modifiers 0x0200 adds "down:0200 ".
ErrCode LogToolEvent(const char* event, const ToolMessage& message) {
    char modifiers[8];
    // Four digits is a minimum width; a longer number is cut at seven characters and cannot run
    // past the buffer.
    std::snprintf(modifiers, sizeof modifiers, "%04x", static_cast<unsigned>(message.event.modifiers));
    gToolLog += std::string(event) + ":" + modifiers + " ";
    return gPrefs->PutStringPreference(PROBE_NAME, "ToolLog", gToolLog.c_str());
}

// Does the item's default handling first and then logs, so the log adds to the normal behaviour
// and does not replace it.
void LogNotification(ItemHandle item, DialogNotifier notifier) {
    gItems->DefaultNotify(item, notifier);
    std::int32_t id = 0;
    gItems->GetID(item, &id);
    // S is what remains when neither of the two types matches, not a test of its own.
    const char* kind = gNotifiers->IsNotifierType(notifier, kUserChangedNotifier)           ? "U"
                       : gNotifiers->IsNotifierType(notifier, kIntermediateChangedNotifier) ? "I"
                                                                                            : "S";
    // A user change in the number field adds "10:U ".
    gPanelLog += std::to_string(id) + ":" + kind + " ";
    gPrefs->PutStringPreference(PROBE_NAME, "PanelLog", gPanelLog.c_str());
}

// The panel's drawn items. Picture buttons (13, 14): picture 1 at (1, 1), then, when on, sunken
// edges and the face inverted, else raised edges. A swatch (15) filled in kSwatchColour with icon
// 1012 at kSwatchIcon; a hidden swatch (18) filled in red.
constexpr RGBColour16 kSwatchColour{0, 30000, 50000};
constexpr PixelPoint kSwatchIcon{20, 2};
// The edges match the 16 by 16 buttons made in AddDrawnItems; the face lies one pixel inside them,
// so inverting it leaves the edges as drawn.
constexpr PixelRect kButtonEdges{0, 0, 16, 16}, kButtonFace{1, 1, 15, 15};

void ButtonDraw(ItemHandle item, Drawer drawer) {
    bool on = false;
    gItems->GetBooleanValue(item, &on);
    // The picture goes first: drawn after the inversion it would cover the inverted face.
    gDrawer->DrawResourcePicture(drawer, 1, PixelPoint{1, 1});
    if (on) {
        gDrawer->DrawSunkenRect(drawer, kButtonEdges);
        gDrawer->InvertRect(drawer, kButtonFace);
    } else {
        gDrawer->DrawRaisedRect(drawer, kButtonEdges);
    }
}

void SwatchDraw(ItemHandle, Drawer drawer) {
    PixelRect bounds;
    gDrawer->GetBoundsRect(drawer, &bounds);
    gDrawer->SetRGBColour(drawer, kSwatchColour);
    // The fill covers the whole item, so the icon has to come after it.
    gDrawer->FillRect(drawer, bounds);
    gDrawer->DrawResourceIcon(drawer, 1012, kSwatchIcon);
}

void HiddenDraw(ItemHandle, Drawer drawer) {
    PixelRect bounds;
    gDrawer->GetBoundsRect(drawer, &bounds);
    // Red is used by no other item of the panel, so a hidden item that got drawn would stand out.
    gDrawer->SetColour(drawer, kRedColour);
    gDrawer->FillRect(drawer, bounds);
}

// Beside the panel's first items: the picture buttons, the swatches and two check boxes that are
// on, 16 disabled and 17 enabled.
ErrCode AddDrawnItems(DialogHandle dialog) {
    // One variable serves all the items: each Create overwrites it, so an item must be set up
    // before the next is made.
    ItemHandle item = nullptr;
    for (const std::int32_t number : {13, 14}) {
        // Both are 16 wide with one pixel between them, 85 to 101 and 102 to 118, and so end level
        // with the swatch below.
        const PixelRect rect = number == 13 ? PixelRect{5, 85, 21, 101} : PixelRect{5, 102, 21, 118};
        if (ErrCode error = gItems->Create(dialog, number, kPictureRadioButtonType, rect, &item)) return error;
        // One on and one off, so both branches of ButtonDraw are used.
        gItems->SetBooleanValue(item, number == 13);
        gItems->SetDrawProc(item, ButtonDraw);
    }
    if (ErrCode error = gItems->Create(dialog, 15, kPictureStaticType, PixelRect{25, 85, 41, 118}, &item)) return error;
    gItems->SetDrawProc(item, SwatchDraw);
    for (const std::int32_t number : {16, 17}) {
        const PixelRect rect = number == 16 ? PixelRect{45, 85, 57, 118} : PixelRect{60, 85, 72, 118};
        if (ErrCode error = gItems->Create(dialog, number, kTextCheckBoxType, rect, &item)) return error;
        gItems->SetBooleanValue(item, true);
        // Both boxes are on, so 16 and 17 differ just in being enabled.
        gItems->Enable(item, number == 17);
    }
    if (ErrCode error = gItems->Create(dialog, 18, kPictureStaticType, PixelRect{76, 85, 88, 118}, &item)) return error;
    gItems->SetDrawProc(item, HiddenDraw);
    // Created like the others and then hidden; this last result is the function's own.
    return gItems->Show(item, false);
}

// The panel: a number field (10), a button (11), a popup of three entries (12), the drawn items
// (AddDrawnItems) and the palette's own menu from menu resource 128.
ErrCode InitPanel(DialogHandle dialog) {
    // Called back while the panel is being created. The first item that cannot be made ends the
    // setup, and its error goes back to the dialog suite.
    ItemHandle item = nullptr;
    if (ErrCode error = gItems->Create(dialog, 10, kTextEditType, PixelRect{5, 5, 25, 80}, &item)) return error;
    gItems->SetUnits(item, kPointUnits);
    gItems->SetMaxFloatValue(item, 100);
    gItems->SetNotifyProc(item, LogNotification);
    if (ErrCode error = gItems->Create(dialog, 11, kTextPushButtonType, PixelRect{30, 5, 50, 80}, &item)) return error;
    gItems->SetNotifyProc(item, LogNotification);
    if (ErrCode error = gItems->Create(dialog, 12, kPopupListType, PixelRect{55, 5, 75, 80}, &item)) return error;
    gItems->SetNotifyProc(item, LogNotification);
    ListHandle list = nullptr;
    gItems->GetList(item, &list);
    for (const char* text : {"Small", "Medium", "Large"}) {
        EntryHandle entry = nullptr;
        // The entry handle comes from the insertion, so the text can be set only afterwards.
        gLists->InsertEntry(list, -1, &entry);
        gEntries->SetText(entry, text);
    }
    if (ErrCode error = AddDrawnItems(dialog)) return error;
    ItemHandle menu = nullptr;
    // This item is fetched, not created: the palette already has it. It gets the same notify
    // procedure, so menu choices land in the panel's log too.
    if (ErrCode error = gDialogs->GetItem(dialog, kDialogMenuItem, &menu)) return error;
    gItems->SetNotifyProc(menu, LogNotification);
    ListHandle entries = nullptr;
    gItems->GetList(menu, &entries);
    return gLists->SetMenuID(entries, 128, 1);
}

// The options dialog: OK, Cancel and a text field.
ErrCode InitOptions(DialogHandle dialog) {
    ItemHandle item = nullptr;
    if (ErrCode error = gItems->Create(dialog, kDialogOkItem, kTextPushButtonType, PixelRect{70, 110, 90, 170}, &item))
        return error;
    // Set before the next Create, which reuses `item`.
    gItems->SetText(item, "OK");
    if (ErrCode error =
            gItems->Create(dialog, kDialogCancelItem, kTextPushButtonType, PixelRect{70, 40, 90, 100}, &item))
        return error;
    gItems->SetText(item, "Cancel");
    // The field needs no further setup, so its result is returned as it is.
    return gItems->Create(dialog, 3, kTextEditType, PixelRect{20, 20, 40, 180}, &item);
}

// Holds the plug-in's state between startup and shutdown. PluginMain owns it, and the framework's
// base class calls the overrides below as messages arrive.
class Probe final : public Plugin {
public:
    explicit Probe(const MessageData& data) : Plugin(data) {
        SetPluginName(PROBE_NAME);
        // Takes the addresses of pointers that are still null here; no suite may be used in this
        // constructor.
        SetImportList({Import(&tools_), Import(&annotators_), Import(&drawers_), Import(&gPrefs), Import(&icons_),
                       Import(&hits_), Import(&services_), Import(&gDialogs), Import(&gItems), Import(&gLists),
                       Import(&gEntries), Import(&gNotifiers), Import(&gDrawer)});
    }

    ErrCode StartupPlugin(InterfaceMessage* message) override {
        // The base goes first, since everything below uses the imported suites.
        if (ErrCode error = Plugin::StartupPlugin(message)) return error;
        // The logs are globals and can outlast a Probe if the module stays loaded, so each startup
        // begins them afresh.
        gToolLog.clear();
        gPanelLog.clear();
        bool fail = false;
        // A preference that cannot be read counts as false. Failing here comes before this method
        // has added anything, and PluginMain then deletes the Probe.
        if (gPrefs->GetBooleanPreference(PROBE_NAME, "FailStartup", &fail) == kNoErr && fail) return kCantHappenErr;
        AddAboutMenuItem("About Probes…", PROBE_NAME "…", &about_);
        // The first text, "Hide", agrees with shown_ starting as true; the update option is what
        // lets UpdateMenuItem change it later.
        Menus()->AddMenuItem(GetPluginRef(), PROBE_NAME " Toggle", kToolPalettesMenuGroup, "Hide " PROBE_NAME,
                             kMenuItemWantsUpdateOption, &toggle_);
        Notifiers()->AddNotifier(GetPluginRef(), PROBE_NAME " Shutdown", kApplicationShutdownNotifier, &shutdown_);

        IconHandle icon = nullptr;
        icons_->GetFromResource(GetPluginRef(), 1012, &icon);
        ToolData tool;
        tool.title = PROBE_NAME " Tool";
        tool.tooltip = PROBE_NAME " Tool tip";
        tool.icon = icon;
        // If the eyedropper is not found, the tool keeps the group and toolset that ToolData
        // starts with.
        std::int32_t eyedropper = kNoTool;
        if (tools_->GetToolNumberFromTitle("Adobe Eyedropper Tool", &eyedropper) == kNoErr) {
            tool.sameGroupAs = eyedropper;
            tool.sameToolsetAs = eyedropper;
        }
        tools_->AddTool(GetPluginRef(), PROBE_NAME " Tool", tool, kToolWantsToTrackCursorOption, &tool_);
        // The list is closed by kInfoEndOfList, not by a count. TrackToolCursor passes the same
        // three variables in the same order.
        const InfoVariable variables[] = {kInfoCursorX, kInfoCursorY, kInfoText, kInfoEndOfList};
        tools_->SetToolInfoVars(tool_, variables);
        if (ErrCode error = annotators_->AddAnnotator(GetPluginRef(), PROBE_NAME " Annotator", &annotator_))
            return error;
        // The annotator starts off; SelectTool turns it on and DeselectTool off again.
        return annotators_->SetAnnotatorActive(annotator_, false);
    }

    // ProbeA keeps a floating panel.
    ErrCode PostStartupPlugin() override {
        // The name is fixed when the module is built, so other copies do nothing here. The null
        // check keeps a second call from making a second panel.
        if (std::strcmp(PROBE_NAME, "ProbeA") != 0 || panel_ != nullptr) return kNoErr;
        return gDialogs->Create(GetPluginRef(), PROBE_NAME " Panel", 101, kTabbedFloatingDialogStyle, InitPanel,
                                nullptr, 0, &panel_);
    }

    ErrCode ShutdownPlugin(InterfaceMessage* message) override {
        // Done before the base's shutdown, while the dialog suite can still be used; clearing the
        // pointer marks the panel as gone.
        if (panel_ != nullptr) gDialogs->Destroy(panel_);
        panel_ = nullptr;
        return Plugin::ShutdownPlugin(message);
    }

    ErrCode GoMenuItem(MenuMessage* message) override {
        // Changes just the flag; the item's text follows in UpdateMenuItem.
        if (message->menuItem == toggle_) shown_ = !shown_;
        if (message->menuItem == about_) {
            services_->Alert(kMessageAlert, PROBE_NAME " about");
            // Stays 0 when nothing is stored yet, so the first choice writes 1 and the third
            // writes 3.
            std::int32_t chosen = 0;
            gPrefs->GetIntegerPreference(PROBE_NAME, "AboutChosen", &chosen);
            gPrefs->PutIntegerPreference(PROBE_NAME, "AboutChosen", chosen + 1);
        }
        return kNoErr;
    }

    ErrCode UpdateMenuItem(MenuMessage* message) override {
        return Menus()->SetItemText(message->menuItem, shown_ ? "Hide " PROBE_NAME : "Show " PROBE_NAME);
    }

    // A double-click on the tool: the options dialog, modal.
    ErrCode EditTool(ToolMessage*) override {
        std::int32_t itemHit = 0;
        // Comes back when the dialog has ended, with the item that ended it in itemHit. On an
        // error nothing is stored, so an earlier result stays in the preference.
        if (ErrCode error = gDialogs->Modal(GetPluginRef(), PROBE_NAME " Options", 100, kModalDialogStyle, InitOptions,
                                            nullptr, 0, &itemHit))
            return error;
        return gPrefs->PutIntegerPreference(PROBE_NAME, "OptionsEndedWith", itemHit);
    }

    ErrCode SelectTool(ToolMessage*) override { return annotators_->SetAnnotatorActive(annotator_, true); }
    ErrCode DeselectTool(ToolMessage*) override { return annotators_->SetAnnotatorActive(annotator_, false); }

    // The three mouse handlers return the log's own result, so a preference that cannot be written
    // shows up as the message's error.
    ErrCode ToolMouseDown(ToolMessage* message) override { return LogToolEvent("down", *message); }
    ErrCode ToolMouseDrag(ToolMessage* message) override { return LogToolEvent("drag", *message); }
    ErrCode ToolMouseUp(ToolMessage* message) override { return LogToolEvent("up", *message); }

    // Reports what lies under the cursor in the Info panel.
    ErrCode TrackToolCursor(ToolMessage* message) override {
        // Logged before the hit test, so the move is recorded even if a later step fails.
        if (ErrCode error = LogToolEvent("move", *message)) return error;
        // Clears the last result, so an old hit cannot show through.
        hit_ = HitData();
        if (ErrCode error =
                hits_->HitTest(nullptr, message->cursor, 4, kHitRequestAnchors | kHitRequestSegments, &hit_))
            return error;
        const InfoVariable variables[] = {kInfoCursorX, kInfoCursorY, kInfoText, kInfoEndOfList};
        // One value for each variable before the end mark, matched by position.
        InfoValue values[3];
        values[0].number = hit_.point.x;
        values[1].number = hit_.point.y;
        // A hit of any type but kHitSegment reads "anchor"; no hit reads "nothing".
        values[2].text = hit_.hit ? (hit_.type == kHitSegment ? "segment" : "anchor") : "nothing";
        if (ErrCode error = tools_->SetToolInfoVarValues(tool_, variables, values)) return error;
        std::int32_t cursor = 0;
        // Without a "Cursor" preference the cursor is left alone and the message still succeeds.
        if (gPrefs->GetIntegerPreference(PROBE_NAME, "Cursor", &cursor) != kNoErr) return kNoErr;
        return services_->SetCursor(GetPluginRef(), cursor);
    }

    ErrCode Message(const char* caller, const char* selector, void* message) override {
        // The base sorts out the messages it knows; drawing is taken up here only if the base
        // reports it unhandled.
        ErrCode result = Plugin::Message(caller, selector, message);
        if (result == kUnhandledMsgErr && std::strcmp(caller, kCallerAnnotation) == 0 &&
            std::strcmp(selector, kSelectorDraw) == 0) {
            // The cast holds only because caller and selector have both been matched: the type
            // behind `message` depends on them.
            auto* draw = static_cast<AnnotatorMessage*>(message);
            drawers_->SetColour(draw->drawer, RGBColour16{65535, 0, 0});
            result = drawers_->DrawLine(draw->drawer, PixelPoint{0, 0}, PixelPoint{10, 10});
            bool marks = false;
            // The mark is tried only after the line was drawn, so an error from the line is not
            // overwritten.
            if (result == kNoErr && gPrefs->GetBooleanPreference(PROBE_NAME, "Marks", &marks) == kNoErr && marks) {
                drawers_->SetColour(draw->drawer, kMarkColour);
                result = drawers_->DrawRect(draw->drawer, kMarkRect, true);
            }
        }
        return result;
    }

private:
    ToolSuite* tools_ = nullptr;
    AnnotatorSuite* annotators_ = nullptr;
    AnnotationDrawerSuite* drawers_ = nullptr;
    IconSuite* icons_ = nullptr;
    HitTestSuite* hits_ = nullptr;
    BasicServicesSuite* services_ = nullptr;
    // Null means there is no panel; PostStartupPlugin and ShutdownPlugin both go by this.
    DialogHandle panel_ = nullptr;
    MenuItemHandle about_ = nullptr;
    MenuItemHandle toggle_ = nullptr;
    NotifierHandle shutdown_ = nullptr;
    ToolHandle tool_ = nullptr;
    AnnotatorHandle annotator_ = nullptr;
    HitData hit_;
    // Tells UpdateMenuItem whether the item reads "Hide" or "Show".
    bool shown_ = true;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) ErrCode PluginMain(const char* caller, const char* selector,
                                                                     void* message) {
    // Every message is read as a MessageData first, whatever its full type, so that must be how
    // each one begins.
    auto* data = static_cast<MessageData*>(message);
    auto* probe = static_cast<Probe*>(data->globals);
    if (std::strcmp(caller, kCallerInterface) == 0 && std::strcmp(selector, kSelectorStartup) == 0) {
        probe = new Probe(*data);
        // Stored before StartupPlugin runs, so globals already points to the Probe during startup.
        data->globals = probe;
        ErrCode error = probe->StartupPlugin(static_cast<InterfaceMessage*>(message));
        if (error != kNoErr) {
            // A failed startup leaves no Probe behind, and the null globals keep later messages
            // from reaching a deleted one.
            delete probe;
            data->globals = nullptr;
        }
        return error;
    }
    // Reached before startup, after a failed one or after shutdown.
    if (probe == nullptr) return kUnhandledMsgErr;
    if (std::strcmp(caller, kCallerInterface) == 0 && std::strcmp(selector, kSelectorShutdown) == 0) {
        ErrCode error = probe->ShutdownPlugin(static_cast<InterfaceMessage*>(message));
        // Deleted even when shutdown reports an error, which is why the error is kept in a
        // variable first.
        delete probe;
        data->globals = nullptr;
        return error;
    }
    ErrCode error = probe->Message(caller, selector, message);
    // With a Probe running, a message it does not know counts as success; other errors pass
    // through unchanged.
    return error == kUnhandledMsgErr ? kNoErr : error;
}
