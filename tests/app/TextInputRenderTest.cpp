#include "RenderedCanvas.h"
#include "screens/common/Tabber.h"
#include "support/TestEnvironment.h"
#include "ui/TextArea.h"
#include "ui/TextField.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

constexpr const char* codePath = "Canvas/Form/Code";
constexpr const char* namePath = "Canvas/Form/Name";
constexpr const char* lockedPath = "Canvas/Form/Locked";
constexpr const char* hiddenPath = "Canvas/Form/Hidden";
constexpr const char* emailPath = "Canvas/Form/Email";

// A form of fields one under another: a game code the form upper-cases as it is typed, a name, a
// locked field, a hidden one and an e-mail address.
class TextInputRender : public ::testing::Test, public testing::RenderedCanvas {
protected:
    void SetUp() override {
        float top = 16;
        for (ui::TextField* field : {&code, &name, &locked, &hidden, &email}) {
            field->placement = {{0, 0}, {1, 0}, {16, top}, {-16, top + 40}};
            field->fontSize = 18;
            field->alignment = ui::Alignment::middleLeft;
            top += 56;
        }
        code.characterLimit = 6;
        code.onTextEdited.Add([this](const std::string& text) {
            edits.push_back(text);
            std::string upper = text;
            for (char& c : upper) {
                c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            }
            code.SetText(upper);
        });
        name.onSubmit.Add([this](const std::string& text) { submits.push_back(text); });
        locked.interactable = false;
        hidden.SetActive(false);
        ASSERT_TRUE(Show(400, 400));
    }

    // A key as the user presses it, then the frame that hears it and the screen it leaves.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&view, key, modifiers);
        env.scene.Tick();
        model.Refresh();
    }

    QString Shown(const char* path) const { return Part(path, "input")->property("text").toString(); }
    bool Focused(const char* path) const { return Part(path, "input")->hasActiveFocus(); }

    ui::Widget& form = canvas.AddChild("Form");
    ui::TextField& code = form.AddChild<ui::TextField>("Code");
    ui::TextField& name = form.AddChild<ui::TextField>("Name");
    ui::TextField& locked = form.AddChild<ui::TextField>("Locked");
    ui::TextField& hidden = form.AddChild<ui::TextField>("Hidden");
    ui::TextField& email = form.AddChild<ui::TextField>("Email");
    std::vector<std::string> edits;
    std::vector<std::string> submits;
    testing::TestEnvironment env;
    Tabber& tabber = env.scene.Create<Tabber>(canvas);
};

TEST_F(TextInputRender, DeletionsAndReplacementsReachTheTreeAndItsTextIsShown) {
    Click(codePath);
    Type("ab");
    // The form upper-cased each edit, and the screen shows what the tree holds.
    EXPECT_EQ(code.Text(), "AB");
    EXPECT_EQ(Shown(codePath), QStringLiteral("AB"));
    QTest::keyClick(&view, Qt::Key_Backspace);
    EXPECT_EQ(code.Text(), "A");
    EXPECT_EQ(Shown(codePath), QStringLiteral("A"));
    Type("x7");
    EXPECT_EQ(Part(codePath, "input")->property("cursorPosition").toInt(), 3);

    // Everything selected and typed over is one edit of the whole text.
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    Type("q");
    EXPECT_EQ(code.Text(), "Q");
    // Past the limit the screen keeps what the tree kept.
    Type("1234567");
    EXPECT_EQ(code.Text(), "Q12345");
    EXPECT_EQ(Shown(codePath), QStringLiteral("Q12345"));
    EXPECT_EQ(edits, (std::vector<std::string>{"a", "Ab", "A", "Ax", "AX7", "q", "Q1", "Q12", "Q123", "Q1234",
                                               "Q12345"}));

    // A set from the program is shown and is no edit.
    code.SetText("ZZ");
    model.Refresh();
    EXPECT_EQ(Shown(codePath), QStringLiteral("ZZ"));
    EXPECT_EQ(edits.size(), 11u);
}

TEST_F(TextInputRender, ReturnTabAndShiftReachTheKeyInputAndTabWalksTheFieldsUpToTheEnds) {
    Click(namePath);
    Type("Aria");
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_TRUE(canvas.keyInput.GetKeyDown(ui::Key::returnKey));
    EXPECT_EQ(submits, std::vector<std::string>{"Aria"});
    canvas.keyInput.Clear();

    // The locked and the hidden field are passed over; at either end the focus stays.
    env.scene.Start();
    Key(Qt::Key_Tab);
    EXPECT_TRUE(canvas.keyInput.GetKeyDown(ui::Key::tab));
    EXPECT_TRUE(Focused(emailPath));
    canvas.keyInput.Clear();
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Focused(emailPath));
    canvas.keyInput.Clear();
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(Focused(namePath));
    canvas.keyInput.Clear();
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(Focused(codePath));
    canvas.keyInput.Clear();
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(Focused(codePath));
    canvas.keyInput.Clear();
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Focused(namePath));
    EXPECT_FALSE(Focused(lockedPath));
    EXPECT_EQ(Part(hiddenPath, "input")->isVisible(), false);
    // Tab moved the focus and typed nothing.
    EXPECT_EQ(name.Text(), "Aria");
    EXPECT_EQ(email.Text(), "");

    canvas.keyInput.Clear();
    QTest::keyPress(&view, Qt::Key_Shift);
    QTest::keyRelease(&view, Qt::Key_Shift);
    EXPECT_TRUE(canvas.keyInput.GetKeyDown(ui::Key::shift));
    EXPECT_FALSE(canvas.keyInput.GetKeyDown(ui::Key::returnKey));
}

TEST_F(TextInputRender, AFieldThatAsksForTheFocusGetsItOnceDrawn) {
    hidden.Focus();
    model.Refresh();
    EXPECT_FALSE(Focused(hiddenPath));
    email.Focus();
    model.Refresh();
    EXPECT_TRUE(Focused(emailPath));
    Type("a@b");
    EXPECT_EQ(email.Text(), "a@b");
}

TEST_F(TextInputRender, EachKindOfFieldAsksForItsKeyboard) {
    code.contentType = ui::ContentType::code;
    email.contentType = ui::ContentType::emailAddress;
    name.contentType = ui::ContentType::password;
    model.Refresh();
    const auto hints = [this](const char* path) {
        return Qt::InputMethodHints(Part(path, "input")->property("inputMethodHints").toInt());
    };
    // Typed as they are: no capitals, corrections or predicted words, which end with a blank.
    const Qt::InputMethodHints asTyped = Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText;
    EXPECT_EQ(hints(emailPath) & (asTyped | Qt::ImhEmailCharactersOnly),
              asTyped | Qt::ImhEmailCharactersOnly);
    EXPECT_EQ(hints(codePath) & (asTyped | Qt::ImhEmailCharactersOnly), asTyped);
    EXPECT_TRUE(hints(namePath).testFlag(Qt::ImhHiddenText));
    EXPECT_EQ(Part(namePath, "input")->property("echoMode").toInt(), 2); // TextInput.Password
    EXPECT_EQ(hints(lockedPath), Qt::ImhNone);
}

TEST_F(TextInputRender, AFocusedFieldShowsItsCaretInsideItsPadding) {
    Click(emailPath);
    const QImage frame = Grab(QStringLiteral("text-fields"));
    const QRect field = Pixels(emailPath);
    constexpr QRgb caretColour = 0xff3b6ea5;
    const QRect padding(field.left() + 3, field.top() + 6, 10, field.height() - 12);
    EXPECT_GT(testing::CountColour(frame, padding, caretColour, 12), field.height() / 2);
    // An unfocused field shows no caret.
    EXPECT_EQ(testing::CountColour(frame, Pixels(namePath).adjusted(3, 6, -3, -6), caretColour, 12), 0);
}

TEST_F(TextInputRender, ATextLongerThanTheFieldStaysInsideItsPadding) {
    // A press on the padding focuses the field as one on its text does.
    QTest::mouseClick(&view, Qt::LeftButton, {},
                      QPoint(Pixels(namePath).left() + 3, Pixels(namePath).center().y()));
    ASSERT_TRUE(Focused(namePath));
    Type("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    ASSERT_EQ(name.Text().size(), 64U);
    const QRect field = Pixels(namePath);
    // The text's colour, give or take its edges; the caret and the focused border are blue.
    constexpr QRgb textColour = 0xff1d232a;
    const int band = field.height() - 12;
    // Between the border (2 pixels while focused) and the padding's inner edge, 8 pixels in.
    const QRect left(field.left() + 2, field.top() + 6, 6, band);
    const QRect right(field.right() - 7, field.top() + 6, 6, band);
    const QRect inside(field.left() + 10, field.top() + 6, field.width() - 20, band);
    // Scrolled to its end, and back at its start.
    for (const auto& [scrolled, key] : {std::pair{"end", Qt::Key_End}, std::pair{"start", Qt::Key_Home}}) {
        SCOPED_TRACE(scrolled);
        QTest::keyClick(&view, key);
        const QImage frame = Grab(QStringLiteral("text-field-scrolled-") + QString::fromLatin1(scrolled));
        EXPECT_EQ(testing::CountColour(frame, left, textColour, 60), 0);
        EXPECT_EQ(testing::CountColour(frame, right, textColour, 60), 0);
        EXPECT_GT(testing::CountColour(frame, inside, textColour, 60), band * 10);
    }
}

// A field of several lines on its own: Return there starts a new line and is no key for the screens.
class TextAreaRender : public ::testing::Test, public testing::RenderedCanvas {
protected:
    void SetUp() override {
        message.placement = {{0, 0}, {1, 0}, {16, 16}, {-16, 216}};
        message.fontSize = 18;
        message.onSubmit.Add([this](const std::string& text) { submits.push_back(text); });
        ASSERT_TRUE(Show(400, 400));
    }

    ui::TextArea& message = canvas.AddChild("Form").AddChild<ui::TextArea>("Message");
    std::vector<std::string> submits;
};

TEST_F(TextAreaRender, ReturnStartsANewLineThatReachesTheTree) {
    Click("Canvas/Form/Message");
    Type("first");
    QTest::keyClick(&view, Qt::Key_Return);
    Type("second");
    EXPECT_EQ(message.Text(), "first\nsecond");
    EXPECT_EQ(Part("Canvas/Form/Message", "input")->property("text").toString(),
              QStringLiteral("first\nsecond"));
    EXPECT_FALSE(canvas.keyInput.GetKeyDown(ui::Key::returnKey));
    EXPECT_TRUE(submits.empty());
}

} // namespace
} // namespace talemoot
