// A plug-in's resource files stay inside its resources folder: by their names, and where the
// symbolic links on their way really lead.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/StreamDiagnostics.h"
#include "core/Resources.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using zidede::testing::WriteBytes;

// Checks a resources loader against a table of folder layouts, each built by its own lambda in a
// fresh temporary folder. The test makes the folder and its sibling first, lets the case place its
// links, then writes a manifest that names the case's file and loads it twice: by the folder's own
// path and through a link to that folder. Both loads must agree, either giving the icon and the
// cursor with no warning, or neither with exactly one.
constexpr char kPicture[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";

struct LinkCase {
    const char* name;
    // Makes "icon.svg" (or what the manifest names) in `folder`; `outside` is a sibling folder
    // holding "secret.svg".
    std::function<void(const fs::path& folder, const fs::path& outside)> make;
    // Pasted unescaped into the JSON, so it must hold no quote or backslash.
    const char* file;  // the name in the manifest
    bool kept;         // the manifest is read; else damaged, in one warning
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LinkCase.
void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

const LinkCase kLinkCases[] = {
    {"a plain file", [](const fs::path& f, const fs::path&) { WriteBytes(f / "icon.svg", kPicture); }, "icon.svg",
     true},
    {"a link to a file inside",
     [](const fs::path& f, const fs::path&) {
         fs::create_directory(f / "art");
         WriteBytes(f / "art" / "real.svg", kPicture);
         fs::create_symlink("art/real.svg", f / "icon.svg");
     },
     "icon.svg", true},
    {"a link out and back in",
     [](const fs::path& f, const fs::path&) {
         WriteBytes(f / "real.svg", kPicture);
         // The target reads "../probe.resources/real.svg": its text climbs out of the folder, yet
         // it ends inside, so a refusal of every ".." would fail here.
         fs::create_symlink("../" + f.filename().string() + "/real.svg", f / "icon.svg");
     },
     "icon.svg", true},
    {"a link to a file outside",
     [](const fs::path& f, const fs::path& outside) { fs::create_symlink(outside / "secret.svg", f / "icon.svg"); },
     "icon.svg", false},
    {"a relative link climbing out",
     [](const fs::path& f, const fs::path&) { fs::create_symlink("../outside/secret.svg", f / "icon.svg"); },
     "icon.svg", false},
    {"a linked folder outside",
     [](const fs::path& f, const fs::path& outside) { fs::create_directory_symlink(outside, f / "icons"); },
     "icons/secret.svg", false},
    {"a dangling link outside",
     [](const fs::path& f, const fs::path& outside) { fs::create_symlink(outside / "none.svg", f / "icon.svg"); },
     "icon.svg", false},
    {"a link to another link outside",
     [](const fs::path& f, const fs::path& outside) {
         fs::create_symlink(outside / "secret.svg", f / "hop.svg");
         // The first hop stays inside the folder and only the second leaves it, so the whole chain
         // has to be followed.
         fs::create_symlink("hop.svg", f / "icon.svg");
     },
     "icon.svg", false},
    {"a loop of links",
     [](const fs::path& f, const fs::path&) {
         // A link may be made before its target exists; a.svg and b.svg then point at each other
         // and never reach a file.
         fs::create_symlink("b.svg", f / "a.svg");
         fs::create_symlink("a.svg", f / "b.svg");
     },
     "a.svg", false},
};

class ResourceLink : public ::testing::TestWithParam<LinkCase> {
protected:
    zidede::testing::TempFolder temp_{"resources"};
};

TEST_P(ResourceLink, IsReadOnlyWhereItReallyLeadsInsideTheFolder) {
    const LinkCase& c = GetParam();
    // The relative cases spell out "../outside", so these two must stay siblings and keep that
    // name.
    const fs::path folder = temp_ / "probe.resources", outside = temp_ / "outside";
    fs::create_directories(folder);
    fs::create_directories(outside);
    // The same picture as the inside files hold, so a refusal comes from where the file lies, not
    // from its content.
    WriteBytes(outside / "secret.svg", kPicture);
    c.make(folder, outside);
    WriteBytes(folder / "resources.json", std::string(R"({"icons": {"7": ")") + c.file +
                                              R"("}, "cursors": {"8": {"file": ")" + c.file +
                                              R"(", "hotSpot": [1, 1]}}})");
    std::ostringstream errors;
    std::vector<std::string> kept;
    emu::StreamDiagnostics diagnostics(errors, &kept);

    // The folder as the manifest names it, and through a link to it: the same.
    fs::create_directory_symlink(folder, temp_ / "linked.resources");
    for (const fs::path& named : {folder, temp_ / "linked.resources"}) {
        SCOPED_TRACE(named.string());
        // Both passes share this list; without the clearing, the second would count the first
        // one's warning too.
        kept.clear();
        const emu::Resources resources = emu::Resources::Load(named, diagnostics);
        if (c.kept) {
            ASSERT_NE(resources.Icon(7), nullptr);
            // The path keeps the spelling the folder was loaded by, with the links in it
            // unresolved.
            EXPECT_EQ(*resources.Icon(7), named / c.file);
            ASSERT_NE(resources.Cursor(8), nullptr);
            // The message is evaluated only on failure, when the list has a front.
            EXPECT_TRUE(kept.empty()) << kept.front();
        } else {
            EXPECT_EQ(resources.Icon(7), nullptr);
            EXPECT_EQ(resources.Cursor(8), nullptr);
            // One warning covers both entries, though the icon and the cursor name the same bad
            // file.
            ASSERT_EQ(kept.size(), 1u) << errors.str();
            EXPECT_NE(kept[0].find("damaged resources"), std::string::npos) << kept[0];
            EXPECT_NE(kept[0].find(c.file), std::string::npos) << kept[0];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ResourceLink, ::testing::ValuesIn(kLinkCases),
                         [](const ::testing::TestParamInfo<LinkCase>& cas) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores: "a plain
                             // file" becomes "a_plain_file". Case names must still differ after
                             // this.
                             for (const char ch : std::string(cas.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

}  // namespace
