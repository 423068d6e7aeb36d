// A fake environment and a fixture with a floating dialog whose items log their notifications.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "dialogs/DialogManager.h"

namespace emu::testing {

// Answers the manager's questions about resources, text and screen from tables in memory. The
// tables are public so that a test can change them. An unknown id returns false and leaves the
// outputs untouched.
class FakeEnvironment : public DialogEnvironment {
public:
    // Resource id to width and height, the reverse of a rectangle's order: window 100 is 300 wide
    // and 200 high, so its dialog covers {0, 0, 200, 300}.
    std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> windows{{100, {300, 200}}, {200, {160, 120}}};
    std::map<std::int32_t, std::vector<std::string>> menus{{128, {"Show options", "-", "Normal poles"}}};

    bool DialogWindowSize(host::PluginRef, std::int32_t resourceId, std::int32_t* width,
                          std::int32_t* height) override {
        auto found = windows.find(resourceId);
        if (found == windows.end()) return false;
        *width = found->second.first;
        *height = found->second.second;
        return true;
    }
    bool MenuResource(host::PluginRef, std::int32_t menuId, std::vector<std::string>* entries) override {
        auto found = menus.find(menuId);
        if (found == menus.end()) return false;
        *entries = found->second;
        return true;
    }
    // 6 pixels a byte, 7 in the bold dialog font.
    std::int32_t TextWidth(std::int32_t font, std::string_view text) override {
        // "abc" measures 21 in the bold font and 18 in another. A character of several bytes
        // counts once for each byte.
        return static_cast<std::int32_t>(text.size()) * (font == host::kBoldDialogFont ? 7 : 6);
    }
    host::PixelRect ScreenRect() override { return {0, 0, 900, 1440}; }
};

// What the item procedures saw, process-wide because procedures are plain functions.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Gives the log a short, stable word for a notifier. Kinds not asked for here come out as "?".
inline const char* ShortKind(host::DialogNotifierSuite& notifiers, host::DialogNotifier notifier) {
    if (notifiers.IsNotifierType(notifier, host::kUserChangedNotifier)) return "user";
    if (notifiers.IsNotifierType(notifier, host::kIntermediateChangedNotifier)) return "intermediate";
    if (notifiers.IsNotifierType(notifier, host::kTextSelectionChangeNotifier)) return "selection";
    if (notifiers.IsNotifierType(notifier, host::kCloseHitNotifier)) return "close";
    return "?";
}

// Owns the manager under test and registers itself in current(), because item and dialog
// procedures are plain functions and have no other way to the fixture.
class DialogTest : public ::testing::Test {
public:
    DialogTest() : manager(env) {
        // The log is shared by the whole process, so each test starts by emptying it.
        Log().clear();
        current() = this;
    }
    ~DialogTest() override { current() = nullptr; }

    // Returns a reference to the pointer, so that the constructor and destructor can set it
    // through the same function.
    static DialogTest*& current() {
        static DialogTest* test = nullptr;
        return test;
    }

    host::DialogHandle Floating(const char* name = "panel", host::DialogStyle style = host::kTabbedFloatingDialogStyle) {
        host::DialogHandle dialog = nullptr;
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a
        // failure the test goes on with whatever handle it got.
        EXPECT_EQ(manager.Dialogs().Create(plugin, name, 100, style, nullptr, nullptr, 0, &dialog), host::kNoErr);
        return dialog;
    }

    host::ItemHandle Add(host::DialogHandle dialog, std::int32_t number, const char* type,
                         host::PixelRect rect = {10, 10, 30, 110}, bool logging = true) {
        host::ItemHandle item = nullptr;
        EXPECT_EQ(manager.Items().Create(dialog, number, type, rect, &item), host::kNoErr);
        if (logging) manager.Items().SetNotifyProc(item, LoggingNotify);
        return item;
    }

    // Logs "number kind" and the item's value as the procedure sees it, then the default.
    static void LoggingNotify(host::ItemHandle item, host::DialogNotifier notifier) {
        DialogManager& m = current()->manager;
        std::int32_t number = 0;
        float value = 0;
        m.Items().GetID(item, &number);
        m.Items().GetFloatValue(item, &value);
        char text[64];
        // The value is printed in its shortest form, so a spin edit set to 4 logs "6 user 4".
        std::snprintf(text, sizeof text, "%d %s %g", number, ShortKind(m.Notifiers(), notifier), double(value));
        Log().push_back(text);
        // Runs after the logging, so anything the default handling sets off is logged later than
        // its cause.
        m.Items().DefaultNotify(item, notifier);
    }

    std::string Text(host::ItemHandle item) {
        char text[256] = "";
        EXPECT_EQ(manager.Items().GetText(item, text, sizeof text), host::kNoErr);
        return text;
    }
    float Value(host::ItemHandle item) {
        float value = 0;
        EXPECT_EQ(manager.Items().GetFloatValue(item, &value), host::kNoErr);
        return value;
    }

    // Must stay declared before manager: members are built in this order, and the manager's
    // constructor takes the environment.
    FakeEnvironment env;
    DialogManager manager;
    // A made-up non-null reference. FakeEnvironment ignores it in its lookups.
    host::PluginRef plugin = reinterpret_cast<host::PluginRef>(std::uintptr_t{0x5000});
};

}  // namespace emu::testing
