#include "cli/Outputs.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <pugixml.hpp>
#include <vector>

#include "cli/Dump.h"
#include "cli/PngSize.h"
#include "cli/PrivateFolder.h"
#include "cli/Session.h"
#include "io/Render.h"
#include "io/StagedWrites.h"
#include "io/SvgReader.h"
#include "io/SvgWriter.h"

namespace emu {

namespace {

// The variable that fixes the time a reproducible build says it was made at, in seconds.
constexpr const char* kSourceDateEpoch = "SOURCE_DATE_EPOCH";
// What the PDF names as its maker.
constexpr const char* kCreator = "zidede-host " ZIDEDE_VERSION;
constexpr const char* kTitleElement = "title";
// What is copied to standard output at a time.
constexpr std::size_t kCopyBytes = std::size_t{1} << 16;

// The text of the drawing's own <title> (one at the root of its file); empty when it has none.
std::string DrawingTitle(const Document& document) {
    for (const auto& layer : document.Layers()) {
        for (const Art* art = layer->group ? layer->group->top : nullptr; art != nullptr; art = art->below) {
            if (art->kind != host::ArtKind::Unknown || !art->kept || !art->kept->atRoot) continue;
            pugi::xml_document element;
            if (!element.load_buffer(art->kept->xml.data(), art->kept->xml.size())) continue;
            const pugi::xml_node root = element.document_element();
            const std::string_view name = root.name();
            if (name == kTitleElement || name.ends_with(std::string(":") + kTitleElement)) return root.text().get();
        }
    }
    return {};
}

// When the outputs say they were made: SOURCE_DATE_EPOCH when it is a whole number of seconds,
// else now (none).
std::optional<std::int64_t> SourceDate() {
    const char* text = std::getenv(kSourceDateEpoch);
    if (text == nullptr || *text == '\0') return std::nullopt;
    char* end = nullptr;
    const long long seconds = std::strtoll(text, &end, 10);
    if (*end != '\0') return std::nullopt;
    return seconds;
}

bool AnyToStandardOutput(const Outputs& outputs) {
    for (const std::filesystem::path* output : {&outputs.svg, &outputs.png, &outputs.pdf, &outputs.dump})
        if (*output == kStandardOutput) return true;
    return false;
}

// Copies the whole of `in` to standard output; false with *error when it cannot.
bool CopyToStandardOutput(std::istream& in, std::string* error) {
    std::vector<char> buffer(kCopyBytes);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
        std::cout.write(buffer.data(), in.gcount());
    if (in.eof() && std::cout.flush()) return true;
    *error = std::string(kStandardOutputName) + ": cannot write";
    return false;
}

}  // namespace

bool WriteOutputs(Host& host, const Outputs& outputs, const std::filesystem::path& standardOutput, std::string* error) {
    const Document* document = host.CurrentDocument();
    std::string why;
    auto failed = [&](const std::filesystem::path& file) {
        *error = (file == kStandardOutput ? std::string(kStandardOutputName) : file.string()) + ": " + why;
        return false;
    };
    const auto target = [&](const std::filesystem::path& file) {
        return file == kStandardOutput ? standardOutput : file;
    };
    if ((!outputs.svg.empty() || !outputs.png.empty() || !outputs.pdf.empty()) && document == nullptr) {
        *error = "no document is open";
        return false;
    }
    if (!outputs.dump.empty() && !WriteDump(host, target(outputs.dump), &why)) return failed(outputs.dump);
    if (!outputs.svg.empty()) {
        SvgError svgError;
        if (!SaveSvg(*document, target(outputs.svg), &svgError)) {
            why = svgError.message;
            return failed(outputs.svg);
        }
    }
    if (!outputs.png.empty()) {
        const std::optional<double> scale = PngScale(outputs, document->width, document->height, &why);
        if (!scale) return failed(outputs.png);
        RenderOptions render;
        render.scale = *scale;
        render.background = outputs.pngBackground;
        if (!ExportPng(*document, target(outputs.png), render, &why)) return failed(outputs.png);
    }
    if (!outputs.pdf.empty()) {
        PdfInfo info;
        info.title = DrawingTitle(*document);
        if (info.title.empty() && outputs.pdf != kStandardOutput) info.title = outputs.pdf.filename().string();
        info.creator = kCreator;
        info.created = SourceDate();
        if (!ExportPdf(*document, target(outputs.pdf), info, &why)) return failed(outputs.pdf);
    }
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
    // What goes to standard output waits in a file of its own until the run has succeeded.
    std::optional<PrivateFolder> standardOutput;
    if (AnyToStandardOutput(outputs)) standardOutput.emplace("output");
    const std::filesystem::path standardOutputFile =
        standardOutput ? standardOutput->Path() / "standard-output" : std::filesystem::path();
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
    if (!WriteOutputs(session.Core(), outputs, standardOutputFile, error) || !staged.Commit(error)) return false;
    if (standardOutput) {
        // Read from a file already removed: a copy cut short (a closed pipe) leaves nothing behind.
        std::ifstream in(standardOutputFile, std::ios::binary);
        standardOutput.reset();
        if (!CopyToStandardOutput(in, error)) return false;
    }
    // What the run made is written; preferences that could not be saved still fail it.
    if (session.Quit()) return true;
    error->clear();
    return false;
}

}  // namespace emu
