// What a script command's handler runs on: the session, the script's folder and the line, and
// the one way a handler reports its failure.
#pragma once

#include <filesystem>
#include <string>

#include "core/Host.h"

namespace emu {
class Session;
}

namespace emu::cmd {

// Made for one line's run; the session and the folder must outlive it. A handler that fails
// calls Fail (or HostCall) and answers false.
class Context {
public:
    Context(Session& session, const std::filesystem::path& folder, int line)
        : session_(session), folder_(folder), line_(line) {}

    Session& Owner() const { return session_; }
    // The session's host of the moment: a restart replaces it.
    Host& Core() const;
    // The host's current document; a launched host always has one.
    Document& CurrentDocument() const;
    // `name` as a script gives it: a relative name is taken from the script's folder.
    std::filesystem::path File(const std::string& name) const;
    // The script line run, from 1.
    int Line() const { return line_; }

    // Keeps `message` as the line's error; always false.
    bool Fail(std::string message);
    // True when the host answered kNoErr or kUnhandledMsgErr; otherwise fails with
    // "WHAT failed (CODE)".
    bool HostCall(host::ErrCode code, const std::string& what);
    // The failure's message; empty while none.
    const std::string& Error() const { return error_; }

private:
    Session& session_;
    const std::filesystem::path& folder_;
    int line_;
    std::string error_;
};

}  // namespace emu::cmd
