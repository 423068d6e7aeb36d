// The standard diagnostics sink: every line goes to a stream as "zidede-host: <line>", and the
// warnings and errors can also be kept in a list (the host's journal keeps them).
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/Diagnostics.h"

namespace emu {

// What starts every line the host writes on standard error: its diagnostics and its errors.
inline constexpr std::string_view kProgramPrefix = "zidede-host: ";

class StreamDiagnostics final : public Diagnostics {
public:
    // Writes to `out`, which must outlive the sink. When `kept` is not null, the lines of level
    // Warning and Error are also appended to it, without the program's name.
    explicit StreamDiagnostics(std::ostream& out, std::vector<std::string>* kept = nullptr);

    // Writes the line whole, ends it and flushes the stream, whatever the level.
    void Report(DiagnosticLevel level, std::string_view line) override;

private:
    std::ostream& out_;
    std::vector<std::string>* kept_;
};

// A process-wide sink writing to standard error, keeping nothing: for a part used on its own,
// outside a host.
Diagnostics& StandardErrorDiagnostics();

}  // namespace emu
