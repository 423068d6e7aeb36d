// The drawer's button edges, inverted faces and picture variants, as the display list records them.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"

namespace emu::testing {
namespace {

bool Same(host::PixelRect a, host::PixelRect b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// ButtonDraw is a plain function without a context argument, so its return codes go through this
// static. They are kept rather than checked on the spot, so that one comparison covers all six
// calls.
std::vector<host::ErrCode>& Results() {
    static std::vector<host::ErrCode> results;
    return results;
}

// A selected picture button: picture, sunken edges, inverted face; then a raised one beside it.
void ButtonDraw(host::ItemHandle, host::Drawer drawer) {
    auto& draw = DialogTest::current()->manager.Drawers();
    Results().push_back(draw.DrawResourcePictureVariant(drawer, 17000, host::kRecolouredPicture, {4, 4}));
    Results().push_back(draw.DrawResourcePictureVariant(drawer, 1054, host::kPlainPicture, {1, 1}));
    // A drawer for an item counts pixels from the item's top-left corner. The item is 16 high and
    // 33 wide, so this square takes columns 0 to 16 and the raised one 17 to 33, with a pixel
    // between them.
    Results().push_back(draw.DrawSunkenRect(drawer, {0, 0, 16, 16}));
    Results().push_back(draw.InvertRect(drawer, {1, 1, 15, 15}));
    Results().push_back(draw.DrawRaisedRect(drawer, {0, 17, 16, 33}));
    // A variant of 2 is refused with kBadParameterErr, so six calls leave five records.
    Results().push_back(draw.DrawResourcePictureVariant(drawer, 1054, static_cast<host::PictureVariant>(2), {0, 0}));
}

class ButtonDrawingTest : public DialogTest {
protected:
    ButtonDrawingTest() {
        // The static outlives each test, so codes from an earlier one must go before anything is
        // drawn.
        Results().clear();
        panel = Floating("panel");
        // No logging procedure is attached, as these tests only draw.
        button = Add(panel, 6, host::kPictureRadioButtonType, {6, 4, 22, 37}, false);
        manager.Items().SetDrawProc(button, ButtonDraw);
    }
    host::DialogHandle panel = nullptr;
    host::ItemHandle button = nullptr;
};

TEST_F(ButtonDrawingTest, EdgesInversionsAndVariantsAreRecordedInTheirOrder) {
    // Rendering one item runs its draw procedure alone and leaves the rectangles in item pixels,
    // as ButtonDraw passed them.
    const DisplayList list = manager.RenderItem(button);
    EXPECT_EQ(Results(), (std::vector<host::ErrCode>{host::kNoErr, host::kNoErr, host::kNoErr, host::kNoErr,
                                                     host::kNoErr, host::kBadParameterErr}));
    ASSERT_EQ(list.size(), 5u);  // the refused variant records nothing
    EXPECT_EQ(list[0].op, DrawOp::Picture);
    EXPECT_EQ(list[0].resourceId, 17000);
    EXPECT_EQ(list[0].variant, host::kRecolouredPicture);
    EXPECT_EQ(list[1].variant, host::kPlainPicture);
    EXPECT_EQ(list[2].op, DrawOp::SunkenRect);
    EXPECT_TRUE(Same(list[2].rect, {0, 0, 16, 16}));
    EXPECT_EQ(list[3].op, DrawOp::InvertRect);
    EXPECT_TRUE(Same(list[3].rect, {1, 1, 15, 15}));
    EXPECT_EQ(list[4].op, DrawOp::RaisedRect);
    EXPECT_STREQ(DrawOpName(list[2].op), "sunkenRect");
    EXPECT_STREQ(DrawOpName(list[3].op), "invertRect");
    EXPECT_STREQ(DrawOpName(list[4].op), "raisedRect");
}

TEST_F(ButtonDrawingTest, InADialogPassTheRectanglesAreInDialogPixels) {
    // A pass over the whole dialog also records the panel's own drawing and its other items, so
    // the loop picks out the button's records by item number.
    const DisplayList list = manager.Render(panel);
    std::vector<DrawRecord> drawn;
    for (const DrawRecord& record : list)
        if (record.item == 6) drawn.push_back(record);
    ASSERT_EQ(drawn.size(), 5u);
    // The button's corner is at top 6, left 4. {0, 0, 16, 16} thus becomes {6, 4, 22, 20}, and the
    // raised {0, 17, 16, 33} becomes {6, 21, 22, 37}.
    EXPECT_TRUE(Same(drawn[2].rect, {6, 4, 22, 20}));
    EXPECT_TRUE(Same(drawn[3].rect, {7, 5, 21, 19}));
    EXPECT_TRUE(Same(drawn[4].rect, {6, 21, 22, 37}));
    // Points move the same way: {4, 4} gives h 4 + 4 = 8 and v 4 + 6 = 10.
    EXPECT_EQ(drawn[0].points.at(0).h, 8);
    EXPECT_EQ(drawn[0].points.at(0).v, 10);
}

TEST_F(ButtonDrawingTest, AGoneDrawerIsStale) {
    // Static because a lambda that captures nothing, the kind that converts to a plain procedure,
    // can still write to it.
    static host::Drawer kept = nullptr;
    manager.Items().SetDrawProc(button, [](host::ItemHandle, host::Drawer drawer) { kept = drawer; });
    // The drawer is valid only during this call. Afterwards the kept copy must be refused by each
    // drawing call, not used.
    manager.RenderItem(button);
    auto& draw = manager.Drawers();
    EXPECT_EQ(draw.DrawSunkenRect(kept, {0, 0, 1, 1}), host::kStaleHandleErr);
    EXPECT_EQ(draw.DrawRaisedRect(kept, {0, 0, 1, 1}), host::kStaleHandleErr);
    EXPECT_EQ(draw.InvertRect(kept, {0, 0, 1, 1}), host::kStaleHandleErr);
    EXPECT_EQ(draw.DrawResourcePictureVariant(kept, 1, host::kPlainPicture, {0, 0}), host::kStaleHandleErr);
    // The arguments are checked before the handle.
    EXPECT_EQ(draw.DrawResourcePictureVariant(kept, 1, static_cast<host::PictureVariant>(-1), {0, 0}),
              host::kBadParameterErr);
}

}  // namespace
}  // namespace emu::testing
