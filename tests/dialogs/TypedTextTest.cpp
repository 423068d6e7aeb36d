// What a person types into a text field is UTF-8: a typed or edited text that is not is refused
// whole, the field's text, caret and focus as they were, and nothing notified.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"

namespace emu::testing {
namespace {

using Action = DialogAction;

constexpr const char* kNotUtf8[] = {"Vis\xFF", "\xC3", "\xED\xA0\x80", "ok \xC0\xAF"};

class TypedTextTest : public DialogTest {
protected:
    TypedTextTest() {
        panel = Floating("panel");
        edit = Add(panel, 10, host::kTextEditType);
        manager.Items().SetText(edit, "ab");
        other = Add(panel, 11, host::kTextEditType);
    }
    host::ErrCode Do(Action action) { return manager.Perform(action.In("panel")); }
    ItemState State(std::int32_t number) {
        const std::optional<DialogState> state = manager.Inspect(panel);
        if (state)
            for (const ItemState& item : state->items)
                if (item.number == number) return item;
        ADD_FAILURE() << "no item " << number;
        return {};
    }

    host::DialogHandle panel = nullptr;
    host::ItemHandle edit = nullptr, other = nullptr;
};

TEST_F(TypedTextTest, ATextThatIsNotUtf8IsRefusedWhole) {
    ASSERT_EQ(Do(Action::EditText(11, "x", 1)), host::kNoErr);  // the focus elsewhere, an edit pending
    Log().clear();
    for (const char* text : kNotUtf8) {
        for (const Action& action :
             {Action::TypeText(10, text), Action::TypeText(10, text, false), Action::EditText(10, text, 1)}) {
            EXPECT_EQ(Do(action), host::kBadParameterErr) << action.Describe().size();
            EXPECT_EQ(Text(edit), "ab");
            EXPECT_FALSE(State(10).focus);
            EXPECT_TRUE(State(11).focus);
            EXPECT_TRUE(Log().empty()) << Log().front();
        }
    }
    // A sound text still types.
    ASSERT_EQ(Do(Action::TypeText(10, "Vis é")), host::kNoErr);
    EXPECT_EQ(Text(edit), "Vis é");
}

}  // namespace
}  // namespace emu::testing
