/*
 * Answers the calls plug-ins make on the application suites: each class checks what it is given,
 * then reads or changes the tables and settings kept in the Host, or passes the request to the
 * host's front. The classes hold no data beyond their reference to the Host, so what one suite
 * adds, another can find. A plug-in registers a thing, receives a handle for its place in a table
 * and passes that handle to later calls. AppSuites owns one object of each class and offers them
 * under their interfaces.
 */
#include "core/AppSuites.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Handles.h"
#include "core/Host.h"
#include "dialogs/Units.h"
#include "document/TextCodec.h"
#include "host/Utf8.h"

namespace emu {

namespace {

using host::ErrCode;
using host::kBadParameterErr;
using host::kNoErr;
using host::kStaleHandleErr;

// Registry handles designate table positions (Handles.h); entries are never removed while the
// host runs. Every operation checks its arguments, then its handles, then its outputs, then the
// state it works on (Conventions.h).

// The handle of the last entry of `table`.
template <typename Handle, typename T>
Handle LastHandle(const std::vector<T>& table) {
    // The table must not be empty, or the subtraction wraps round; callers use this right after
    // adding the entry. A position stays right when the vector grows and moves its entries, which
    // a pointer to the entry would not.
    return HandleOfPosition<Handle>(table.size() - 1);
}

// Null is tested first because the UTF-8 check reads the text. An empty text passes, so a caller
// that needs words must test for that itself.
bool Text(const char* text) { return text != nullptr && host::IsValidUtf8(text); }

// Gives the suites their Host and a common way to resolve a plug-in reference. They inherit it
// privately, beside the public interface that plug-ins see.
class Base {
public:
    explicit Base(Host& host) : host_(host) {}

protected:
    // A plug-in without its `main` counts as not found, so callers answer kStaleHandleErr for it
    // just as for an unknown reference.
    LoadedPlugin* Plugin(host::PluginRef ref) const {
        LoadedPlugin* plugin = host_.FindPlugin(ref);
        return plugin && plugin->main ? plugin : nullptr;
    }
    // A reference, not owned: the Host must outlive the suites.
    Host& host_;
};

// ---------------------------------------------------------------------------------------------

class MenuSuiteImpl final : public host::MenuSuite, Base {
public:
    using Base::Base;

    ErrCode AddMenuItem(host::PluginRef ref, const char* name, const char* group, const char* text,
                        std::uint32_t options, host::MenuItemHandle* item) override {
        if (!Text(name) || !Text(group) || !Text(text)) return kBadParameterErr;
        LoadedPlugin* plugin = Plugin(ref);
        if (plugin == nullptr) return kStaleHandleErr;
        if (item == nullptr) return kBadParameterErr;
        // The group is named by text and must exist already, so a plug-in adds its submenu group
        // before the items that go in it.
        if (FindGroup(group) < 0) return host::kNotFoundErr;
        auto& items = host_.MenuItems();
        items.push_back({name, group, text, options, plugin, true, false});
        *item = LastHandle<host::MenuItemHandle>(items);
        // Comes after the table has changed, so a front that redraws at once finds the new item
        // there.
        host_.Front().Redraw(Surface::Menus);
        return kNoErr;
    }
    // Hangs a new group under an existing item. Group names have to be unique because AddMenuItem
    // refers to a group by its name alone.
    ErrCode AddMenuGroupAsSubMenu(const char* name, std::uint32_t options, host::MenuItemHandle parent,
                                  host::MenuGroupHandle* group) override {
        if (!Text(name)) return kBadParameterErr;
        const auto parentItem = PositionOfHandle(parent, host_.MenuItems().size());
        if (!parentItem) return kStaleHandleErr;
        if (group == nullptr) return kBadParameterErr;
        if (FindGroup(name) >= 0) return host::kAlreadyExistsErr;
        auto& groups = host_.MenuGroups();
        // The parent is kept as a position in the item table, so it still designates the same item
        // after more items are added.
        groups.push_back({name, options, static_cast<std::int32_t>(*parentItem)});
        *group = LastHandle<host::MenuGroupHandle>(groups);
        host_.Front().Redraw(Surface::Menus);
        return kNoErr;
    }
    ErrCode CountMenuGroups(std::int32_t* count) override {
        if (count == nullptr) return kBadParameterErr;
        *count = static_cast<std::int32_t>(host_.MenuGroups().size());
        return kNoErr;
    }
    // The index counts from 0: with 3 groups, 0 to 2 give a handle while -1 and 3 give
    // kOutOfRangeErr. It takes the place of a handle here and is therefore checked before the
    // output pointer.
    ErrCode GetNthMenuGroup(std::int32_t index, host::MenuGroupHandle* group) override {
        if (index < 0 || static_cast<std::size_t>(index) >= host_.MenuGroups().size()) return host::kOutOfRangeErr;
        if (group == nullptr) return kBadParameterErr;
        *group = HandleOfPosition<host::MenuGroupHandle>(static_cast<std::size_t>(index));
        return kNoErr;
    }
    ErrCode GetMenuGroupName(host::MenuGroupHandle handle, char* name, std::size_t size) override {
        MenuGroup* group = EntryOfHandle(host_.MenuGroups(), handle);
        // The buffer and its size are left to CopyTextOut to judge, whose code is returned as it
        // is; a stale handle is answered before they are looked at.
        return group ? host::CopyTextOut(group->name, name, size) : kStaleHandleErr;
    }
    ErrCode SetItemText(host::MenuItemHandle handle, const char* text) override {
        if (!Text(text)) return kBadParameterErr;
        MenuItem* item = EntryOfHandle(host_.MenuItems(), handle);
        if (item == nullptr) return kStaleHandleErr;
        item->text = text;
        host_.Front().Redraw(Surface::Menus);
        return kNoErr;
    }
    ErrCode GetItemText(host::MenuItemHandle handle, char* text, std::size_t size) override {
        MenuItem* item = EntryOfHandle(host_.MenuItems(), handle);
        return item ? host::CopyTextOut(item->text, text, size) : kStaleHandleErr;
    }
    ErrCode EnableItem(host::MenuItemHandle handle, bool enabled) override {
        return Set(handle, &MenuItem::enabled, enabled);
    }
    ErrCode IsItemEnabled(host::MenuItemHandle handle, bool* enabled) override {
        return Get(handle, &MenuItem::enabled, enabled);
    }
    ErrCode CheckItem(host::MenuItemHandle handle, bool checked) override {
        return Set(handle, &MenuItem::checked, checked);
    }
    ErrCode IsItemChecked(host::MenuItemHandle handle, bool* checked) override {
        return Get(handle, &MenuItem::checked, checked);
    }

private:
    // Searches from the newest group back and answers its position, or -1 when there is none. The
    // decrement inside the test lets the unsigned index visit 2, 1, 0 for three groups and stop at
    // once for an empty table.
    std::int32_t FindGroup(const char* name) const {
        const auto& groups = host_.MenuGroups();
        for (std::size_t i = groups.size(); i-- > 0;)
            if (groups[i].name == name) return static_cast<std::int32_t>(i);
        return -1;
    }
    // The pointer to member chooses the flag, so enabling and checking an item share the same
    // handle test and the same redraw. The redraw is requested even when the value was already
    // set.
    ErrCode Set(host::MenuItemHandle handle, bool MenuItem::*field, bool value) {
        MenuItem* item = EntryOfHandle(host_.MenuItems(), handle);
        if (item == nullptr) return kStaleHandleErr;
        item->*field = value;
        host_.Front().Redraw(Surface::Menus);
        return kNoErr;
    }
    // The reading counterpart of Set. A stale handle is reported ahead of a null output, and the
    // output is left untouched on failure.
    ErrCode Get(host::MenuItemHandle handle, bool MenuItem::*field, bool* value) {
        const MenuItem* item = EntryOfHandle(host_.MenuItems(), handle);
        if (item == nullptr) return kStaleHandleErr;
        if (value == nullptr) return kBadParameterErr;
        *value = item->*field;
        return kNoErr;
    }
};

// ---------------------------------------------------------------------------------------------

class ToolSuiteImpl final : public host::ToolSuite, Base {
public:
    using Base::Base;

    // Registers a tool in two tables: the tool itself, and its number in a palette slot. Every
    // refusal comes before the first change to either table, so a refused tool leaves no trace in
    // them.
    ErrCode AddTool(host::PluginRef ref, const char* name, const host::ToolData& data, std::uint32_t options,
                    host::ToolHandle* handle) override {
        if (!Text(name) || !Text(data.title) || (data.tooltip && !Text(data.tooltip))) return kBadParameterErr;
        LoadedPlugin* plugin = Plugin(ref);
        if (plugin == nullptr) return kStaleHandleErr;
        // A null icon is no icon.
        const Icon* icon = EntryOfHandle(host_.Icons(), data.icon);
        // Tells a handle that was given but does not resolve from one that was not given; only the
        // first is an error.
        if (data.icon != nullptr && icon == nullptr) return kStaleHandleErr;
        if (handle == nullptr) return kBadParameterErr;
        auto& tools = host_.Tools();
        auto& groups = host_.ToolGroups();
        // Titles must be unique because tools are looked up by title. The name is not compared, so
        // two tools may share one.
        for (const Tool& tool : tools)
            if (tool.title == data.title) return host::kAlreadyExistsErr;
        Tool tool;
        // The size before the tool is added is the position it will have. The number and the
        // handle's position therefore agree, which GetSelectedTool relies on.
        tool.number = static_cast<std::int32_t>(tools.size());
        tool.name = name;
        tool.title = data.title;
        tool.tooltip = data.tooltip ? data.tooltip : "";
        tool.plugin = plugin;
        tool.options = options;
        if (icon != nullptr) tool.icon = icon->id;
        // Into the slot of the tool named by sameGroupAs (after sameToolsetAs when that tool is
        // in the slot), else into a slot of its own.
        std::vector<std::int32_t>* slot = nullptr;
        // The pointer into `groups` stays valid because that vector grows below only when no slot
        // was found.
        for (auto& group : groups)
            if (std::find(group.begin(), group.end(), data.sameGroupAs) != group.end()) slot = &group;
        // Without a named tool, a missing slot just means a slot of its own; a number that is in
        // no slot is an error.
        if (data.sameGroupAs != host::kNoTool && slot == nullptr) return host::kNotFoundErr;
        if (slot == nullptr) {
            groups.push_back({tool.number});
        } else {
            // With a slot of 3, 5, 7 and sameToolsetAs 5, tool 9 gives 3, 5, 9, 7. If
            // sameToolsetAs is not in the slot, 9 goes to the end.
            auto after = std::find(slot->begin(), slot->end(), data.sameToolsetAs);
            slot->insert(after == slot->end() ? slot->end() : after + 1, tool.number);
        }
        tools.push_back(std::move(tool));
        *handle = LastHandle<host::ToolHandle>(tools);
        host_.Front().Redraw(Surface::ToolPalette);
        return kNoErr;
    }
    // Compares whole titles exactly. There is no handle to check, so the null output is refused
    // together with the bad title.
    ErrCode GetToolNumberFromTitle(const char* title, std::int32_t* number) override {
        if (!Text(title) || number == nullptr) return kBadParameterErr;
        for (const Tool& tool : host_.Tools())
            if (tool.title == title) {
                *number = tool.number;
                return kNoErr;
            }
        return host::kNotFoundErr;
    }
    ErrCode GetToolNumber(host::ToolHandle handle, std::int32_t* number) override {
        const Tool* tool = EntryOfHandle(host_.Tools(), handle);
        if (tool == nullptr) return kStaleHandleErr;
        if (number == nullptr) return kBadParameterErr;
        *number = tool->number;
        return kNoErr;
    }
    // Unlike the icon in AddTool, this one is required: a null handle is answered as stale. The
    // tool keeps the icon's resource number and not the handle.
    ErrCode SetToolRolloverIcon(host::ToolHandle handle, host::IconHandle iconHandle) override {
        Tool* tool = EntryOfHandle(host_.Tools(), handle);
        Icon* icon = EntryOfHandle(host_.Icons(), iconHandle);
        if (tool == nullptr || icon == nullptr) return kStaleHandleErr;
        tool->rolloverIcon = icon->id;
        host_.Front().Redraw(Surface::ToolPalette);
        return kNoErr;
    }
    // Declares which variables SetToolInfoVarValues may fill for this tool. The new list replaces
    // the old one whole, and a list holding just the end marker declares none.
    ErrCode SetToolInfoVars(host::ToolHandle handle, const host::InfoVariable* variables) override {
        if (variables == nullptr) return kBadParameterErr;
        std::vector<std::int32_t> declared;
        for (; *variables != host::kInfoEndOfList; ++variables) {
            // Sixteen variables followed by the end marker pass; a seventeenth is refused. The
            // limit also stops the walk through a list whose end marker is absent.
            if (!Known(*variables) || declared.size() >= kMaxInfoVariables) return kBadParameterErr;
            declared.push_back(*variables);
        }
        Tool* tool = EntryOfHandle(host_.Tools(), handle);
        if (tool == nullptr) return kStaleHandleErr;
        tool->infoVariables = std::move(declared);
        return kNoErr;
    }
    // Takes two parallel arrays. Only `variables` has an end marker, so `values` must hold at
    // least as many entries as come before it.
    ErrCode SetToolInfoVarValues(host::ToolHandle handle, const host::InfoVariable* variables,
                                 const host::InfoValue* values) override {
        if (variables == nullptr || values == nullptr) return kBadParameterErr;
        std::size_t count = 0;
        // The first pass counts and checks the arguments before the handle is resolved. A value's
        // text is looked at only when its variable is kInfoText, since the other variables use the
        // number.
        for (; variables[count] != host::kInfoEndOfList; ++count)
            if (count >= kMaxInfoVariables || !Known(variables[count]) ||
                (variables[count] == host::kInfoText && !Text(values[count].text)))
                return kBadParameterErr;
        const Tool* tool = EntryOfHandle(host_.Tools(), handle);
        if (tool == nullptr) return kStaleHandleErr;
        // Collected apart and moved to the host only when complete, so an undeclared variable
        // halfway through leaves the values shown before as they were.
        std::vector<InfoValue> shown;
        for (std::size_t i = 0; i < count; ++i) {
            const std::int32_t variable = variables[i];
            // Only the variables the tool declared can be filled.
            if (std::find(tool->infoVariables.begin(), tool->infoVariables.end(), variable) ==
                tool->infoVariables.end())
                return kBadParameterErr;
            InfoValue value;
            value.variable = variable;
            value.isText = variable == host::kInfoText;
            if (value.isText)
                value.text = values[i].text;
            else
                value.number = values[i].number;
            shown.push_back(std::move(value));
        }
        // The host has one set of values, not one for each tool: a call replaces what another tool
        // had put there, and an empty list clears it.
        host_.Info() = std::move(shown);
        host_.Front().Redraw(Surface::InfoPanel);
        return kNoErr;
    }
    ErrCode GetSelectedTool(host::ToolHandle* handle) override {
        if (handle == nullptr) return kBadParameterErr;
        *handle = HandleOfPosition<host::ToolHandle>(static_cast<std::size_t>(host_.SelectedTool()));
        return kNoErr;
    }
    ErrCode SetSelectedTool(host::ToolHandle handle) override {
        const Tool* tool = EntryOfHandle(host_.Tools(), handle);
        if (tool == nullptr) return kStaleHandleErr;
        // The host makes the change, and its code is the answer, so a selection by a plug-in and
        // one by number take the same route.
        return host_.SelectToolNumber(tool->number);
    }

private:
    // Bounds both the list a tool declares and the list of values it sends.
    static constexpr std::size_t kMaxInfoVariables = 16;
    static bool Known(std::int32_t variable) {
        return variable == host::kInfoCursorX || variable == host::kInfoCursorY || variable == host::kInfoText;
    }
};

// ---------------------------------------------------------------------------------------------

class NotifierSuiteImpl final : public host::NotifierSuite, Base {
public:
    using Base::Base;

    // The type is stored as given, with no list of known types consulted here; it has only to be
    // valid UTF-8.
    ErrCode AddNotifier(host::PluginRef ref, const char* name, const char* type,
                        host::NotifierHandle* handle) override {
        if (!Text(name) || !Text(type)) return kBadParameterErr;
        LoadedPlugin* plugin = Plugin(ref);
        if (plugin == nullptr) return kStaleHandleErr;
        if (handle == nullptr) return kBadParameterErr;
        auto& notifiers = host_.Notifiers();
        notifiers.push_back({name, type, plugin, true});
        *handle = LastHandle<host::NotifierHandle>(notifiers);
        return kNoErr;
    }
    // Switches the entry without removing it, so its handle stays good and the notifier can be
    // switched on again.
    ErrCode SetNotifierActive(host::NotifierHandle handle, bool active) override {
        Notifier* notifier = EntryOfHandle(host_.Notifiers(), handle);
        if (notifier == nullptr) return kStaleHandleErr;
        notifier->active = active;
        return kNoErr;
    }
    ErrCode GetNotifierActive(host::NotifierHandle handle, bool* active) override {
        const Notifier* notifier = EntryOfHandle(host_.Notifiers(), handle);
        if (notifier == nullptr) return kStaleHandleErr;
        if (active == nullptr) return kBadParameterErr;
        *active = notifier->active;
        return kNoErr;
    }
};

// ---------------------------------------------------------------------------------------------

class AnnotatorSuiteImpl final : public host::AnnotatorSuite, Base {
public:
    using Base::Base;

    ErrCode AddAnnotator(host::PluginRef ref, const char* name, host::AnnotatorHandle* handle) override {
        if (!Text(name)) return kBadParameterErr;
        LoadedPlugin* plugin = Plugin(ref);
        if (plugin == nullptr) return kStaleHandleErr;
        if (handle == nullptr) return kBadParameterErr;
        auto& annotators = host_.Annotators();
        annotators.push_back({name, plugin, true});
        *handle = LastHandle<host::AnnotatorHandle>(annotators);
        return kNoErr;
    }
    // Changes the flag alone and asks for no redraw; a plug-in that wants the view drawn again
    // calls InvalidateView.
    ErrCode SetAnnotatorActive(host::AnnotatorHandle handle, bool active) override {
        Annotator* annotator = EntryOfHandle(host_.Annotators(), handle);
        if (annotator == nullptr) return kStaleHandleErr;
        annotator->active = active;
        return kNoErr;
    }
    ErrCode GetAnnotatorActive(host::AnnotatorHandle handle, bool* active) override {
        const Annotator* annotator = EntryOfHandle(host_.Annotators(), handle);
        if (annotator == nullptr) return kStaleHandleErr;
        if (active == nullptr) return kBadParameterErr;
        *active = annotator->active;
        return kNoErr;
    }
    // Asks the front to redraw and draws nothing itself. The missing document is reported before
    // the stale view because the view is looked up in the document.
    ErrCode InvalidateView(host::ViewHandle view) override {
        Document* document = host_.CurrentDocument();
        if (document == nullptr) return host::kNoDocumentErr;
        if (document->FindView(view) == nullptr) return kStaleHandleErr;
        host_.Front().RedrawView(view);
        return kNoErr;
    }
};

// Records what annotators draw. A drawer is valid only while its annotator is drawing.
class AnnotationDrawerSuiteImpl final : public host::AnnotationDrawerSuite, Base {
public:
    using Base::Base;

    // A colour is recorded as an entry in the same list as the shapes, as are the line width and
    // the font. The order of the calls is thus kept for whoever draws the list later.
    ErrCode SetColour(host::AnnotationDrawer drawer, const host::RGBColour16& colour) override {
        AnnotationOp op{AnnotationOp::Kind::Colour};
        op.colour = colour;
        return Record(drawer, std::move(op));
    }
    ErrCode SetLineWidth(host::AnnotationDrawer drawer, float width) override {
        // Written as a negation so that NaN, for which each comparison is false, is refused along
        // with negative widths. Infinity needs the second test; 0 is accepted.
        if (!(width >= 0) || !std::isfinite(width)) return kBadParameterErr;
        AnnotationOp op{AnnotationOp::Kind::LineWidth};
        op.width = width;
        return Record(drawer, std::move(op));
    }
    ErrCode DrawLine(host::AnnotationDrawer drawer, const host::PixelPoint& from, const host::PixelPoint& to) override {
        AnnotationOp op{AnnotationOp::Kind::Line};
        op.points = {from, to};
        return Record(drawer, std::move(op));
    }
    ErrCode DrawRect(host::AnnotationDrawer drawer, const host::PixelRect& rect, bool fill) override {
        AnnotationOp op{fill ? AnnotationOp::Kind::FilledRect : AnnotationOp::Kind::Rect};
        op.rect = rect;
        return Record(drawer, std::move(op));
    }
    ErrCode DrawBeziers(host::AnnotationDrawer drawer, const host::PixelPoint* points, std::int32_t count,
                        bool fill) override {
        // One starting point and three more for each curve: 1, 4 and 7 points pass, while 5 leaves
        // a remainder of 1 and is refused. A single point is accepted and holds no curve.
        if (points == nullptr || count < 1 || (count - 1) % 3 != 0 || count > kMaxPoints) return kBadParameterErr;
        AnnotationOp op{fill ? AnnotationOp::Kind::FilledBeziers : AnnotationOp::Kind::Beziers};
        // Copies the points, since the list is read after this call has returned and the caller's
        // array may be gone by then.
        op.points.assign(points, points + count);
        return Record(drawer, std::move(op));
    }
    ErrCode SetDefaultFont(host::AnnotationDrawer drawer) override {
        return Record(drawer, AnnotationOp{AnnotationOp::Kind::Font});
    }
    ErrCode DrawText(host::AnnotationDrawer drawer, const host::PixelRect& box, const char* text) override {
        if (!Text(text)) return kBadParameterErr;
        AnnotationOp op{AnnotationOp::Kind::Text};
        op.rect = box;
        op.text = text;
        return Record(drawer, std::move(op));
    }

private:
    // 4194304 points, itself an allowed count: one start and 1398101 curves.
    static constexpr std::int32_t kMaxPoints = 1 << 22;
    // The one way into the annotation list, so the drawer is checked here for all the drawing
    // calls, after their own arguments. Null is tested separately so that it is refused even when
    // the host's current drawer is null too.
    ErrCode Record(host::AnnotationDrawer drawer, AnnotationOp op) {
        if (drawer == nullptr || drawer != host_.DrawingAnnotator()) return kStaleHandleErr;
        host_.Annotations().push_back(std::move(op));
        return kNoErr;
    }
};

// ---------------------------------------------------------------------------------------------

class CursorSnapSuiteImpl final : public host::CursorSnapSuite, Base {
public:
    using Base::Base;

    // The answer is one setting for the whole host. The view only has to belong to the current
    // document; it does not affect the value.
    ErrCode UseSmartGuides(host::ViewHandle view, bool* on) override {
        Document* document = host_.CurrentDocument();
        if (document == nullptr) return host::kNoDocumentErr;
        if (document->FindView(view) == nullptr) return kStaleHandleErr;
        if (on == nullptr) return kBadParameterErr;
        *on = host_.SmartGuides();
        return kNoErr;
    }
};

class WebBrowserSuiteImpl final : public host::WebBrowserSuite, Base {
public:
    using Base::Base;

    ErrCode OpenURL(const char* url) override {
        if (!Text(url) ||
            !(std::string_view(url).starts_with("http://") || std::string_view(url).starts_with("https://")))
            return kBadParameterErr;
        host_.Front().OpenUrl(url);
        return kNoErr;
    }
};

class IconSuiteImpl final : public host::IconSuite, Base {
public:
    using Base::Base;
    static constexpr std::int32_t kIconSide = 24;  // pixels, every icon resource is square

    // A number without a resource still succeeds and gets a handle; GetType and GetSize then tell
    // that nothing was loaded. Each call adds an entry, even for a number asked for before.
    ErrCode GetFromResource(host::PluginRef ref, std::int32_t id, host::IconHandle* handle) override {
        LoadedPlugin* plugin = Plugin(ref);
        if (plugin == nullptr) return kStaleHandleErr;
        if (handle == nullptr) return kBadParameterErr;
        auto& icons = host_.Icons();
        icons.push_back({plugin, id, plugin->resources.Icon(id) != nullptr});
        *handle = LastHandle<host::IconHandle>(icons);
        return kNoErr;
    }
    ErrCode GetType(host::IconHandle handle, host::IconType* type) override {
        const Icon* icon = EntryOfHandle(host_.Icons(), handle);
        if (icon == nullptr) return kStaleHandleErr;
        if (type == nullptr) return kBadParameterErr;
        *type = icon->loaded ? host::kPictureIcon : host::kUnknownIcon;
        return kNoErr;
    }
    ErrCode GetSize(host::IconHandle handle, std::int32_t* width, std::int32_t* height) override {
        const Icon* icon = EntryOfHandle(host_.Icons(), handle);
        if (icon == nullptr) return kStaleHandleErr;
        // Both outputs are required, and neither is written when one is null. The size is 24 by 24
        // for a loaded icon and 0 by 0 otherwise.
        if (width == nullptr || height == nullptr) return kBadParameterErr;
        *width = *height = icon->loaded ? kIconSide : 0;
        return kNoErr;
    }
};

// ---------------------------------------------------------------------------------------------

class BasicServicesSuiteImpl final : public host::BasicServicesSuite, Base {
public:
    using Base::Base;

    ErrCode Alert(host::AlertKind kind, const char* text) override {
        // The kind comes from a plug-in and an enumeration can carry a value outside its names, so
        // it is compared with the three known ones before the front sees it.
        if (!KnownAlert(kind) || !Text(text)) return kBadParameterErr;
        host_.Front().Alert(kind, text);
        return kNoErr;
    }
    ErrCode Beep() override {
        host_.Front().Beep();
        return kNoErr;
    }
    ErrCode AboutBox(host::PluginRef ref, const char* text1, const char* text2) override {
        // Resolved first but judged after the texts, so a call with both faults answers
        // kBadParameterErr as in the other suites.
        LoadedPlugin* plugin = Plugin(ref);
        if (!Text(text1) || !Text(text2)) return kBadParameterErr;
        if (plugin == nullptr) return kStaleHandleErr;
        host_.Front().AboutBox(*plugin, text1, text2);
        return kNoErr;
    }
    ErrCode ValueToText(float value, host::Units units, std::int32_t decimals, char* text, std::size_t size) override {
        if (decimals < 0 || decimals > kMaxDecimals || !IsKnownUnits(units)) return kBadParameterErr;
        if (text == nullptr || size == 0) return kBadParameterErr;
        // The qualifier is needed: inside this class the bare name means the member function,
        // which hides the free one. The buffer's size goes along as the limit for the copy.
        host::CopyUtf8(text, size, emu::ValueToText(value, units, decimals));
        return kNoErr;
    }
    ErrCode TextToValue(const char* text, host::Units units, float* value) override {
        if (!Text(text) || !IsKnownUnits(units)) return kBadParameterErr;
        if (value == nullptr) return kBadParameterErr;
        // Text that cannot be read as a value in these units is answered like a bad argument.
        return emu::TextToValue(text, units, value) ? kNoErr : kBadParameterErr;
    }
    ErrCode GetScreenRect(host::PixelRect* rect) override {
        if (rect == nullptr) return kBadParameterErr;
        *rect = host_.ScreenRect();
        return kNoErr;
    }
    ErrCode SetCursor(host::PluginRef ref, std::int32_t id) override {
        LoadedPlugin* plugin = Plugin(ref);
        if (plugin == nullptr) return kStaleHandleErr;
        // The resource is looked up before the front is told, so a number the plug-in lacks leaves
        // the current cursor in place.
        if (plugin->resources.Cursor(id) == nullptr) return host::kNotFoundErr;
        host_.Front().SetCursor(*plugin, id);
        return kNoErr;
    }
    ErrCode PlaySound(host::PluginRef ref, std::int32_t id) override {
        LoadedPlugin* plugin = Plugin(ref);
        if (plugin == nullptr) return kStaleHandleErr;
        // As for cursors, a missing resource is an error to the plug-in and the front is not asked
        // to play it.
        if (plugin->resources.Sound(id) == nullptr) return host::kNotFoundErr;
        host_.Front().PlaySound(*plugin, id);
        return kNoErr;
    }
    ErrCode GetIndexString(host::PluginRef ref, std::int32_t listId, std::int32_t index, char* text,
                           std::size_t size) override {
        LoadedPlugin* plugin = Plugin(ref);
        if (plugin == nullptr) return kStaleHandleErr;
        if (text == nullptr || size == 0) return kBadParameterErr;
        const std::vector<std::string>* list = plugin->resources.Strings(listId);
        // Indexes count from 1: in a list of three, 1 reads entry 0 and 3 reads entry 2, while 0
        // and 4 are not found. A missing list gets the same answer as an index outside it.
        if (list == nullptr || index < 1 || static_cast<std::size_t>(index) > list->size()) return host::kNotFoundErr;
        host::CopyUtf8(text, size, (*list)[static_cast<std::size_t>(index) - 1]);
        return kNoErr;
    }

private:
    static constexpr std::int32_t kMaxDecimals = 10;
    static bool KnownAlert(host::AlertKind kind) {
        return kind == host::kErrorAlert || kind == host::kWarningAlert || kind == host::kMessageAlert;
    }
};

// ---------------------------------------------------------------------------------------------

// A plug-in's report is one of the host's warnings: "<plug-in's name>: <text>".
class LogSuiteImpl final : public host::LogSuite, Base {
public:
    using Base::Base;

    ErrCode ReportWarning(host::PluginRef ref, const char* text) override {
        // The report must be one line with something in it. Reading the first character relies on
        // the null test made just before.
        if (!Text(text) || *text == '\0' || std::strpbrk(text, "\r\n") != nullptr) return kBadParameterErr;
        LoadedPlugin* plugin = Plugin(ref);
        if (plugin == nullptr) return kStaleHandleErr;
        host_.Warn(plugin->name + ": " + text);
        return kNoErr;
    }
};

}  // namespace

// Holds the suite objects by value, all on the same Host. A new suite needs a member here, its
// initialiser and an offer in OfferSuites; without the offer it is built but not handed to the
// registry.
struct AppSuites::Impl {
    explicit Impl(Host& host)
        : menu(host),
          tool(host),
          notifier(host),
          annotator(host),
          drawer(host),
          snap(host),
          browser(host),
          icon(host),
          basic(host),
          log(host) {}

    MenuSuiteImpl menu;
    ToolSuiteImpl tool;
    NotifierSuiteImpl notifier;
    AnnotatorSuiteImpl annotator;
    AnnotationDrawerSuiteImpl drawer;
    CursorSnapSuiteImpl snap;
    WebBrowserSuiteImpl browser;
    IconSuiteImpl icon;
    BasicServicesSuiteImpl basic;
    LogSuiteImpl log;
};

AppSuites::AppSuites(Host& host) : impl_(std::make_unique<Impl>(host)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
AppSuites::~AppSuites() = default;

// Hands out addresses of objects inside `impl_`, not copies, so this AppSuites must live as long
// as the offered suites are in use.
void AppSuites::OfferSuites(host::SuiteOffers& offers) {
    offers.Offer<host::MenuSuite>(&impl_->menu);
    offers.Offer<host::ToolSuite>(&impl_->tool);
    offers.Offer<host::NotifierSuite>(&impl_->notifier);
    offers.Offer<host::AnnotatorSuite>(&impl_->annotator);
    offers.Offer<host::AnnotationDrawerSuite>(&impl_->drawer);
    offers.Offer<host::CursorSnapSuite>(&impl_->snap);
    offers.Offer<host::WebBrowserSuite>(&impl_->browser);
    offers.Offer<host::IconSuite>(&impl_->icon);
    offers.Offer<host::BasicServicesSuite>(&impl_->basic);
    offers.Offer<host::LogSuite>(&impl_->log);
}

}  // namespace emu
