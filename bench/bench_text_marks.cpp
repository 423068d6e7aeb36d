// Opening an SVG text of many combining marks and measuring it, as a view does when it first
// draws: the time must grow with the text's length, not with its square.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

}  // namespace

BENCHMARK_MAIN();
