// The installed fonts: the scalable outline faces fontconfig knows, one entry per full name,
// listed when first asked for, so that a process that never asks does not initialise fontconfig.
#pragma once

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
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

// Every query lists the fonts first if they are not listed yet; the listing happens once, also
// when several threads ask at the same time.
class FontCatalogue {
public:
    // The fonts of the system's configuration (ReferenceSystemFontConfig: FONTCONFIG_FILE is
    // honoured), as it is when the fonts are first asked for: it is loaded then, not here.
    FontCatalogue();
    // The fonts of `config` (a reference is taken now); a null config means the system's.
    explicit FontCatalogue(FcConfig* config);
    ~FontCatalogue();
    FontCatalogue(const FontCatalogue&) = delete;
    FontCatalogue& operator=(const FontCatalogue&) = delete;

    // Full names the catalogue answers Count and Name with until the fonts are listed: those of a
    // record whose sources are as they were (FontNamesRecord.h), so a process that asks only for
    // names does not read fontconfig's configuration. Ignored once the fonts are listed or names
    // offered; call it before other threads ask.
    void OfferNames(std::vector<std::string> names) const;
    // Whether Count and Name are answered from offered names (the fonts not being listed).
    bool AnswersFromOfferedNames() const;
    // Asks the catalogue to make the record of its names (FontNamesRecordText) when it lists the
    // fonts, so that the record's sources are as they were then; call it before other threads ask.
    void KeepRecord() const;
    // That record; empty when the fonts are not listed, or were listed without being asked to.
    std::string RecordText() const;

    // Faces are sorted by full name in byte order.
    std::int32_t Count() const;
    const FontFace* Face(std::int32_t index) const;  // nullptr out of range
    // The full name of face `index`; null out of range.
    const std::string* Name(std::int32_t index) const;
    // Every face's full name, in order (the fonts listed).
    std::vector<std::string> Names() const;
    // By exact full name, else by exact PostScript name; -1 when neither matches.
    std::int32_t Find(std::string_view name) const;
    // "DejaVu Sans" when present, else 0; -1 when there is no font at all.
    std::int32_t DefaultFace() const { return Listed().defaultFace; }

    // The configuration the faces come from, and fontconfig's own record of a face (its family
    // names, weight, slant, width, file): what the text layout matches against.
    FcConfig* Config() const { return Listed().config; }
    const FcPattern* Pattern(std::int32_t index) const;  // nullptr out of range

    // Whether the fonts have been listed (and so fontconfig initialised for the current
    // configuration): false until the first query. Asking does not list them.
    bool IsListed() const;

private:
    struct PatternDeleter {
        void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
    };
    struct Faces {
        FcConfig* config = nullptr;
        std::vector<FontFace> faces;
        std::vector<std::unique_ptr<FcPattern, PatternDeleter>> patterns;  // parallel to faces
        std::vector<std::int32_t> byPostScriptName;                        // face indices
        std::int32_t defaultFace = -1;
        std::string record;  // FontNamesRecordText when kept
    };

    // The faces, listed on the first call.
    const Faces& Listed() const;
    void List() const;
    // By full name, else PostScript name, in `listed`; -1 when neither matches.
    static std::int32_t FindIn(const Faces& listed, std::string_view name);
    static std::vector<std::string> Names(const Faces& listed);

    FcConfig* requested_ = nullptr;  // referenced; null for the current configuration
    mutable std::optional<std::vector<std::string>> offered_;
    mutable bool keepRecord_ = false;
    mutable std::once_flag once_;
    mutable std::atomic<bool> listed_{false};
    mutable Faces faces_;
};

}  // namespace emu
