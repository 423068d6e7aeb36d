// A fixture for SVG tests: the fonts and layout a document needs, reading a text (a refused one
// fails the test with its line and message), saving and reading again.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "io/SvgReader.h"
#include "io/SvgWriter.h"

namespace emu::testing {

class SvgFixture : public ::testing::Test {
protected:
    // An SVG of 100 by 100 points whose user units are points, around `content`.
    std::unique_ptr<Document> Points(const std::string& content) {
        return Parse(
            "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
            "width='100pt' height='100pt' viewBox='0 0 100 100'>" +
            content + "</svg>");
    }
    // Null (the test failed) when refused.
    std::unique_ptr<Document> Parse(const std::string& text) {
        SvgError error;
        auto document = ParseSvg(text, layout_, &error);
        EXPECT_NE(document, nullptr) << "line " << error.line << ": " << error.message;
        return document;
    }
    // Saved (the text in `saved` when given) and read again.
    std::unique_ptr<Document> Again(const Document& document, std::string* saved = nullptr) {
        std::string text;
        SvgError error;
        EXPECT_TRUE(WriteSvg(document, &text, &error)) << error.message;
        if (saved != nullptr) *saved = text;
        return Parse(text);
    }
    // The topmost art of the first layer; the document must hold some.
    static const Art& Top(const Document& document) { return *document.Layers().front()->group->top; }

    FontCatalogue fonts_;
    TextLayout layout_{fonts_};
};

}  // namespace emu::testing
