// The host's one channel for what it has to tell about itself: every area reports a line with
// its level here, and the front end decides where lines go (standard error, a window, a log).
#pragma once

#include <string_view>

namespace emu {

enum class DiagnosticLevel {
    Note,     // worth knowing; nothing went wrong
    Warning,  // something was skipped, mended or set aside; the work goes on
    Error,    // an operation failed; what it should have done is not done
};

// Where diagnostics go. A line is one sentence without the program's name or a newline; it
// names the file or the thing concerned.
class Diagnostics {
public:
    virtual ~Diagnostics() = default;
    virtual void Report(DiagnosticLevel level, std::string_view line) = 0;
};

}  // namespace emu
