// The host's last line when it dies of a signal inside a plug-in's code: which plug-in, in which
// message. The call in progress is kept where a signal handler may read it (fixed buffers behind
// one lock-free pointer); the handler writes with write(2) only.
#pragma once

#include <cstddef>
#include <string_view>

namespace emu {

// A call into a plug-in's code, from construction to destruction: a message ("<caller>/<selector>")
// or the loader running the module's constructors (caller "dlopen", no selector) or destructors
// ("dlclose"). Calls nest (a plug-in's call into the host may make it send another message); the
// innermost is the one named. Make and destroy them on one thread, in stack order. Null texts are
// empty; texts longer than the buffers are cut.
class PluginCallInProgress {
public:
    static constexpr std::size_t kTextBytes = 128;  // per text, with its terminating zero

    PluginCallInProgress(std::string_view plugin, const char* caller, const char* selector = nullptr) noexcept;
    ~PluginCallInProgress();
    PluginCallInProgress(const PluginCallInProgress&) = delete;
    PluginCallInProgress& operator=(const PluginCallInProgress&) = delete;

    // The innermost call in progress; null when the host is not inside a plug-in's code.
    static const PluginCallInProgress* Current() noexcept;
    const char* Plugin() const noexcept { return plugin_; }
    const char* Message() const noexcept { return message_; }

private:
    char plugin_[kTextBytes] = {};
    char message_[2 * kTextBytes] = {};  // caller, '/', selector
    const PluginCallInProgress* outer_ = nullptr;
};

// Puts the report's handler in front of the actions found for SIGSEGV, SIGBUS, SIGILL, SIGFPE and
// SIGABRT, where it is not there already; false when the system refused one of them. The handler
// writes "zidede-host: the plug-in <name> died in <message> (signal N)" on standard error while a
// call is in progress, nothing otherwise, then hands the signal to the action it found: the
// default (the process dies of the signal, its exit status says so) or a handler installed before,
// such as a sanitizer's, which then reports as it would have. A fault is executed again, so that
// action sees its own siginfo; a signal sent (kill, raise, abort) is sent again. A thread without
// an alternate signal stack is given one, once per process, so that a stack overflow is reported.
bool InstallCrashReport();

}  // namespace emu
