/*
 * Builds the host around the front end and modal driver, then launches the plug-ins with the
 * window already made, so that startup messages have somewhere to go; shutdown runs once, from
 * Quit or the destructor.
 */
#include "DesktopApp.h"

#include <QGuiApplication>
#include <QScreen>

namespace desk {
namespace {

emu::HostOptions HostOptionsOf(const DesktopOptions& options, DesktopFrontEnd* front) {
    emu::HostOptions host;
    host.pluginsDir = options.pluginsDir;
    if (!options.preferencesFile.empty()) host.preferencesFile = options.preferencesFile;
    host.fontNamesFile = options.fontNamesFile;
    host.frontEnd = front;
    return host;
}

}  // namespace

DesktopApp::DesktopApp(const DesktopOptions& options)
    : host_(std::make_unique<emu::Host>(HostOptionsOf(options, &front_))), modal_(*host_) {
    front_.RecordInto(host_->Recorded());
    // Until the window shows on a screen of its own, the primary one.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // QRect's bottom() and right() are the last pixels inside, so one is added: a 1920 by 1080
        // screen at the origin gives {0, 0, 1080, 1920}.
        const QRect r = screen->geometry();
        host_->SetScreenRect({r.top(), r.left(), r.bottom() + 1, r.right() + 1});
    }
    host_->Dialogs().SetModalDriver(&modal_);
    window_ = std::make_unique<MainWindow>(*host_, front_, modal_);
    host_->Launch();
    window_->Tools().Rebuild();
    window_->SyncWithHost();
    if (!options.file.isEmpty()) window_->Open(options.file);
}

DesktopApp::~DesktopApp() { Quit(); }

bool DesktopApp::Quit() {
    if (quit_) return true;
    // Set before the work, so the destructor's call after an explicit Quit does nothing.
    quit_ = true;
    window_->hide();
    const bool saved = host_->Quit();
    host_->Dialogs().SetModalDriver(nullptr);
    front_.onCursor = nullptr;
    front_.onRedraw = nullptr;
    front_.onRedrawView = nullptr;
    return saved;
}

}  // namespace desk
