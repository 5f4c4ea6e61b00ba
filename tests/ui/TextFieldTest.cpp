#include "ui/TextField.h"

#include "ui/Canvas.h"
#include "ui/MonospaceTextMetrics.h"
#include "ui/TextArea.h"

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
    EXPECT_FALSE(canvas.EditText("Canvas/Form/Email", "a"));
    field.Parent()->SetActive(true);
    field.interactable = false;
    EXPECT_FALSE(canvas.TypeText("Canvas/Form/Email", "a"));
    EXPECT_FALSE(canvas.EditText("Canvas/Form/Email", "a"));
    EXPECT_FALSE(canvas.TypeText("Canvas/Form", "a"));
    EXPECT_FALSE(canvas.EditText("Canvas/Form", "a"));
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

TEST_F(TextFieldTest, AnEditReplacesTheWholeTextAndIsReportedOnceWhenItChangedIt) {
    struct Case {
        const char* edited;
        const char* after;
        bool reported;
    };
    // Limit 5, starting from "abcd". U+1F600 takes two units.
    const std::vector<Case> cases{
        {"abc", "abc", true},                     // a backspace at the end
        {"bc", "bc", true},                       // a deletion at the start
        {"bc", "bc", false},                      // the same text again
        {"x\U0001F600yz", "x\U0001F600yz", true}, // a paste over everything, exactly the limit
        {"123456", "12345", true},                // cut to the limit
        {"123457", "12345", false},               // cut to the text it already has
        {"12\U0001F600", "12\U0001F600", true},   // a pair that fits whole
        {"1234\U0001F600", "1234", true},         // a pair that would be split is left out
        {"", "", true},                           // everything deleted
    };
    field.characterLimit = 5;
    field.SetText("abcd");
    for (const Case& c : cases) {
        const std::size_t before = edits.size();
        EXPECT_TRUE(canvas.EditText("Canvas/Form/Email", c.edited));
        EXPECT_EQ(field.Text(), c.after) << c.edited;
        ASSERT_EQ(edits.size(), before + (c.reported ? 1 : 0)) << c.edited;
        if (c.reported) {
            EXPECT_EQ(edits.back(), c.after);
        }
    }
}

TEST_F(TextFieldTest, AHandlerMayRewriteTheTextItIsTold) {
    // As a join form does with a game code: what the user typed is shown upper-cased.
    field.onTextEdited.Add([this](const std::string& text) {
        std::string upper = text;
        for (char& c : upper) {
            c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
        field.SetText(upper);
    });
    EXPECT_TRUE(canvas.EditText("Canvas/Form/Email", "ab1"));
    EXPECT_EQ(field.Text(), "AB1");
    EXPECT_TRUE(canvas.TypeText("Canvas/Form/Email", "c"));
    EXPECT_EQ(field.Text(), "AB1C");
    EXPECT_EQ(edits, (std::vector<std::string>{"ab1", "AB1c"}));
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

namespace talemoot::ui {
namespace {

// A field of several lines wraps at its width and keeps the lines typed; a one-line field of the same
// text wraps nowhere.
TEST(TextAreaTest, TheTextWrapsAtTheWidthAndKeepsTypedLines) {
    MonospaceTextMetrics metrics;
    Canvas canvas{metrics};
    canvas.SetScreenSize(400, 400);
    Widget& form = canvas.AddChild("Form");
    TextArea& area = form.AddChild<TextArea>("Message");
    TextField& line = form.AddChild<TextField>("Subject");
    for (TextField* field : {static_cast<TextField*>(&area), &line}) {
        field->fontSize = 10;
        field->placement = {{0, 0}, {0, 0}, {0, 0}, {30, 100}};
    }
    EXPECT_TRUE(canvas.TypeText("Canvas/Form/Message", "abcd efgh\nij"));
    EXPECT_TRUE(canvas.TypeText("Canvas/Form/Subject", "abcd efgh"));

    canvas.Layout();

    EXPECT_EQ(area.Text(), "abcd efgh\nij");
    EXPECT_EQ(area.Lines(), (std::vector<std::string>{"abcd", "efgh", "ij"}));
    EXPECT_EQ(line.Lines(), std::vector<std::string>{"abcd efgh"});
}

} // namespace
} // namespace talemoot::ui
