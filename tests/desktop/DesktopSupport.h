// What the desktop's tests share: a desktop host shown on a fresh preference file, and the dump a
// script leaves when it runs headless on the same plug-ins.
#pragma once

#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "DesktopApp.h"

namespace zidede::testing {

// The whole dump after `script` ran in a headless session of the same plug-ins on a fresh
// preference file in `folder`; null when a line failed (said as a warning).
nlohmann::json ScriptedDump(const std::string& script, const QString& folder);

// A desktop host of the test plug-ins, its window shown, on the preference file `preferences`.
std::unique_ptr<desk::DesktopApp> StartDesktop(const QString& preferences);

// Selects the tool titled `title` by a click on its toolbox button; false when it has none.
bool ClickTool(desk::DesktopApp& app, const char* title);

}  // namespace zidede::testing
