// The installed fonts: the scalable outline faces fontconfig knows, one entry per full name.
#pragma once

#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace emu {

struct FontFace {
    std::string fullName;        // "DejaVu Sans Bold"
    std::string postScriptName;  // "DejaVuSans-Bold"
    std::string family;          // "DejaVu Sans"
    std::string style;           // "Bold"
    std::string file;
    int faceIndex = 0;  // fontconfig's index: face in the file, named instance above bit 16
};

class FontCatalogue {
public:
    // The fonts of fontconfig's current configuration (FONTCONFIG_FILE is honoured).
    FontCatalogue();
    // The fonts of `config` (a reference is taken); a null config means the current one.
    explicit FontCatalogue(FcConfig* config);
    ~FontCatalogue();
    FontCatalogue(const FontCatalogue&) = delete;
    FontCatalogue& operator=(const FontCatalogue&) = delete;

    // Faces are sorted by full name in byte order.
    std::int32_t Count() const { return static_cast<std::int32_t>(faces_.size()); }
    const FontFace* Face(std::int32_t index) const;  // nullptr out of range
    // By exact full name, else by exact PostScript name; -1 when neither matches.
    std::int32_t Find(std::string_view name) const;
    // "DejaVu Sans" when present, else 0; -1 when there is no font at all.
    std::int32_t DefaultFace() const { return defaultFace_; }

    // The configuration the faces come from, and fontconfig's own record of a face (its family
    // names, weight, slant, width, file): what the text layout matches against.
    FcConfig* Config() const { return config_; }
    const FcPattern* Pattern(std::int32_t index) const;  // nullptr out of range

private:
    struct PatternDeleter {
        void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
    };

    FcConfig* config_ = nullptr;
    std::vector<FontFace> faces_;
    std::vector<std::unique_ptr<FcPattern, PatternDeleter>> patterns_;  // parallel to faces_
    std::vector<std::int32_t> byPostScriptName_;                        // face indices
    std::int32_t defaultFace_ = -1;
};

}  // namespace emu
