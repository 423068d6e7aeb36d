/*
 * Lists the outline fonts fontconfig knows, one face per full name in name order, and looks them
 * up by index, full name or PostScript name. The listing runs at the first call that needs it, and
 * lookups then only read its result. Before it, Count and Name can answer from names offered in
 * advance, whereas Face, Pattern, Find and Names bring the listing on. OfferNames and KeepRecord
 * therefore take effect only when called before it.
 */
#include "text/FontCatalogue.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "text/FontNamesRecord.h"
#include "text/SystemFontConfig.h"

namespace emu {
namespace {

std::string String(const FcPattern* pattern, const char* object, int index) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || value == nullptr) return {};
    return reinterpret_cast<const char*>(value);
}

// The English value of a localised name (family, style, full name), else the first one.
std::string LocalisedName(const FcPattern* pattern, const char* object, const char* langObject) {
    // Entry i of the language list belongs to entry i of the names: with languages ja, en the name
    // at 1 is taken. An empty English name lets the search go on.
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

// A null config is resolved only when the fonts are listed: loading the system's configuration
// parses its files.
FontCatalogue::FontCatalogue(FcConfig* config) : requested_(config ? FcConfigReference(config) : nullptr) {}

FontCatalogue::~FontCatalogue() {
    faces_.patterns.clear();
    if (faces_.config) FcConfigDestroy(faces_.config);
    if (requested_) FcConfigDestroy(requested_);
}

bool FontCatalogue::IsListed() const { return listed_.load(std::memory_order_acquire); }

const FontCatalogue::Faces& FontCatalogue::Listed() const {
    // The acquire load lets later calls skip call_once and still see all that List wrote, as the
    // flag is stored with release after it.
    if (!listed_.load(std::memory_order_acquire))
        std::call_once(once_, [this] {
            List();
            listed_.store(true, std::memory_order_release);
        });
    return faces_;
}

// Runs inside call_once with listed_ still false, so it must not use members that go through
// Listed(), which would enter the same call_once again; hence the static FindIn and Names, which
// take the faces as an argument.
void FontCatalogue::List() const {
    faces_.config = requested_ ? FcConfigReference(requested_) : ReferenceSystemFontConfig();
    FcConfig* const config = faces_.config;
    // With no configuration the catalogue counts as listed but empty.
    if (config == nullptr) return;
    FcPattern* query = FcPatternBuild(nullptr, FC_OUTLINE, FcTypeBool, FcTrue, FC_SCALABLE, FcTypeBool, FcTrue,
                                      static_cast<char*>(nullptr));
    // FcFontList fills its patterns with just these properties, so one that a user of Pattern()
    // needs must be named here.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_STYLELANG, FC_FULLNAME,
                                            FC_FULLNAMELANG, FC_POSTSCRIPT_NAME, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT,
                                            FC_WIDTH, FC_VARIABLE, static_cast<char*>(nullptr));
    FcFontSet* set = (query && objects) ? FcFontList(config, query, objects) : nullptr;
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
        // Family Foo Sans with style Bold becomes Foo Sans Bold, and with Regular just Foo Sans; a
        // missing PostScript name then becomes FooSansBold or FooSans.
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
    // fontconfig keeps the named instance in the upper 16 bits of the index and the face within
    // the file in the lower: 0x20000 is instance 2 of face 0. Whole variable fonts are ruled out
    // first.
    for (const Candidate& candidate : candidates)
        if (!candidate.variable && (candidate.face.faceIndex >> 16) != 0) instanced.insert(candidate.face.file);
    std::erase_if(candidates, [&](const Candidate& c) { return c.variable && instanced.count(c.face.file) != 0; });

    // One face per full name: a named instance or static face before a whole variable font, then
    // the first file, so the choice does not depend on the order of the font folders.
    const auto key = [](const Candidate& c) {
        // false sorts before true, which puts a whole variable font last among equal full names;
        // the index settles faces of one file.
        return std::tie(c.face.fullName, c.variable, c.face.file, c.face.faceIndex);
    };
    std::sort(candidates.begin(), candidates.end(),
              [&](const Candidate& a, const Candidate& b) { return key(a) < key(b); });
    std::vector<FontFace>& faces = faces_.faces;
    for (const Candidate& candidate : candidates) {
        if (!faces.empty() && faces.back().fullName == candidate.face.fullName) continue;
        // The reference keeps the pattern alive past FcFontSetDestroy below. Pattern and face are
        // added together, so one index serves both vectors.
        FcPatternReference(candidate.pattern);
        faces_.patterns.emplace_back(candidate.pattern);
        faces.push_back(candidate.face);
    }
    if (set) FcFontSetDestroy(set);

    std::vector<std::int32_t>& byPostScriptName = faces_.byPostScriptName;
    byPostScriptName.resize(faces.size());
    // Indexes into faces, to be ordered by PostScript name: names C, A, B give 1, 2, 0. The sort
    // is stable, so among equal names the lowest index comes first and is the one FindIn answers.
    for (std::size_t i = 0; i < faces.size(); ++i) byPostScriptName[i] = static_cast<std::int32_t>(i);
    std::stable_sort(byPostScriptName.begin(), byPostScriptName.end(), [&](std::int32_t a, std::int32_t b) {
        return faces[static_cast<std::size_t>(a)].postScriptName < faces[static_cast<std::size_t>(b)].postScriptName;
    });

    // FindIn searches both orders, so they must be complete by now. Without this font the first
    // face is the default, or -1 when there is none.
    const std::int32_t sans = FindIn(faces_, "DejaVu Sans");
    faces_.defaultFace = sans >= 0 ? sans : (faces.empty() ? -1 : 0);
    // The sources' states right after the listing (a change while listing may pass unseen).
    if (keepRecord_) faces_.record = FontNamesRecordText(config, Names(faces_));
}

// The first offer stands and later ones are dropped. An index into these names may be used with
// Face afterwards, so they need the order the listing will give.
void FontCatalogue::OfferNames(std::vector<std::string> names) const {
    if (!IsListed() && !offered_) offered_ = std::move(names);
}

// An empty offer counts too: Count then answers 0 without listing.
bool FontCatalogue::AnswersFromOfferedNames() const { return offered_.has_value() && !IsListed(); }

void FontCatalogue::KeepRecord() const {
    if (!IsListed()) keepRecord_ = true;
}

// Does not bring the listing on; the text is empty until then, and after it unless KeepRecord came
// first.
std::string FontCatalogue::RecordText() const { return IsListed() ? faces_.record : std::string(); }

std::int32_t FontCatalogue::Count() const {
    if (AnswersFromOfferedNames()) return static_cast<std::int32_t>(offered_->size());
    return static_cast<std::int32_t>(Listed().faces.size());
}

const std::string* FontCatalogue::Name(std::int32_t index) const {
    if (AnswersFromOfferedNames()) {
        if (index < 0 || static_cast<std::size_t>(index) >= offered_->size()) return nullptr;
        return &(*offered_)[static_cast<std::size_t>(index)];
    }
    const FontFace* face = Face(index);
    return face != nullptr ? &face->fullName : nullptr;
}

std::vector<std::string> FontCatalogue::Names() const { return Names(Listed()); }

std::vector<std::string> FontCatalogue::Names(const Faces& listed) {
    std::vector<std::string> names;
    names.reserve(listed.faces.size());
    for (const FontFace& face : listed.faces) names.push_back(face.fullName);
    return names;
}

const FontFace* FontCatalogue::Face(std::int32_t index) const {
    const Faces& listed = Listed();
    if (index < 0 || static_cast<std::size_t>(index) >= listed.faces.size()) return nullptr;
    return &listed.faces[static_cast<std::size_t>(index)];
}

const FcPattern* FontCatalogue::Pattern(std::int32_t index) const {
    const Faces& listed = Listed();
    if (index < 0 || static_cast<std::size_t>(index) >= listed.patterns.size()) return nullptr;
    return listed.patterns[static_cast<std::size_t>(index)].get();
}

std::int32_t FontCatalogue::Find(std::string_view name) const { return FindIn(Listed(), name); }

// Both searches are binary and exact to the byte, and a full name wins over a PostScript name.
// DejaVuSans, if no face has it as full name, is looked for in the second search.
std::int32_t FontCatalogue::FindIn(const Faces& listed, std::string_view name) {
    const std::vector<FontFace>& faces = listed.faces;
    const auto full = std::lower_bound(faces.begin(), faces.end(), name,
                                       [](const FontFace& face, std::string_view n) { return face.fullName < n; });
    if (full != faces.end() && full->fullName == name) return static_cast<std::int32_t>(full - faces.begin());
    const auto ps = std::lower_bound(listed.byPostScriptName.begin(), listed.byPostScriptName.end(), name,
                                     [&](std::int32_t index, std::string_view n) {
                                         return faces[static_cast<std::size_t>(index)].postScriptName < n;
                                     });
    if (ps != listed.byPostScriptName.end() && faces[static_cast<std::size_t>(*ps)].postScriptName == name) return *ps;
    return -1;
}

}  // namespace emu
