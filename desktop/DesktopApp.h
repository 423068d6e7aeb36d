// One run of the desktop host: the host core with the desktop's front end and modal driver, the
// plug-ins loaded and started as the command line host loads them, and the document window.
// Tests make one over their own preference file and plug-ins folder.
#pragma once

#include <QString>
#include <filesystem>
#include <memory>
#include <optional>

#include "DesktopFrontEnd.h"
#include "DialogWindows.h"
#include "MainWindow.h"
#include "core/Host.h"

namespace desk {

struct DesktopOptions {
    std::filesystem::path pluginsDir;       // the folder of plug-in modules (PluginsFolder.h)
    std::filesystem::path preferencesFile;  // the preference file; empty: the user's own
    std::filesystem::path fontNamesFile;    // the record of font names; empty: none
    QString file;                           // the drawing opened at the start; empty: a new A4 RGB one
};

class DesktopApp {
public:
    // Makes the host and its window and launches the plug-ins (their startup messages); the
    // window is not shown yet. A file that cannot be opened is said in a message box and a new
    // document is shown instead.
    explicit DesktopApp(const DesktopOptions& options);
    // Quits the host (the shutdown messages, the preferences written) unless Quit did.
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    emu::Host& Core() { return *host_; }
    MainWindow& Window() { return *window_; }
    DesktopModalDriver& Modal() { return modal_; }
    // The shutdown; false when preference changes could not be saved (the host reported it).
    bool Quit();

private:
    DesktopFrontEnd front_;
    std::unique_ptr<emu::Host> host_;
    DesktopModalDriver modal_;
    std::unique_ptr<MainWindow> window_;
    bool quit_ = false;
};

}  // namespace desk
