/*
 * Drives a dialog and a text field together in a window and checks that each click and key reaches
 * the right one of the two. DialogView's static calls open the dialog that the fixture made in its
 * scene. model.Refresh() then carries the tree's new state to the Qt items, so it comes between a
 * change made by the program and a look at the items. The callbacks write to locals of the test,
 * which is how it sees what was pressed. Each test runs once per window size.
 */
#include "RenderedCanvas.h"
#include "screens/common/DialogView.h"
#include "support/TestEnvironment.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/TextField.h"

#include <QImage>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace talemoot {
namespace {

// Buttons are numbered from zero: Button1 is the second one, and runs Confirm's second callback.
constexpr const char* okPath = "Canvas/Dialog/Panel/Buttons/Button1";
constexpr const char* fieldPath = "Canvas/Name";

struct ScreenSize {
    int width;
    int height;
};

class DialogRender : public ::testing::TestWithParam<ScreenSize>, public testing::RenderedCanvas {
protected:
    void SetUp() override {
        // A field of the test's own, drawn over the dialog's dimmed background, for typing into.
        field.placement = {{0, 0}, {1, 0}, {16, 16}, {-16, 52}};
        field.fontSize = 18;
        field.alignment = ui::Alignment::middleLeft;
        field.placeholder = "Your name";
        field.onTextEdited.Add([this](const std::string& text) { edits.push_back(text); });
        ASSERT_TRUE(Show(GetParam().width, GetParam().height));
    }

    testing::TestEnvironment env;
    // The order of these members matters: the dialog is made in env's scene, and the field's
    // initialiser attaches the dialog, so neither can move above what it uses.
    DialogView& dialog = env.scene.Create<DialogView>();
    ui::TextField& field = FieldOverDialog();
    std::vector<std::string> edits;

private:
    // Attaching the dialog first puts the field after it among the canvas's children, so the field
    // is drawn on top. The other way round, the dimmed background would cover the field and take
    // its clicks.
    ui::TextField& FieldOverDialog() {
        dialog.AttachView(canvas);
        return canvas.AddChild<ui::TextField>("Name");
    }
};

TEST_P(DialogRender, TheSecondButtonAndTypedTextReachTheTree) {
    std::vector<std::size_t> pressed;
    DialogView::Confirm(
        "Leave the table? Your seat stays free for a while.", [&] { pressed.push_back(0); },
        [&] { pressed.push_back(1); });
    model.Refresh();

    QQuickItem* ok = Item(okPath);
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ok->isVisible());
    // Shown where the tree put it.
    const ui::Rect& okRect = canvas.Find(okPath)->GetRect();
    const QRectF shown = ok->mapRectToScene(ok->boundingRect());
    EXPECT_EQ(shown, QRectF(static_cast<qreal>(okRect.x), static_cast<qreal>(okRect.y),
                            static_cast<qreal>(okRect.width), static_cast<qreal>(okRect.height)));

    QQuickItem* input = Item(fieldPath);
    ASSERT_NE(input, nullptr);
    QTest::mouseClick(&view, Qt::LeftButton, {}, Centre(*input));
    Type("Aria");
    // One edit per key, each with the whole text so far.
    EXPECT_EQ(edits, (std::vector<std::string>{"A", "Ar", "Ari", "Aria"}));
    EXPECT_EQ(field.Text(), "Aria");
    EXPECT_TRUE(pressed.empty()); // the click into the field pressed no button

    // A set from the program is shown but never comes back as an edit.
    field.SetText("Bryn");
    model.Refresh();
    // End puts the cursor behind the last letter, so that the "e" typed below is appended. The key
    // changes no text, so the count stays at 4.
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(field.Text(), "Bryn");
    EXPECT_EQ(edits.size(), 4u);
    Type("e");
    EXPECT_EQ(edits.back(), "Bryne");

    const QImage frame = Grab(QStringLiteral("dialog-%1x%2").arg(GetParam().width).arg(GetParam().height));
    // The button is drawn: its rectangle holds its fill, its border and its label, not one colour.
    const QRect pixels = shown.toAlignedRect().intersected(frame.rect());
    ASSERT_FALSE(pixels.isEmpty());
    std::set<QRgb> colours;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            colours.insert(frame.pixel(x, y));
        }
    }
    // A bare fill would give one colour and a plain border a second, so the check asks for more
    // than two.
    EXPECT_GT(colours.size(), 2u);

    QTest::mouseClick(&view, Qt::LeftButton, {}, Centre(*ok));
    EXPECT_EQ(pressed, (std::vector<std::size_t>{1}));
    EXPECT_FALSE(dialog.IsShowing());
    EXPECT_FALSE(ok->isVisible());
}

TEST_P(DialogRender, ATapBesideThePanelClosesACancellableDialogAndATapOnThePanelDoesNot) {
    int closed = 0;
    DialogView::Prompt("Tap beside me.", [&] { ++closed; }, {.allowBackgroundCancel = true});
    model.Refresh();
    QQuickItem* message = Item("Canvas/Dialog/Panel/MessageScroll/Viewport/Content/Message");
    ASSERT_NE(message, nullptr);
    // The panel lies over the background, so a tap on its message must not fall through and
    // cancel.
    QTest::mouseClick(&view, Qt::LeftButton, {}, Centre(*message));
    model.Refresh();
    EXPECT_TRUE(dialog.IsShowing());
    EXPECT_EQ(closed, 0);

    // Near the bottom of the screen, far from the panel.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(GetParam().width / 2, GetParam().height - 20));
    model.Refresh();
    EXPECT_FALSE(dialog.IsShowing());
    // Cancelling by the background runs the prompt's one callback, though no button was pressed.
    EXPECT_EQ(closed, 1);
}

TEST_P(DialogRender, ReturnPressesTheOnlyButtonAndReachesNoFieldAndEscapeCancels) {
    std::vector<std::string> submits;
    field.onSubmit.Add([&](const std::string& text) { submits.push_back(text); });
    int closed = 0;
    DialogView::Prompt("Saved.", [&] { ++closed; });
    model.Refresh();
    QTest::mouseClick(&view, Qt::LeftButton, {}, Centre(*Item(fieldPath)));
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Item("Canvas/Dialog")->isVisible());
    // The field that has the focus never saw the Return the dialog took.
    EXPECT_TRUE(submits.empty());
    // The Return is gone from the canvas's key input too, so code that polls it can't act on the
    // same key again.
    EXPECT_FALSE(canvas.keyInput.GetKeyDown(ui::Key::returnKey));
    // With the dialog closed the same key does reach the field. This shows that the field had the
    // focus, and that the list above was empty because the dialog took the key.
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(submits.size(), 1U);

    std::string ran;
    DialogView::Confirm(
        "Leave the table?", [&] { ran = "confirm"; }, [&] { ran = "cancel"; },
        {.allowBackgroundCancel = true});
    model.Refresh();
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(ran, "cancel");
    EXPECT_FALSE(Item("Canvas/Dialog")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Sizes, DialogRender, ::testing::Values(ScreenSize{390, 844}, ScreenSize{1280, 800}),
                         [](const auto& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

} // namespace
} // namespace talemoot
