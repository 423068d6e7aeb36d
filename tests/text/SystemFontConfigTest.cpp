// The configuration the host loads is the one fontconfig's own initialisation loads: the same
// fonts, and the same answers to matches that the system's and the user's rules decide.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "text/SystemFontConfig.h"

namespace {

namespace fs = std::filesystem;

// The file and face of each font of `config`.
std::set<std::pair<std::string, int>> Fonts(FcConfig* config) {
    // A set makes the comparison of two configurations independent of the order in which
    // fontconfig lists their fonts.
    std::set<std::pair<std::string, int>> out;
    // A pattern without properties matches every font of the configuration.
    FcPattern* all = FcPatternCreate();
    // The argument list is variadic and ends at a null pointer; the cast makes sure a pointer is
    // passed, not an integer.
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, static_cast<char*>(nullptr));
    FcFontSet* set = FcFontList(config, all, objects);
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        FcPatternGetString(set->fonts[i], FC_FILE, 0, &file);
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        // The string belongs to the pattern in the set, so it is copied here, before the set is
        // destroyed.
        out.emplace(file ? reinterpret_cast<const char*>(file) : "", index);
    }
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(all);
    return out;
}

// The file fontconfig chooses for `name` under `config`; empty when none.
std::string Match(FcConfig* config, const char* name) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    // FcFontMatch expects both substitutions to have been made: this one applies the
    // configuration's rules, such as the aliases, and the next fills in what the pattern still
    // leaves open.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string file;
    FcChar8* value = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
        file = reinterpret_cast<const char*>(value);
    // The path was copied into the result above, since it lives only as long as the matched
    // pattern.
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// A configuration of the DejaVu fonts whose rules live in an included file, as a system's
// conf.d does, beside a user's file that is missing.
class SystemFontConfigTest : public ::testing::Test {
protected:
    // Sets FONTCONFIG_FILE for the whole process, so the loader under test and fontconfig's own
    // initialisation both start from this file.
    void SetUp() override {
        if (const char* before = std::getenv("FONTCONFIG_FILE")) before_ = before;
        fs::create_directories(folder_ / "conf.d");
        std::ofstream(folder_ / "fonts.conf")
            << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
            << "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n  <cachedir>" << (folder_ / "cache").string()
            << "</cachedir>\n  <include ignore_missing=\"yes\">" << (folder_ / "conf.d").string() << "</include>\n"
            << "  <include ignore_missing=\"yes\">" << (folder_ / "missing-user.conf").string() << "</include>\n"
            << "</fontconfig>\n";
        // Each rule has an effect a test can see: an alias for a family that no DejaVu font
        // carries, one for a generic family, and the rejection of a file that lies in the listed
        // folder.
        std::ofstream(folder_ / "conf.d" / "50-rules.conf")
            << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
            << "  <alias binding=\"strong\"><family>ZidedeTestFace</family><prefer><family>DejaVu Serif</family></prefer></alias>\n"
            << "  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>\n"
            << "  <selectfont><rejectfont><glob>*/DejaVuSans-Bold.ttf</glob></rejectfont></selectfont>\n"
            << "</fontconfig>\n";
        ::setenv("FONTCONFIG_FILE", (folder_ / "fonts.conf").c_str(), 1);
    }
    void TearDown() override {
        if (before_.empty())
            ::unsetenv("FONTCONFIG_FILE");
        else
            ::setenv("FONTCONFIG_FILE", before_.c_str(), 1);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path folder_ = fs::temp_directory_path() / ("zidede-fontconfig-" + std::to_string(::getpid()));
    std::string before_;
};

TEST_F(SystemFontConfigTest, LoadsWhatFontconfigsInitialisationLoads) {
    FcConfig* ours = emu::LoadFontConfig();
    ASSERT_NE(ours, nullptr);
    FcConfig* theirs = FcInitLoadConfigAndFonts();
    ASSERT_NE(theirs, nullptr);

    const auto fonts = Fonts(ours);
    EXPECT_EQ(fonts, Fonts(theirs));
    EXPECT_FALSE(fonts.empty());
    // The bold file is in the font folder, so its absence shows that the rejection in the included
    // file was obeyed.
    for (const auto& [file, index] : fonts) EXPECT_EQ(file.find("DejaVuSans-Bold.ttf"), std::string::npos) << file;
    for (const char* name : {"ZidedeTestFace", "monospace", "sans-serif", "DejaVu Sans:bold", "serif:italic"})
        EXPECT_EQ(Match(ours, name), Match(theirs, name)) << name;
    // Equal answers alone would also come from two configurations that both missed the alias; this
    // pins the answer itself.
    EXPECT_NE(Match(ours, "ZidedeTestFace").find("DejaVuSerif"), std::string::npos);

    FcConfigDestroy(theirs);
    FcConfigDestroy(ours);
}

TEST_F(SystemFontConfigTest, AConfigurationThatFailsIsLeftToFontconfig) {
    // Opening the stream truncates the file SetUp wrote, so the broken text is all that is left of
    // it.
    std::ofstream(folder_ / "fonts.conf") << "<fontconfig><dir>";  // not well formed
    EXPECT_EQ(emu::LoadFontConfig(), nullptr);
}

}  // namespace
