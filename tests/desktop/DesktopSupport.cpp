/*
 * Runs the host headless from a script or as a shown window, both on the plug-ins in
 * ZIDEDE_PLUGINS_DIR, so a test can compare the results. A module serves one host at a time, so
 * the desktop must quit before a scripted run.
 */
#include "DesktopSupport.h"

#include <QToolButton>
#include <QtTest/QtTest>
#include <sstream>

#include "cli/Dump.h"
#include "cli/Session.h"
#include "support/SessionScript.h"

namespace zidede::testing {

namespace {
// The window's size in the tests, in view pixels.
constexpr int kWindowWidth = 1000, kWindowHeight = 760;
}  // namespace

nlohmann::json ScriptedDump(const std::string& script, const QString& folder) {
    emu::HostOptions options;
    options.pluginsDir = ZIDEDE_PLUGINS_DIR;
    // Named apart from the desktop's preferences.json in the same folder, so settings the desktop
    // saved there don't reach the script.
    options.preferencesFile = (folder + "/script-preferences.json").toStdString();
    std::ostringstream errors;
    // The stream is declared before the session and so outlives it, which keeps this pointer
    // valid.
    options.errors = &errors;
    emu::Session session(options);
    session.Launch();
    const std::string error = RunScript(session, script, folder.toStdString());
    if (!error.empty()) qWarning("script line %s", error.c_str());
    return error.empty() ? nlohmann::json::parse(emu::DumpSession(session.Core())) : nlohmann::json();
}

std::unique_ptr<desk::DesktopApp> StartDesktop(const QString& preferences) {
    desk::DesktopOptions options;
    options.pluginsDir = ZIDEDE_PLUGINS_DIR;
    options.preferencesFile = preferences.toStdString();
    auto app = std::make_unique<desk::DesktopApp>(options);
    app->Window().resize(kWindowWidth, kWindowHeight);
    app->Window().show();
    if (!QTest::qWaitForWindowExposed(&app->Window())) qWarning("the window is not shown");
    return app;
}

bool ClickTool(desk::DesktopApp& app, const char* title) {
    for (const emu::Tool& tool : app.Core().Tools()) {
        if (tool.title != title) continue;
        QToolButton* button = app.Window().Tools().ButtonOf(tool.number);
        if (button == nullptr) return false;
        QTest::mouseClick(button, Qt::LeftButton);
        // Read back from the core, so a click that selects nothing also gives false.
        return app.Core().SelectedTool() == tool.number;
    }
    return false;
}

}  // namespace zidede::testing
