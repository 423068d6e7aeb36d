/*
 * Gives handlers the session's present host and document, fetched afresh on each call, resolves
 * script file names, and turns host answers into the line's error.
 */
#include "cli/CommandContext.h"

#include "cli/Session.h"

namespace emu::cmd {

Host& Context::Core() const { return session_.Core(); }

Document& Context::CurrentDocument() const { return *session_.Core().CurrentDocument(); }

std::filesystem::path Context::File(const std::string& name) const {
    const std::filesystem::path file(name);
    return file.is_absolute() ? file : place_.folder / file;
}

bool Context::Fail(std::string message) {
    // Unlike Args::Fail, a later message replaces an earlier one.
    error_ = std::move(message);
    return false;
}

bool Context::HostCall(host::ErrCode code, const std::string& what) {
    if (code == host::kNoErr || code == host::kUnhandledMsgErr) return true;
    return Fail(what + " failed (" + QuotedCode(code) + ")");
}

}  // namespace emu::cmd
