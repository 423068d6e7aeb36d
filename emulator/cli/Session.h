// A scripted session: the host, its document and the commands of a script run on them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/Script.h"
#include "core/Host.h"

namespace emu {

class Session {
public:
    explicit Session(HostOptions options);
    ~Session();  // quits the host
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Makes the host and launches it; the session runs nothing before.
    void Launch();
    Host& host() { return *host_; }

    // Checks every line's words without running any.
    bool Check(const std::vector<ScriptLine>& lines, ScriptError* error);
    // Checks every line, then runs them in order; stops at the first error. Relative file names
    // in the script are taken from `folder`.
    bool Run(const std::vector<ScriptLine>& lines, const std::filesystem::path& folder, ScriptError* error);

    // Quits with the whole shutdown sequence and launches again on the same preference store
    // and document.
    void Restart();

private:
    bool Execute(const ScriptLine& line, bool run, std::string* error);

    HostOptions options_;
    std::unique_ptr<Host> host_;
    std::filesystem::path folder_;
    int launches_ = 0;
};

}  // namespace emu
