#include "io/SvgReader.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <new>
#include <stdexcept>
#include <system_error>

#include "io/svg/Elements.h"
#include "io/svg/Reader.h"

namespace emu {
namespace {

constexpr std::size_t kMaxMarkup = 4'000'000;  // tags (and so elements) in a file
constexpr unsigned char kGzipMagic[] = {0x1F, 0x8B};

std::string TooLarge() { return "the file is larger than " + std::to_string(kSvgMaxFileSizeMiB) + " MiB"; }

}  // namespace

std::unique_ptr<Document> ParseSvg(std::string_view text, const TextLayout& layout, SvgError* error) {
    SvgError failure;
    if (text.size() > kSvgMaxFileSize) {
        failure.message = TooLarge();
    } else if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == kGzipMagic[0] &&
               static_cast<unsigned char>(text[1]) == kGzipMagic[1]) {
        failure.message = "compressed SVG (svgz) is not supported";
    } else if (svg::Trim(text).empty()) {
        failure.message = "the file is empty";
    } else if (std::count(text.begin(), text.end(), '<') > static_cast<std::ptrdiff_t>(kMaxMarkup)) {
        // Refused before parsing: the parsed tree of millions of tiny elements would take far
        // more memory than the file.
        failure.message = "more than " + std::to_string(kMaxMarkup) + " elements";
    } else if (std::count(text.begin(), text.end(), '=') > static_cast<std::ptrdiff_t>(2 * kMaxMarkup)) {
        failure.message = "more than " + std::to_string(2 * kMaxMarkup) + " attributes";
    } else {
        svg::Reader reader(text, layout);
        try {
            return reader.Read();
        } catch (const svg::Failure& f) {
            failure.message = f.message;
            failure.line = reader.LineOf(f.offset);
        } catch (const std::bad_alloc&) {
            failure.message = "out of memory";
        } catch (const std::length_error&) {
            failure.message = "out of memory";
        }
    }
    if (error != nullptr) *error = std::move(failure);
    return nullptr;
}

std::unique_ptr<Document> OpenSvg(const std::filesystem::path& file, const TextLayout& layout, SvgError* error) {
    const auto fail = [&](std::string message) -> std::unique_ptr<Document> {
        if (error != nullptr) *error = {std::move(message), 0};
        return nullptr;
    };
    std::error_code code;
    if (std::filesystem::is_directory(file, code)) return fail("cannot read it: it is a folder");
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot read it (" + std::generic_category().message(errno ? errno : ENOENT) + ")");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return fail("cannot read it");
    if (static_cast<std::uintmax_t>(size) > kSvgMaxFileSize) return fail(TooLarge());
    in.seekg(0, std::ios::beg);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), size)) return fail("cannot read it");
    return ParseSvg(text, layout, error);
}

}  // namespace emu
