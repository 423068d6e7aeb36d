/*
 * Checks the display lists that come from rendering a dialog or a single item. The fixture builds
 * a panel with a drawing procedure of its own, a custom-drawn button, a static text and a hidden
 * frame. Render runs the panel's procedure and then the visible items', turning item pixels into
 * dialog pixels, while RenderItem draws one item in its own pixels. The procedures are plain
 * functions, so they find the manager through current() and hand results back through globals or
 * statics.
 */
#include <gtest/gtest.h>

#include "DialogTestSupport.h"

namespace emu::testing {
namespace {

constexpr host::RGBColour16 kRed{0xFFFF, 0, 0};
constexpr host::RGBColour16 kGreen{0, 0x8000, 0};

bool Same(host::RGBColour16 a, host::RGBColour16 b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }
bool Same(host::PixelRect a, host::PixelRect b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
bool Same(host::PixelPoint a, host::PixelPoint b) { return a.h == b.h && a.v == b.v; }

// Keeps the drawer past its pass, so that a test can show it has expired.
host::Drawer gKeptDrawer = nullptr;

void PanelDraw(host::DialogHandle dialog, host::Drawer drawer) {
    DialogManager& m = DialogTest::current()->manager;
    auto& draw = m.Drawers();
    gKeptDrawer = drawer;
    // Comes first because it records the Clear of the whole dialog, which would otherwise cover
    // the drawing below.
    m.Dialogs().DefaultDraw(dialog, drawer);
    // Colour and font are state of the drawer: set once, they go into the records that follow, so
    // they must precede the drawing they are meant for.
    draw.SetRGBColour(drawer, kRed);
    draw.DrawLine(drawer, {3, 13}, {6, 3});
    draw.SetFont(drawer, host::kSmallPaletteFont);
    draw.DrawText(drawer, "°", {93, 18});
    const host::PixelPoint triangle[] = {{10, 0}, {20, 10}, {0, 10}};
    draw.FillPolygon(drawer, triangle, 3);
}

void ButtonDraw(host::ItemHandle, host::Drawer drawer) {
    auto& draw = DialogTest::current()->manager.Drawers();
    draw.SetRGBColour(drawer, kGreen);
    // In item pixels, leaving a border one pixel wide inside the 16 by 16 button.
    draw.FillRect(drawer, {1, 1, 15, 15});
    draw.DrawResourcePicture(drawer, 1054, {1, 1});
}

class DisplayListTest : public DialogTest {
protected:
    DisplayListTest() {
        panel = Floating("panel");
        // Replaces the framework's drawing, so PanelDraw has to call the default itself.
        manager.Dialogs().SetDrawProc(panel, PanelDraw);
        button = Add(panel, 3, host::kPictureRadioButtonType, {6, 4, 22, 20}, false);
        manager.Items().SetDrawProc(button, ButtonDraw);
        // Has no draw procedure, so it shows what the default drawing makes of the text, font and
        // justification set below.
        label = Add(panel, 4, host::kTextStaticType, {30, 25, 40, 100}, false);
        manager.Items().SetText(label, "Zidede");
        manager.Items().SetFont(label, host::kSmallPaletteFont);
        manager.Items().SetJustify(label, host::kJustifyTextRight);
        // Never shown, so that Render can be seen to leave it out: no record of item 5 is
        // expected.
        hidden = Add(panel, 5, host::kFrameType, {0, 0, 10, 10}, false);
        manager.Items().Show(hidden, false);
    }

    host::DialogHandle panel = nullptr;
    host::ItemHandle button = nullptr, label = nullptr, hidden = nullptr;
};

TEST_F(DisplayListTest, ADialogRendersItsDrawingThenEachVisibleItemInDialogPixels) {
    DisplayList list = manager.Render(panel);
    std::vector<DrawOp> ops;
    for (const DrawRecord& record : list) ops.push_back(record.op);
    // Four records come from PanelDraw, two from ButtonDraw and one from the label. ASSERT stops
    // the test here if the count is wrong, as the checks below index up to list[6].
    ASSERT_EQ(ops, (std::vector<DrawOp>{DrawOp::Clear, DrawOp::Line, DrawOp::Text, DrawOp::FillPolygon,
                                        DrawOp::FillRect, DrawOp::Picture, DrawOp::TextInBox}));

    host::RGBColour16 background;
    StandardColourRGB(host::kBackgroundColour, &background);
    // The size comes from window resource 100, 300 wide and 200 high.
    EXPECT_TRUE(Same(list[0].rect, {0, 0, 200, 300}));
    EXPECT_TRUE(Same(list[0].colour, background));
    // Item 0 marks what the dialog itself drew.
    EXPECT_EQ(list[0].item, 0);

    EXPECT_TRUE(Same(list[1].colour, kRed));
    EXPECT_TRUE(Same(list[1].points[0], {3, 13}));
    EXPECT_TRUE(Same(list[1].points[1], {6, 3}));
    EXPECT_EQ(list[2].text, "°");
    EXPECT_EQ(list[2].font, host::kSmallPaletteFont);
    EXPECT_EQ(list[3].points.size(), 3u);

    // Item pixels become dialog pixels: item 3's top-left corner is (h 4, v 6).
    EXPECT_EQ(list[4].item, 3);
    // {1, 1, 15, 15} moved down 6 and right 4.
    EXPECT_TRUE(Same(list[4].rect, {7, 5, 21, 19}));
    EXPECT_TRUE(Same(list[4].colour, kGreen));
    // The clip is the button's whole rectangle, not the smaller area it filled.
    EXPECT_TRUE(Same(list[4].clip, {6, 4, 22, 20}));
    EXPECT_EQ(list[5].resourceId, 1054);
    // The picture's {1, 1} becomes h 1 + 4 = 5 and v 1 + 6 = 7.
    EXPECT_TRUE(Same(list[5].points[0], {5, 7}));

    // The default drawing of a static text: its text in its box, font and justification.
    EXPECT_EQ(list[6].item, 4);
    EXPECT_EQ(list[6].text, "Zidede");
    EXPECT_TRUE(Same(list[6].rect, {30, 25, 40, 100}));
    EXPECT_EQ(list[6].font, host::kSmallPaletteFont);
    EXPECT_EQ(list[6].justification, host::kJustifyTextRight);
    EXPECT_TRUE(Same(list[6].colour, {0, 0, 0}));

    // Each pass has its own drawer; the last one is gone.
    EXPECT_EQ(manager.Drawers().Clear(gKeptDrawer), host::kStaleHandleErr);
}

TEST_F(DisplayListTest, DefaultItemDrawingsShowTheItemsState) {
    host::ItemHandle box = Add(panel, 6, host::kTextCheckBoxType, {0, 0, 14, 80}, false);
    manager.Items().SetText(box, "Sound");
    manager.Items().SetBooleanValue(box, true);
    // The three records are the box's frame, its tick and its text. An unticked box is not covered
    // here.
    DisplayList list = manager.RenderItem(box);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].op, DrawOp::FrameRect);
    EXPECT_EQ(list[1].op, DrawOp::FillRect);  // ticked
    EXPECT_EQ(list[2].op, DrawOp::TextInBox);
    EXPECT_EQ(list[2].text, "Sound");
    // The text starts 16 pixels in, clear of the tick box, and runs to the item's right edge at
    // 80.
    EXPECT_TRUE(Same(list[2].rect, {0, 16, 14, 80}));  // item pixels

    host::ItemHandle picture = Add(panel, 7, host::kPicturePushButtonType, {0, 0, 10, 10}, false);
    manager.Items().SetPictureID(picture, 1001);
    manager.Items().SetSelectedPictureID(picture, 1002);
    EXPECT_EQ(manager.RenderItem(picture).at(0).resourceId, 1001);
    // The value alone switches the picture: false draws 1001, true draws the selected one, 1002.
    manager.Items().SetBooleanValue(picture, true);
    EXPECT_EQ(manager.RenderItem(picture).at(0).resourceId, 1002);

    // The same state draws the same list.
    DisplayList again = manager.RenderItem(box);
    ASSERT_EQ(again.size(), list.size());
    // Compares operation and place only. The size check above keeps again[i] within range.
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(again[i].op, list[i].op);
        EXPECT_TRUE(Same(again[i].rect, list[i].rect));
    }
}

TEST_F(DisplayListTest, RedrawRequestsLastUntilTheNextRender) {
    // Setting up the label already asked for a redraw, so one render is needed to start from none.
    manager.Render(panel);
    EXPECT_FALSE(manager.NeedsRedraw(panel));
    manager.Items().Invalidate(button);
    manager.Items().Invalidate(button);
    EXPECT_TRUE(manager.NeedsRedraw(panel));
    // Requests are counted, not merged: two Invalidate calls give 2.
    EXPECT_EQ(manager.Inspect(panel)->items[1].redrawRequests, 2);  // after the dialog's menu
    manager.Render(panel);
    EXPECT_FALSE(manager.NeedsRedraw(panel));
    manager.Items().SetText(label, "changed");  // a change asks for a redraw by itself
    EXPECT_TRUE(manager.NeedsRedraw(panel));
}

TEST_F(DisplayListTest, DrawerCallsCheckTheirArguments) {
    // Static so that the lambda can reach them without a capture, which it needs to convert to a
    // draw procedure. They outlive the test, hence the clear below.
    static std::vector<host::ErrCode> results;
    static std::int32_t width = 0;
    results.clear();
    manager.Items().SetDrawProc(label, [](host::ItemHandle, host::Drawer drawer) {
        auto& draw = DialogTest::current()->manager.Drawers();
        // The first four results each come from one bad argument with a live drawer: a colour, a
        // null point array with a count of 3, a justification and a font. Only the text width
        // succeeds.
        results.push_back(draw.SetColour(drawer, static_cast<host::StandardColour>(99)));
        results.push_back(draw.FillPolygon(drawer, nullptr, 3));
        results.push_back(draw.DrawTextInBox(drawer, {0, 0, 1, 1}, "x", static_cast<host::TextJustification>(7)));
        results.push_back(draw.SetFont(drawer, static_cast<host::DialogFont>(42)));
        // Changes the font of this drawer only. "abc" then measures 3 × 7 = 21.
        draw.SetFont(drawer, host::kBoldDialogFont);
        results.push_back(draw.GetTextWidth(drawer, "abc", &width));
    });
    manager.RenderItem(label);
    EXPECT_EQ(results, (std::vector<host::ErrCode>{host::kBadParameterErr, host::kBadParameterErr,
                                                   host::kBadParameterErr, host::kBadParameterErr, host::kNoErr}));
    EXPECT_EQ(width, 21);  // the environment's measure in the drawer's font
    std::int32_t measured = 0;
    // Measured outside a pass and in the label's own font, which the drawer's bold font did not
    // change: 4 × 6 = 24.
    ASSERT_EQ(manager.Items().MeasureText(label, "abcd", &measured), host::kNoErr);
    EXPECT_EQ(measured, 24);
}

}  // namespace
}  // namespace emu::testing
