// A scripted session: the host, its document and the commands of a script run on them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/CommandContext.h"
#include "cli/Script.h"
#include "core/Host.h"

namespace emu {

class Session {
public:
    explicit Session(HostOptions options);
    ~Session();  // quits the host, unless Quit did
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Makes the host and launches it; the session runs nothing before.
    void Launch();
    // The host core under the session; valid after Launch.
    Host& Core() { return *host_; }

    // Parses every line as a command (CommandTable.h) without running any; false with the first
    // line that fails.
    bool Check(const std::vector<ScriptLine>& lines, ScriptError* error);
    // Checks every line, then runs them in order, each parsed again as it comes (what is kept of a
    // script is its lines, not their commands); stops at the first error. The `dialog` lines
    // after a command drive the modal dialog it opens. What a command changes in the document is
    // one step of its undo history (Host::CommitStep; a gesture's lines together are one).
    // Relative file names in the script are taken from the place's folder; warnings name its
    // lines "NAME:LINE".
    bool Run(const std::vector<ScriptLine>& lines, const cmd::ScriptPlace& place, ScriptError* error);

    // Quits with the whole shutdown sequence and launches again on the same preference store
    // and document.
    void Restart();
    // Quits the host with the whole shutdown sequence; false when preference changes could not be
    // saved (the host has reported it). Nothing runs after it.
    bool Quit();

private:
    HostOptions options_;
    std::unique_ptr<Host> host_;
    int launches_ = 0;
};

}  // namespace emu
