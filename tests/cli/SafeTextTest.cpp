// Outside text shown in messages: quoted excerpts and lines safe for a terminal.
#include <gtest/gtest.h>

#include <string>

#include "base/SafeText.h"

namespace {

// A string of exactly 60 characters comes back whole, while 61 lose the last one and gain an
// ellipsis. Well-formed UTF-8 passes unescaped, but a C1 control or a stray byte is written out in
// hex, byte by byte.
TEST(SafeTextTest, AQuotedExcerptIsShortAndEscaped) {
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"x1", "\"x1\""},
        {"", "\"\""},
        {"a\x1b[31mred", "\"a\\e[31mred\""},
        {"tab\tnew\nline\r", "\"tab\\tnew\\nline\\r\""},
        {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
        {"bell\x07 del\x7f", "\"bell\\x07 del\\x7F\""},
        {"c1 \xc2\x9b"
         "x",
         "\"c1 \\xC2\\x9Bx\""},
        {"broken \xff\xc3", "\"broken \\xFF\\xC3\""},
        {"é•😀", "\"é•😀\""},
        {std::string(60, 'w'), "\"" + std::string(60, 'w') + "\""},
        {std::string(61, 'w'), "\"" + std::string(60, 'w') + "…\""},
    };
    for (const auto& c : cases) EXPECT_EQ(emu::Quoted(c.text), c.quoted) << c.text;

    // A bullet takes three bytes in UTF-8, so keeping 60 of these 100 shows that the limit counts
    // characters, not bytes.
    std::string bullets;
    for (int i = 0; i < 100; ++i) bullets += "•";
    std::string sixty;
    for (int i = 0; i < 60; ++i) sixty += "•";
    EXPECT_EQ(emu::Quoted(bullets), "\"" + sixty + "…\"");  // cut on a character boundary
}

// Unlike Quoted, this adds no outer quotes and leaves quotes and backslashes alone, so an excerpt
// already escaped inside a message is not escaped twice.
TEST(SafeTextTest, ALineForTheTerminalIsBoundedAndEscaped) {
    EXPECT_EQ(emu::TerminalSafe("script:3: \"a\\b\" \x1b]0;title\x07"), "script:3: \"a\\b\" \\e]0;title\\x07");
    const std::string fits(emu::kLongestLine, 'a');
    EXPECT_EQ(emu::TerminalSafe(fits), fits);
    std::string bullets;
    for (int i = 0; i < 400; ++i) bullets += "•";  // 1200 bytes
    const std::string cut = emu::TerminalSafe(bullets);
    // The three bytes of the ellipsis count towards the limit too.
    EXPECT_LE(cut.size(), emu::kLongestLine);
    EXPECT_EQ(cut.substr(cut.size() - 3), "…");
    EXPECT_EQ((cut.size() - 3) % 3, 0u);  // whole characters before the ellipsis
}

}  // namespace
