#include "core/FontNamesFile.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "io/AtomicFile.h"
#include "text/FontNamesRecord.h"

namespace emu {

namespace {

namespace fs = std::filesystem;

// A record larger than this is not one of ours.
constexpr std::uintmax_t kMaxRecordBytes = 64u << 20;

}  // namespace

std::optional<std::vector<std::string>> OfferRecordedFontNames(const FontCatalogue& fonts, const fs::path& file) {
    if (file.empty() || fonts.IsListed() || fonts.AnswersFromOfferedNames()) return std::nullopt;
    const auto unserved = [&] {
        fonts.KeepRecord();  // a record to write at quit, made when the fonts are listed
        return std::nullopt;
    };
    std::error_code failed;
    if (!fs::is_regular_file(file, failed) || fs::file_size(file, failed) > kMaxRecordBytes || failed)
        return unserved();
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return unserved();
    std::optional<std::vector<std::string>> names = ValidFontNames(text);
    if (!names) return unserved();
    fonts.OfferNames(*names);
    return names;
}

void RecordFontNames(const FontCatalogue& fonts, const fs::path& file,
                     const std::optional<std::vector<std::string>>& offered) {
    if (file.empty() || !fonts.IsListed()) return;
    std::error_code failed;
    if (offered) {
        // Names listed otherwise than the record said, its sources unchanged: it is let go, so
        // that the next run lists the fonts and records them.
        if (*offered != fonts.Names()) fs::remove(file, failed);
        return;
    }
    const std::string text = fonts.RecordText();
    if (text.empty()) return;
    fs::create_directories(file.parent_path(), failed);
    std::string error;
    ReplaceFile(
        file, [&](int fd, std::string*) { return WriteAll(fd, text.data(), text.size()); }, &error,
        Holding::Never);  // a cache: not one of a run's outputs
}

}  // namespace emu
