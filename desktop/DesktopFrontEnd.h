// The core's front end in windows: alerts and the About box as message boxes, the beep, sounds,
// pages in the user's browser; the cursor and redraws handed to whoever shows them. Everything is
// also recorded in the host's journal, as the command line records it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/Journal.h"

namespace desk {

class DesktopFrontEnd final : public emu::FrontEnd {
public:
    // What the window does with the cursor and the redraws; unset ones are ignored.
    std::function<void(const emu::LoadedPlugin&, std::int32_t)> onCursor;
    std::function<void()> onRedrawView;
    std::function<void(emu::Surface)> onRedraw;

    // Records what is shown in `journal` too (the host's, made after this front end); it must
    // outlive this front end's use.
    void RecordInto(emu::Journal& journal) { record_.emplace(journal); }
    // The window message boxes belong to; null: none (they are centred on the screen).
    void SetWindow(QWidget* window) { window_ = window; }

    void Alert(host::AlertKind kind, std::string_view text) override;
    void AboutBox(const emu::LoadedPlugin& plugin, std::string_view text1, std::string_view text2) override;
    void Beep() override;
    // The sound file is handed to the system's player (paplay, else aplay) without waiting; the
    // beep when none can play it.
    void PlaySound(const emu::LoadedPlugin& plugin, std::int32_t id) override;
    void OpenUrl(std::string_view url) override;
    void SetCursor(const emu::LoadedPlugin& plugin, std::int32_t id) override;
    void RedrawView(host::ViewHandle view) override;
    void Redraw(emu::Surface surface) override;

private:
    QPointer<QWidget> window_;
    std::optional<emu::JournalFrontEnd> record_;
};

}  // namespace desk
