// Opening an SVG text of many combining marks and measuring it, as a view does when it first
// draws, and typing a long free text into the panel with a label pending, each keystroke laying
// the label's text again: the time must grow with the text's length, not with its square.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "core/Host.h"
#include "io/SvgReader.h"

namespace {

constexpr std::string_view kAcute = "\xCC\x81";  // U+0301, a combining mark
constexpr std::int64_t kFewClusters = 1 << 10, kManyClusters = 1 << 16;
constexpr int kRangeMultiplier = 4;

// A text of `clusters` times "a" with `marks` acute accents.
std::string SvgOfClusters(std::int64_t clusters, std::size_t marks) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><text x="10" y="50">)";
    for (std::int64_t i = 0; i < clusters; ++i) {
        svg += 'a';
        for (std::size_t k = 0; k < marks; ++k) svg += kAcute;
    }
    return svg + "</text></svg>";
}

struct Fonts {
    emu::FontCatalogue fonts;
    emu::TextLayout layout{fonts};
};

Fonts& SharedFonts() {
    static Fonts fonts;
    return fonts;
}

// Opens the file and measures its text once: the argument is the number of clusters, each of
// `marks` marks on an "a".
void BM_OpenMarks(benchmark::State& state, std::size_t marks) {
    const std::string svg = SvgOfClusters(state.range(0), marks);
    Fonts& fonts = SharedFonts();
    for (auto _ : state) {
        emu::SvgError error;
        const std::unique_ptr<emu::Document> document = emu::ParseSvg(svg, fonts.layout, &error);
        if (document == nullptr) {
            state.SkipWithError(error.message.c_str());
            break;
        }
        // A fresh layout each time, so that nothing is measured from its cache.
        emu::TextLayout layout(fonts.fonts);
        float width = 0;
        for (const auto& layer : document->Layers())
            for (const emu::Art* art = layer->group->top; art != nullptr; art = art->below)
                if (art->text) width += layout.Measure(emu::SpansOf(*art->text).spans).width;
        benchmark::DoNotOptimize(width);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(svg.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(BM_OpenMarks, one_mark, 1)
    ->RangeMultiplier(kRangeMultiplier)
    ->Range(kFewClusters, kManyClusters)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_CAPTURE(BM_OpenMarks, marks_at_limit, emu::kMaxCombiningMarks)
    ->RangeMultiplier(kRangeMultiplier)
    ->Range(kFewClusters, kManyClusters / kRangeMultiplier)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The panel's free text field and the labels tool.
constexpr std::int32_t kFreeTextItem = 48;
constexpr const char* kLabelsTool = "Zidede Tool";
constexpr const char* kPanel = "Rededozuru";
constexpr std::int64_t kShortText = 10'000, kLongText = 100'000;

// Types the argument's number of characters into the panel's free text, keystroke by keystroke, a
// label pending, in a host of its own with a first-launch preference file.
void BM_TypeFreeText(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zidede-bench-free-text-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(folder / "preferences.json");
        std::ostringstream errors;
        emu::HostOptions options;
        options.pluginsDir = ZIDEDE_PLUGINS_DIR;
        options.preferencesFile = folder / "preferences.json";
        options.errors = &errors;
        auto host = std::make_unique<emu::Host>(options);
        host->Launch();
        if (host->SelectTool(kLabelsTool) != host::kNoErr) {
            state.SkipWithError("no labels tool");
            break;
        }
        host->MouseDown({100, 100}, 0);
        host->MouseDrag({200, 150}, 0);
        host->MouseUp({200, 150}, 0);
        state.ResumeTiming();
        const host::ErrCode typed =
            host->Dialogs().Perform(emu::DialogAction::TypeText(kFreeTextItem, text).In(kPanel));
        state.PauseTiming();
        if (typed != host::kNoErr) state.SkipWithError("the panel refused the text");
        host.reset();
        state.ResumeTiming();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TypeFreeText)->Arg(kShortText)->Arg(kLongText)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
