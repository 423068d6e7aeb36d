#include "io/SvgReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "io/svg/Elements.h"
#include "io/svg/Entities.h"
#include "io/svg/NumberText.h"
#include "io/svg/Reader.h"

namespace emu {
namespace {

constexpr std::size_t kMaxMarkup = 4'000'000;  // tags (and so elements) in a file
constexpr unsigned char kGzipMagic[] = {0x1F, 0x8B};
constexpr std::size_t kReadChunk = 64 << 10;  // bytes read at first when the file's size says nothing
constexpr const char* kNotRegular = "not a regular file";

std::string TooLarge() { return "the file is larger than " + std::to_string(kSvgMaxFileSizeMiB) + " MiB"; }

// The lines (from 1) of offsets into `text`, counted in one pass; 0 for an offset not known.
std::vector<int> LinesOf(std::string_view text, const std::vector<std::ptrdiff_t>& offsets) {
    std::vector<std::size_t> order(offsets.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return offsets[a] < offsets[b]; });
    std::vector<int> lines(offsets.size(), 0);
    std::size_t at = 0;
    int line = 1;
    for (const std::size_t k : order) {
        if (offsets[k] < 0) continue;
        const std::size_t end = std::min(static_cast<std::size_t>(offsets[k]), text.size());
        line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(at),
                                            text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
        at = end;
        lines[k] = line;
    }
    return lines;
}

// The warnings of the expansion and of the reading as lines of the file, in file order: at most
// kSvgMaxWarnings, then one line counting the others.
std::vector<SvgError> Told(std::string_view text, const svg::Expansion& expansion, const svg::Warnings& read) {
    std::vector<svg::Warning> all = expansion.Warned().Kept();
    for (const svg::Warning& warning : read.Kept())
        all.push_back({warning.message, expansion.FileOffset(warning.offset)});
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
    std::size_t more = expansion.Warned().More() + read.More();
    if (all.size() > kSvgMaxWarnings) {
        more += all.size() - kSvgMaxWarnings;
        all.resize(kSvgMaxWarnings);
    }
    std::vector<std::ptrdiff_t> offsets;
    for (const svg::Warning& warning : all) offsets.push_back(warning.offset);
    const std::vector<int> lines = LinesOf(text, offsets);
    std::vector<SvgError> told;
    for (std::size_t i = 0; i < all.size(); ++i) told.push_back({std::move(all[i].message), lines[i]});
    if (more > 0) told.push_back({std::to_string(more) + " more warnings", 0});
    return told;
}

}  // namespace

std::string SvgPlace(std::string_view file, const SvgError& error) {
    return std::string(file) + (error.line > 0 ? ":" + std::to_string(error.line) : "");
}

bool SvgPageSideFits(double points) {
    const float side = static_cast<float>(points);
    return side >= kSvgMinPageSize && side <= kSvgMaxPageSize;
}

std::string SvgPageSizeError(double width, double height) {
    std::ostringstream message;
    message << "page size out of range: " << width << " by " << height << " points (each side from "
            << svg::Shortest(kSvgMinPageSize) << " to " << svg::Shortest(kSvgMaxPageSize) << " points)";
    return message.str();
}

std::unique_ptr<Document> ParseSvg(std::string_view text, const TextLayout& layout, SvgError* error,
                                   std::vector<SvgError>* warnings) {
    if (warnings != nullptr) warnings->clear();
    SvgError failure;
    if (text.size() > kSvgMaxFileSize) {
        failure.message = TooLarge();
    } else if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == kGzipMagic[0] &&
               static_cast<unsigned char>(text[1]) == kGzipMagic[1]) {
        failure.message = "compressed SVG (svgz) is not supported";
    } else if (svg::Trim(text).empty()) {
        failure.message = "the file is empty";
    } else {
        std::ptrdiff_t offset = -1;  // of the failure in the file
        try {
            const svg::Expansion expansion = svg::ExpandEntities(text);
            const std::string_view xml = expansion.Text();
            if (svg::CountOf(xml, '<') > kMaxMarkup) {
                // Refused before parsing: the parsed tree of millions of tiny elements would take
                // far more memory than the file.
                failure.message = "more than " + std::to_string(kMaxMarkup) + " elements";
            } else if (svg::CountOf(xml, '=') > 2 * kMaxMarkup) {
                failure.message = "more than " + std::to_string(2 * kMaxMarkup) + " attributes";
            } else {
                svg::Reader reader(xml, layout);
                try {
                    std::unique_ptr<Document> document = reader.Read();
                    if (warnings != nullptr) *warnings = Told(text, expansion, reader.Warned());
                    return document;
                } catch (const svg::Failure& f) {
                    failure.message = f.message;
                    offset = expansion.FileOffset(f.offset);
                }
            }
        } catch (const svg::Failure& f) {  // of the expansion, at an offset in the file
            failure.message = f.message;
            offset = f.offset;
        } catch (const std::bad_alloc&) {
            failure.message = "out of memory";
        } catch (const std::length_error&) {
            failure.message = "out of memory";
        }
        if (offset >= 0) failure.line = LinesOf(text, {offset}).front();
    }
    if (error != nullptr) *error = std::move(failure);
    return nullptr;
}

std::unique_ptr<Document> OpenSvg(const std::filesystem::path& file, const TextLayout& layout, SvgError* error,
                                  std::vector<SvgError>* warnings) {
    if (warnings != nullptr) warnings->clear();
    const auto fail = [&](std::string message) -> std::unique_ptr<Document> {
        if (error != nullptr) *error = {std::move(message), 0};
        return nullptr;
    };
    const auto cannot = [&](int why) { return fail("cannot read it (" + std::generic_category().message(why) + ")"); };
    // Only a regular file is opened: reading a FIFO or a device could wait for ever. The check is
    // made again on the descriptor, opened without waiting, in case the file was swapped meanwhile.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return cannot(errno);
    if (!S_ISREG(info.st_mode)) return fail(kNotRegular);
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return cannot(errno);
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &info) != 0) return cannot(errno);
    if (!S_ISREG(info.st_mode)) return fail(kNotRegular);
    if (static_cast<std::uintmax_t>(info.st_size) > kSvgMaxFileSize) return fail(TooLarge());
    // Read to the end, which may have moved since fstat (a byte more is room to see it), but never
    // past the limit.
    std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t size = 0;
    for (;;) {
        if (size == text.size()) {
            if (text.size() > kSvgMaxFileSize) return fail(TooLarge());
            text.resize(std::min(std::max(2 * text.size(), kReadChunk), kSvgMaxFileSize + 1));
        }
        const ssize_t got = ::read(fd, text.data() + size, text.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return cannot(errno);
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    text.resize(size);
    return ParseSvg(text, layout, error, warnings);
}

}  // namespace emu
