// The messages the host sends to PluginMain: caller and selector strings and message records.
#pragma once

#include "HostTypes.h"

namespace host {

// Callers and selectors.
inline constexpr const char* kCallerInterface = "SP Interface";
inline constexpr const char* kSelectorStartup = "Startup";
inline constexpr const char* kSelectorShutdown = "Shutdown";
inline constexpr const char* kSelectorAbout = "About";

inline constexpr const char* kCallerAccess = "SP Access";
inline constexpr const char* kSelectorReload = "Reload";
inline constexpr const char* kSelectorUnload = "Unload";

inline constexpr const char* kCallerCaches = "SP Caches";
inline constexpr const char* kSelectorFlush = "Flush";

inline constexpr const char* kCallerNotifier = "AI Notifier";
inline constexpr const char* kSelectorNotify = "AI Notify";

inline constexpr const char* kCallerMenu = "AI Menu";
inline constexpr const char* kSelectorGoMenuItem = "AI Go";
inline constexpr const char* kSelectorUpdateMenuItem = "AI Update";

inline constexpr const char* kCallerTool = "AI Tool";
inline constexpr const char* kSelectorEditOptions = "AI Edit Options";
inline constexpr const char* kSelectorTrackCursor = "AI Track Cursor";
inline constexpr const char* kSelectorMouseDown = "AI Mouse Down";
inline constexpr const char* kSelectorMouseDrag = "AI Mouse Drag";
inline constexpr const char* kSelectorMouseUp = "AI Mouse Up";
inline constexpr const char* kSelectorSelect = "AI Select";
inline constexpr const char* kSelectorDeselect = "AI Deselect";

inline constexpr const char* kCallerAnnotation = "AI Annotation";
inline constexpr const char* kSelectorDraw = "AI Draw";

// Notifier types the host broadcasts.
inline constexpr const char* kApplicationStartedNotifier = "AI Application Started Notifier";
inline constexpr const char* kApplicationShutdownNotifier = "AI Application Shutdown Notifier";

class BasicSuite;

// The part common to every message record.
struct MessageData {
    BasicSuite* basic = nullptr;  // acquires the host's suites
    PluginRef self = nullptr;     // the host's reference to the receiving plug-in
    void* globals = nullptr;      // the plug-in's slot; the host keeps what the plug-in leaves here
};

// "SP Interface" and "SP Access" messages carry only the common part.
struct InterfaceMessage {
    MessageData d;
};

struct NotifierMessage {
    MessageData d;
    NotifierHandle notifier = nullptr;
    const char* type = nullptr;
    void* notifyData = nullptr;
};

struct MenuMessage {
    MessageData d;
    MenuItemHandle menuItem = nullptr;
};

// Modifier keys held during a tool event: bits of ToolEvent::modifiers, any number at once.
// Other bits of the field are reserved and zero.
enum ModifierKeys : std::uint16_t {
    kModifierNone = 0,
    kModifierCommand = 0x0100,
    kModifierShift = 0x0200,
    kModifierAlt = 0x0800,  // the option key
    kModifierControl = 0x1000,
};

struct ToolEvent {
    std::uint16_t modifiers = kModifierNone;  // ModifierKeys bits
    std::uint32_t when = 0;                   // milliseconds since the host started
};

struct ToolMessage {
    MessageData d;
    ToolHandle tool = nullptr;
    RealPoint cursor;  // document coordinates
    float pressure = 1.0f;
    ToolEvent event;
};

struct AnnotatorMessage {
    MessageData d;
    AnnotatorHandle annotator = nullptr;
    ViewHandle view = nullptr;
    AnnotationDrawer drawer = nullptr;
};

// The one entry point a plug-in module exports.
extern "C" using PluginMainFunction = ErrCode(const char* caller, const char* selector, void* message);
inline constexpr const char* kPluginMainSymbol = "PluginMain";

// Acquires and releases the host's suites by name and version.
class BasicSuite {
public:
    virtual ~BasicSuite() = default;
    // On success *suite points to the suite's interface: the class whose kName and kVersion
    // were asked for (see AcquireSuite<> in Suites.h).
    virtual ErrCode AcquireSuite(const char* name, std::int32_t version, void** suite) = 0;
    virtual ErrCode ReleaseSuite(const char* name, std::int32_t version) = 0;
};

}  // namespace host
