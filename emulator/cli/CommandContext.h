// What a script command's handler runs on: the session, the script's name and folder and the
// line, and the one way a handler reports its failure.
#pragma once

#include <filesystem>
#include <string>

#include "core/Host.h"

namespace emu {
class Session;
}

namespace emu::cmd {

// Where a script runs: its name in messages and the folder its relative file names are taken from.
struct ScriptPlace {
    std::string name;
    std::filesystem::path folder;
};

// Made for one line's run; the session and the place must outlive it. A handler that fails
// calls Fail (or HostCall) and answers false.
class Context {
public:
    Context(Session& session, const ScriptPlace& place, int line) : session_(session), place_(place), line_(line) {}

    Session& Owner() const { return session_; }
    // The session's host of the moment: a restart replaces it.
    Host& Core() const;
    // The host's current document; a launched host always has one.
    Document& CurrentDocument() const;
    // `name` as a script gives it: a relative name is taken from the script's folder.
    std::filesystem::path File(const std::string& name) const;
    // The script line run, from 1.
    int Line() const { return line_; }
    // "SCRIPT:LINE", how a warning names the line.
    std::string Where() const { return place_.name + ":" + std::to_string(line_); }

    // Keeps `message` as the line's error; always false.
    bool Fail(std::string message);
    // True when the host answered kNoErr or kUnhandledMsgErr; otherwise fails with
    // "WHAT failed (CODE)".
    bool HostCall(host::ErrCode code, const std::string& what);
    // The failure's message; empty while none.
    const std::string& Error() const { return error_; }

private:
    Session& session_;
    const ScriptPlace& place_;
    int line_;
    std::string error_;
};

}  // namespace emu::cmd
