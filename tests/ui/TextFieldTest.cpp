#include "ui/TextField.h"

#include "ui/Canvas.h"
#include "ui/MonospaceTextMetrics.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot::ui {
namespace {

class TextFieldTest : public ::testing::Test {
protected:
    TextFieldTest() {
        field.onTextEdited.Add([this](const std::string& text) { edits.push_back(text); });
        field.onSubmit.Add([this](const std::string& text) { submits.push_back(text); });
    }

    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
    TextField& field = canvas.AddChild("Form").AddChild<TextField>("Email");
    std::vector<std::string> edits;
    std::vector<std::string> submits;
};

TEST_F(TextFieldTest, OnlyUserInputRunsTheCallbacks) {
    field.SetText("set@example.org");
    EXPECT_TRUE(edits.empty());

    EXPECT_TRUE(canvas.TypeText("Canvas/Form/Email", "x"));
    EXPECT_TRUE(canvas.TypeText("Canvas/Form/Email", "y"));
    EXPECT_EQ(edits, (std::vector<std::string>{"set@example.orgx", "set@example.orgxy"}));
    EXPECT_TRUE(submits.empty());

    EXPECT_TRUE(canvas.Submit("Canvas/Form/Email"));
    EXPECT_EQ(submits, std::vector<std::string>{"set@example.orgxy"});

    field.SetText({});
    EXPECT_EQ(edits.size(), 2u);
    EXPECT_EQ(field.Text(), "");
}

TEST_F(TextFieldTest, AHiddenOrLockedFieldTakesNoInput) {
    field.Parent()->SetActive(false);
    EXPECT_FALSE(canvas.TypeText("Canvas/Form/Email", "a"));
    EXPECT_FALSE(canvas.Submit("Canvas/Form/Email"));
    field.Parent()->SetActive(true);
    field.interactable = false;
    EXPECT_FALSE(canvas.TypeText("Canvas/Form/Email", "a"));
    EXPECT_FALSE(canvas.TypeText("Canvas/Form", "a"));
    EXPECT_EQ(field.Text(), "");
    EXPECT_TRUE(edits.empty());
    EXPECT_TRUE(submits.empty());
}

TEST_F(TextFieldTest, TheCharacterLimitCountsUtf16Units) {
    struct Case {
        const char* before;
        const char* typed;
        const char* after;
    };
    // Limit 3. U+1F600 takes two units, an accented letter one (but two bytes).
    const std::vector<Case> cases{
        {"", "abcd", "abc"},
        {"ab", "\U0001F600", "ab"},
        {"a", "\U0001F600b", "a\U0001F600"},
        {"\u00e9\u00e9", "\u00e9\u00e9", "\u00e9\u00e9\u00e9"},
    };
    field.characterLimit = 3;
    for (const Case& c : cases) {
        field.SetText(c.before);
        field.Type(c.typed);
        EXPECT_EQ(field.Text(), c.after) << c.before << " + " << c.typed;
    }
    // Nothing changes at the limit, so nothing is reported as edited.
    edits.clear();
    field.Type("z");
    EXPECT_TRUE(edits.empty());
    field.SetText("wxyz");
    EXPECT_EQ(field.Text(), "wxy");
}

TEST_F(TextFieldTest, PasswordsAreMaskedAndAnEmptyFieldShowsItsPlaceholder) {
    field.placeholder = "Password";
    field.contentType = ContentType::password;
    EXPECT_TRUE(field.ShowsPlaceholder());
    ASSERT_EQ(field.Runs().size(), 1u);
    EXPECT_EQ(field.Runs()[0].text, "Password");

    field.SetText("a\U0001F600<b>");
    EXPECT_FALSE(field.ShowsPlaceholder());
    ASSERT_EQ(field.Runs().size(), 1u);
    EXPECT_EQ(field.Runs()[0].text, "\u2022\u2022\u2022\u2022\u2022");
    EXPECT_EQ(field.Text(), "a\U0001F600<b>");
}

} // namespace
} // namespace talemoot::ui
