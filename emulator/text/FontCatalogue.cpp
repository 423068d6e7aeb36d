#include "text/FontCatalogue.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

namespace emu {
namespace {

std::string String(const FcPattern* pattern, const char* object, int index) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || value == nullptr) return {};
    return reinterpret_cast<const char*>(value);
}

// The English value of a localised name (family, style, full name), else the first one.
std::string LocalisedName(const FcPattern* pattern, const char* object, const char* langObject) {
    for (int i = 0;; ++i) {
        FcChar8* lang = nullptr;
        if (FcPatternGetString(pattern, langObject, i, &lang) != FcResultMatch) break;
        if (std::string_view(reinterpret_cast<const char*>(lang)) == "en") {
            std::string name = String(pattern, object, i);
            if (!name.empty()) return name;
        }
    }
    return String(pattern, object, 0);
}

struct Candidate {
    FontFace face;
    bool variable = false;  // the whole variable font, not one of its named instances
    FcPattern* pattern = nullptr;
};

}  // namespace

FontCatalogue::FontCatalogue() : FontCatalogue(nullptr) {}

FontCatalogue::FontCatalogue(FcConfig* config) : config_(FcConfigReference(config)) {
    if (config_ == nullptr) return;
    FcPattern* query = FcPatternBuild(nullptr, FC_OUTLINE, FcTypeBool, FcTrue, FC_SCALABLE, FcTypeBool, FcTrue,
                                      static_cast<char*>(nullptr));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_STYLELANG, FC_FULLNAME,
                                            FC_FULLNAMELANG, FC_POSTSCRIPT_NAME, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT,
                                            FC_WIDTH, FC_VARIABLE, static_cast<char*>(nullptr));
    FcFontSet* set = (query && objects) ? FcFontList(config_, query, objects) : nullptr;
    if (objects) FcObjectSetDestroy(objects);
    if (query) FcPatternDestroy(query);

    std::vector<Candidate> candidates;
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        FcPattern* pattern = set->fonts[i];
        Candidate candidate;
        FontFace& face = candidate.face;
        face.family = LocalisedName(pattern, FC_FAMILY, FC_FAMILYLANG);
        face.style = LocalisedName(pattern, FC_STYLE, FC_STYLELANG);
        face.fullName = LocalisedName(pattern, FC_FULLNAME, FC_FULLNAMELANG);
        face.postScriptName = String(pattern, FC_POSTSCRIPT_NAME, 0);
        face.file = String(pattern, FC_FILE, 0);
        FcPatternGetInteger(pattern, FC_INDEX, 0, &face.faceIndex);
        FcBool variable = FcFalse;
        FcPatternGetBool(pattern, FC_VARIABLE, 0, &variable);
        candidate.variable = variable == FcTrue;
        if (face.family.empty() || face.file.empty()) continue;
        if (face.fullName.empty())
            face.fullName =
                face.style.empty() || face.style == "Regular" ? face.family : face.family + " " + face.style;
        if (face.postScriptName.empty()) {
            face.postScriptName = face.fullName;
            std::erase(face.postScriptName, ' ');
        }
        candidate.pattern = pattern;
        candidates.push_back(std::move(candidate));
    }

    // A variable font is listed by its named instances when it has some, not as a whole as well.
    std::set<std::string> instanced;
    for (const Candidate& candidate : candidates)
        if (!candidate.variable && (candidate.face.faceIndex >> 16) != 0) instanced.insert(candidate.face.file);
    std::erase_if(candidates, [&](const Candidate& c) { return c.variable && instanced.count(c.face.file) != 0; });

    // One face per full name: a named instance or static face before a whole variable font, then
    // the first file, so the choice does not depend on the order of the font folders.
    const auto key = [](const Candidate& c) {
        return std::tie(c.face.fullName, c.variable, c.face.file, c.face.faceIndex);
    };
    std::sort(candidates.begin(), candidates.end(),
              [&](const Candidate& a, const Candidate& b) { return key(a) < key(b); });
    for (const Candidate& candidate : candidates) {
        if (!faces_.empty() && faces_.back().fullName == candidate.face.fullName) continue;
        FcPatternReference(candidate.pattern);
        patterns_.emplace_back(candidate.pattern);
        faces_.push_back(candidate.face);
    }
    if (set) FcFontSetDestroy(set);

    byPostScriptName_.resize(faces_.size());
    for (std::size_t i = 0; i < faces_.size(); ++i) byPostScriptName_[i] = static_cast<std::int32_t>(i);
    std::stable_sort(byPostScriptName_.begin(), byPostScriptName_.end(), [&](std::int32_t a, std::int32_t b) {
        return faces_[static_cast<std::size_t>(a)].postScriptName < faces_[static_cast<std::size_t>(b)].postScriptName;
    });

    const std::int32_t sans = Find("DejaVu Sans");
    defaultFace_ = sans >= 0 ? sans : (faces_.empty() ? -1 : 0);
}

FontCatalogue::~FontCatalogue() {
    patterns_.clear();
    if (config_) FcConfigDestroy(config_);
}

const FontFace* FontCatalogue::Face(std::int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &faces_[static_cast<std::size_t>(index)];
}

const FcPattern* FontCatalogue::Pattern(std::int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return patterns_[static_cast<std::size_t>(index)].get();
}

std::int32_t FontCatalogue::Find(std::string_view name) const {
    const auto full = std::lower_bound(faces_.begin(), faces_.end(), name,
                                       [](const FontFace& face, std::string_view n) { return face.fullName < n; });
    if (full != faces_.end() && full->fullName == name) return static_cast<std::int32_t>(full - faces_.begin());
    const auto ps = std::lower_bound(byPostScriptName_.begin(), byPostScriptName_.end(), name,
                                     [&](std::int32_t index, std::string_view n) {
                                         return faces_[static_cast<std::size_t>(index)].postScriptName < n;
                                     });
    if (ps != byPostScriptName_.end() && faces_[static_cast<std::size_t>(*ps)].postScriptName == name) return *ps;
    return -1;
}

}  // namespace emu
