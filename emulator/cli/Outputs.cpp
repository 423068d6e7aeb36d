#include "cli/Outputs.h"

#include "cli/Dump.h"
#include "cli/Session.h"
#include "io/Render.h"
#include "io/StagedWrites.h"
#include "io/SvgReader.h"
#include "io/SvgWriter.h"

namespace emu {

bool WriteOutputs(Host& host, const Outputs& outputs, std::string* error) {
    const Document* document = host.CurrentDocument();
    std::string why;
    auto failed = [&](const std::filesystem::path& file) {
        *error = file.string() + ": " + why;
        return false;
    };
    if ((!outputs.svg.empty() || !outputs.png.empty() || !outputs.pdf.empty()) && document == nullptr) {
        *error = "no document is open";
        return false;
    }
    if (!outputs.dump.empty() && !WriteDump(host, outputs.dump, &why)) return failed(outputs.dump);
    if (!outputs.svg.empty()) {
        SvgError svgError;
        if (!SaveSvg(*document, outputs.svg, &svgError)) {
            why = svgError.message;
            return failed(outputs.svg);
        }
    }
    RenderOptions render;
    render.scale = outputs.pngScale;
    if (!outputs.png.empty() && !ExportPng(*document, outputs.png, render, &why)) return failed(outputs.png);
    if (!outputs.pdf.empty() && !ExportPdf(*document, outputs.pdf, &why)) return failed(outputs.pdf);
    return true;
}

bool RunScript(std::string_view script, const std::string& name, const std::filesystem::path& open,
               const HostOptions& options, const Outputs& outputs, std::string* error) {
    std::vector<ScriptLine> lines;
    ScriptError scriptError;
    if (!SplitScript(script, &lines, &scriptError)) {
        *error = name + ":" + std::to_string(scriptError.line) + ": " + scriptError.message;
        return false;
    }
    // Nothing the run writes replaces a file before the whole run has succeeded.
    StagedWrites staged;
    Session session(options);
    if (!session.Check(lines, &scriptError)) {
        *error = name + ":" + std::to_string(scriptError.line) + ": " + scriptError.message;
        return false;
    }
    session.Launch();
    if (!open.empty()) {
        SvgError svgError;
        std::vector<SvgError> warnings;
        std::unique_ptr<Document> document = OpenSvg(open, session.Core().Layout(), &svgError, &warnings);
        if (!document) {
            *error = SvgPlace(open.string(), svgError) + ": " + svgError.message;
            return false;
        }
        for (const SvgError& warning : warnings)
            session.Core().Warn(SvgPlace(open.string(), warning) + ": warning: " + warning.message);
        session.Core().SetDocument(std::move(document));
    }
    if (!session.Run(lines, {name, std::filesystem::path(name).parent_path()}, &scriptError)) {
        *error = name + ":" + std::to_string(scriptError.line) + ": " + scriptError.message;
        return false;
    }
    if (!WriteOutputs(session.Core(), outputs, error) || !staged.Commit(error)) return false;
    // What the run made is written; preferences that could not be saved still fail it.
    if (session.Quit()) return true;
    error->clear();
    return false;
}

}  // namespace emu
