#include "cli/Demo.h"

#include "cli/Outputs.h"

namespace emu {

namespace {

// A page of artwork to put labels on: straight segments, curves, closed shapes and a text.
constexpr const char* kDemoScript = R"(# The demo's sample drawing.
layer current "Layer 1"
draw text 60 780 "Zidede: labels for artwork"
draw rect 60 560 200 140
draw ellipse 430 630 100 70
draw curve 60 380 160 520 300 240 420 380
draw polyline 80 160 200 300 320 150 440 260 520 180 closed
draw line 60 100 535 100
)";

}  // namespace

bool RunDemo(const std::filesystem::path& out, const std::filesystem::path* preferences,
             const std::filesystem::path& plugins, std::ostream& report, std::string* error) {
    std::error_code failed;
    std::filesystem::create_directories(out, failed);
    if (failed) {
        *error = "zidede-host: " + out.string() + ": " + failed.message();
        return false;
    }
    HostOptions options;
    options.pluginsDir = plugins;
    options.preferencesFile = preferences ? *preferences : out / "demo-preferences.json";
    if (!preferences) std::filesystem::remove(options.preferencesFile, failed);
    Outputs outputs;
    outputs.svg = out / "demo.svg";
    outputs.png = out / "demo.png";
    outputs.dump = out / "demo.json";
    if (!RunScript(kDemoScript, "demo", {}, options, outputs, error)) return false;
    for (const auto& file : {outputs.svg, outputs.png, outputs.dump}) report << "wrote " << file.string() << '\n';
    return true;
}

}  // namespace emu
