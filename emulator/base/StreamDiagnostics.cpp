/*
 * Writes each line to the stream escaped and cut by TerminalSafe, while the kept list receives the
 * line as it was reported.
 */
#include "base/StreamDiagnostics.h"

#include <iostream>

#include "base/SafeText.h"

namespace emu {

StreamDiagnostics::StreamDiagnostics(std::ostream& out, std::vector<std::string>* kept) : out_(out), kept_(kept) {}

void StreamDiagnostics::Report(DiagnosticLevel level, std::string_view line) {
    out_ << kProgramPrefix << TerminalSafe(line) << '\n';
    out_.flush();
    if (kept_ != nullptr && level != DiagnosticLevel::Note) kept_->emplace_back(line);
}

Diagnostics& StandardErrorDiagnostics() {
    // Built on the first call and shared by later ones.
    static StreamDiagnostics standardError(std::cerr);
    return standardError;
}

}  // namespace emu
