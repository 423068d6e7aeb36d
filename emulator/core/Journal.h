// The journal of a session: what the user was shown (alerts, About boxes, beeps, sounds, pages,
// the cursor), the host's warnings and the messages sent; and the command line host's front
// end, which shows nothing and records all it is given here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/FrontEnd.h"
#include "host/HostTypes.h"

namespace emu {

struct Journal {
    struct Alert {
        std::int32_t kind;
        std::string text;
    };
    struct About {
        std::string plugin, text1, text2;
    };
    struct Message {
        std::string plugin, caller, selector, detail;
        host::ErrCode result = 0;
    };
    struct Cursor {
        std::string plugin;  // empty while no plug-in has set one
        std::int32_t id = 0;
    };
    std::vector<Alert> alerts;
    std::int32_t beeps = 0;
    std::vector<std::int32_t> sounds;
    std::vector<About> aboutBoxes;
    std::vector<std::string> urls;
    Cursor cursor;                      // the cursor set last
    std::vector<std::string> warnings;  // the warnings and errors the host reported, without its name
    std::vector<Message> messages;      // the messages sent, in order: the last kMaxMessages at most
    static constexpr std::size_t kMaxMessages = 100000;
};

// Records what it is given in `journal`, which must outlive it. Alerts and About boxes are
// answered at once; pages are never opened; redraws draw nothing, as nothing is on screen (the
// annotations are drawn at each mouse move all the same).
class JournalFrontEnd final : public FrontEnd {
public:
    explicit JournalFrontEnd(Journal& journal) : journal_(journal) {}

    void Alert(host::AlertKind kind, std::string_view text) override;
    void AboutBox(const LoadedPlugin& plugin, std::string_view text1, std::string_view text2) override;
    void Beep() override;
    void PlaySound(const LoadedPlugin& plugin, std::int32_t id) override;
    void OpenUrl(std::string_view url) override;
    void SetCursor(const LoadedPlugin& plugin, std::int32_t id) override;
    void RedrawView(host::ViewHandle) override {}
    void Redraw(Surface) override {}

private:
    Journal& journal_;
};

}  // namespace emu
