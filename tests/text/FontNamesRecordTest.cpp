// A record of font names holds while fontconfig's sources are as they were: a change to any file
// or folder its configuration read or names (present or not), to a font folder, or to the
// environment that picks them makes it stale.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "text/FontNamesRecord.h"
#include "text/SystemFontConfig.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kNames{"DejaVu Sans", "DejaVu Serif"};

// A configuration as a system's: its rules in an included folder, a user's file that is missing,
// a font folder of its own with one font.
class FontNamesRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"FONTCONFIG_FILE", "FC_LANG"})
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
        fs::create_directories(folder_ / "conf.d");
        fs::create_directories(folder_ / "fonts");
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", folder_ / "fonts" / "DejaVuSans.ttf");
        std::ofstream(folder_ / "fonts.conf")
            << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << (folder_ / "fonts").string() << "</dir>\n"
            << "  <dir>" << (folder_ / "missing-fonts").string() << "</dir>\n"
            << "  <cachedir>" << (folder_ / "cache").string() << "</cachedir>\n"
            << "  <include ignore_missing=\"yes\">" << (folder_ / "conf.d").string() << "</include>\n"
            << "  <include ignore_missing=\"yes\">" << (folder_ / "user.conf").string() << "</include>\n"
            << "</fontconfig>\n";
        std::ofstream(folder_ / "conf.d" / "50-rules.conf")
            << "<?xml version=\"1.0\"?>\n<fontconfig><alias><family>serif</family><prefer><family>DejaVu "
               "Serif</family></prefer></alias></fontconfig>\n";
        ::setenv("FONTCONFIG_FILE", (folder_ / "fonts.conf").c_str(), 1);
        ::unsetenv("FC_LANG");
    }
    void TearDown() override {
        ::unsetenv("FONTCONFIG_FILE");
        ::unsetenv("FC_LANG");
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // The record of kNames made from the configuration as it is now.
    std::string Record() {
        FcConfig* config = emu::LoadFontConfig();
        EXPECT_NE(config, nullptr);
        if (config == nullptr) return {};
        const std::string text = emu::FontNamesRecordText(config, kNames);
        FcConfigDestroy(config);
        return text;
    }

    fs::path folder_ = fs::temp_directory_path() / ("zidede-font-names-" + std::to_string(::getpid()));
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(FontNamesRecordTest, HoldsWhileNothingChanged) {
    const std::string record = Record();
    EXPECT_EQ(emu::ValidFontNames(record), kNames);
    EXPECT_EQ(emu::ValidFontNames(record), kNames);  // reading it changes nothing
}

TEST_F(FontNamesRecordTest, AnyChangeToItsSourcesMakesItStale) {
    const auto write = [](const fs::path& file, const std::string& text) { std::ofstream(file) << text; };
    const struct {
        const char* what;
        std::function<void(const fs::path&)> change;
    } cases[] = {
        {"an included file changed",
         [&](const fs::path& f) { write(f / "conf.d" / "50-rules.conf", "<fontconfig/>"); }},
        {"a file added to an included folder",
         [&](const fs::path& f) { write(f / "conf.d" / "60-more.conf", "<fontconfig/>"); }},
        {"the user's missing file made", [&](const fs::path& f) { write(f / "user.conf", "<fontconfig/>"); }},
        {"the main file changed", [&](const fs::path& f) { write(f / "fonts.conf", "<fontconfig></fontconfig>"); }},
        {"a font added",
         [](const fs::path& f) { fs::copy_file(f / "fonts" / "DejaVuSans.ttf", f / "fonts" / "Copy.ttf"); }},
        {"a missing font folder made", [](const fs::path& f) { fs::create_directories(f / "missing-fonts"); }},
        {"the environment changed", [](const fs::path&) { ::setenv("FC_LANG", "fr", 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const std::string record = Record();
        ASSERT_EQ(emu::ValidFontNames(record), kNames);
        // A change lands in another clock tick than the record's.
        ::usleep(10'000);
        c.change(folder_);
        EXPECT_EQ(emu::ValidFontNames(record), std::nullopt);
    }
}

TEST_F(FontNamesRecordTest, ATextThatIsNoRecordHoldsNothing) {
    std::string record = Record();
    for (const std::string& text : {std::string(), std::string("not JSON"), record.substr(0, record.size() / 2),
                                    std::string(R"({"version": 2, "environment": {}, "sources": [], "names": []})"),
                                    std::string(R"({"version": 1, "names": ["a", 3]})")}) {
        EXPECT_EQ(emu::ValidFontNames(text), std::nullopt) << text;
    }
}

}  // namespace
