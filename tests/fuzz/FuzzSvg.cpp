// Fuzz target of the SVG reader and its round trip: any bytes are read as a document; one that
// opens is written, and that text must open again and write the very same text. A violation
// prints where the two texts part and aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "io/SvgReader.h"
#include "io/SvgWriter.h"
#include "text/FontCatalogue.h"
#include "text/TextLayout.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZIDEDE_FUZZ_LSAN 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define ZIDEDE_FUZZ_LSAN 1
#endif
#ifdef ZIDEDE_FUZZ_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr std::size_t kContextBytes = 200;  // of each text shown around where they part

// The fonts fontconfig's configuration gives (FONTCONFIG_FILE in the tests), once per process.
// What fontconfig keeps of them for the life of the process is not a leak of an input.
const emu::TextLayout& Layout() {
#ifdef ZIDEDE_FUZZ_LSAN
    const __lsan::ScopedDisabler kept;
#endif
    static const emu::FontCatalogue fonts;
    static const emu::TextLayout layout(fonts);
    return layout;
}

[[noreturn]] void Violation(const char* what, std::string_view first, std::string_view second) {
    std::size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
    const std::size_t from = at > kContextBytes ? at - kContextBytes : 0;
    const auto around = [&](std::string_view text) {
        return std::string(text.substr(std::min(from, text.size()), 2 * kContextBytes));
    };
    std::fprintf(stderr, "SVG round trip: %s\n--- first, from byte %zu:\n%s\n--- second:\n%s\n", what, from,
                 around(first).c_str(), around(second).c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const emu::TextLayout& layout = Layout();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::unique_ptr<emu::Document> opened = emu::ParseSvg(input, layout, nullptr);
    if (!opened) return 0;

    // What the save would write; a document it refuses is not written, which is allowed.
    std::string first;
    emu::SvgError error;
    if (!emu::WriteSvg(*opened, &first, &error)) return 0;

    const std::unique_ptr<emu::Document> again = emu::ParseSvg(first, layout, &error);
    if (!again) Violation(("the written text does not open: " + error.message).c_str(), first, {});
    std::string second;
    if (!emu::WriteSvg(*again, &second, &error))
        Violation(("the document read back is refused: " + error.message).c_str(), first, {});
    if (second != first) Violation("the second text differs from the first", first, second);
    return 0;
}
