/*
 * Covers the bottom sheet, from choosing a tab to the effect on the board and the camera.
 * Selecting a tab swaps the visible panel, unless the tab has no view to show. Drags, double taps
 * and the keyboard height move the sheet's edges, and the board's lower edge and the camera's
 * viewport are derived from the sheet's top. Positions are read after a canvas layout, while
 * keyboard changes and the return of the camera's viewport need scene frames to arrive.
 */
#include "screens/common/BottomPanel.h"

#include "board/CameraManager.h"
#include "board/MapManager.h"
#include "engine/PointerSnapshot.h"
#include "screens/common/KeyboardWatcher.h"
#include "screens/common/UI.h"
#include "screens/play/ChatField.h"
#include "screens/play/ChatLogView.h"
#include "support/LogScene.h"
#include "support/PhoneCanvas.h"
#include "support/TestEnvironment.h"
#include "ui/Button.h"
#include "ui/Image.h"

#include <gtest/gtest.h>
#include <string>

namespace talemoot {
namespace {

constexpr std::string_view chatTabPath = "Canvas/BottomPanel/Sheet/Tabs/Chat";
constexpr std::string_view chatFieldPath = "Canvas/BottomPanel/Sheet/Panels/Chat/ChatField/Input/Field";

TEST(BottomPanel, SelectingATabShowsOnlyItsPanelAndHidesItsDot) {
    testing::TestEnvironment env;
    auto& bottom = env.scene.Create<BottomPanel>();
    auto& other = env.scene.Create<BottomPanelTab>(bottom);
    other.panel.SetActive(true);
    // Both dots are lit beforehand, so the checks can tell that just the selected tab's dot goes
    // out.
    bottom.chatTab->notificationPrompt.SetActive(true);
    other.notificationPrompt.SetActive(true);

    bottom.chatTab->Select();
    EXPECT_TRUE(bottom.chatTab->panel.IsActive());
    EXPECT_FALSE(bottom.chatTab->notificationPrompt.IsActive());
    EXPECT_FALSE(other.panel.IsActive());
    EXPECT_TRUE(other.notificationPrompt.IsActive());
    EXPECT_EQ(bottom.chatTab->background.background, bottom.chatTab->selectedColor);
    EXPECT_EQ(other.background.background, other.unselectedColor);
    EXPECT_EQ(BottomPanel::instance, &bottom);
}

TEST(BottomPanel, ATabWithoutAViewKeepsTheChatShownAlsoWhenTheGmLoadsAMapWithoutFloor) {
    testing::LogScene scene;
    testing::PhoneCanvas phone;
    // The sheet is attached before the chat log and the chat field because those two place their
    // widgets under its chat panel.
    scene.bottom.Attach(phone.canvas, nullptr);
    auto& chatLog = scene.env.scene.Create<ChatLogView>(scene.chat);
    auto& field = scene.env.scene.Create<ChatField>();
    chatLog.AttachView(scene.bottom.chatTab->panel);
    field.AttachView(scene.bottom.chatTab->panel);
    scene.Frames(1);
    BottomPanelTab& chat = *scene.bottom.chatTab;
    chat.Select();
    // An active panel is not enough here: the input field must also have a width and a height, or
    // there would be nothing to tap. The argument names the step in a failure message.
    const auto chatShown = [&](const std::string& what) {
        phone.canvas.Update();
        EXPECT_TRUE(chat.panel.IsActiveInHierarchy()) << what;
        EXPECT_EQ(chat.background.background, chat.selectedColor) << what;
        EXPECT_TRUE(phone.Visible("Canvas/BottomPanel/Sheet/Panels/Chat/ChatLogView")) << what;
        EXPECT_TRUE(phone.Visible(chatFieldPath)) << what;
        const engine::Rect input = phone.canvas.Find(chatFieldPath)->GetRect();
        EXPECT_GT(input.width, 0) << what;
        EXPECT_GT(input.height, 0) << what;
    };
    chatShown("at first");

    // The shown map has no floor: the GM is sent to the map tab, which no screen has built yet.
    ASSERT_TRUE(scene.open.play.IsGmMode());
    scene.maps.Load(MapManager::startMapId);
    ASSERT_FALSE(scene.maps.HasTiles());
    chatShown("an empty map loaded");
    for (BottomPanelTab* tab : {scene.bottom.actionsTab, scene.bottom.inventoryTab, scene.bottom.detailsTab,
                                scene.bottom.addTab, scene.bottom.mapTab}) {
        tab->Select();
        chatShown(tab->Name());
        EXPECT_FALSE(tab->panel.IsActive()) << tab->Name();
    }

    // A tab with a view still takes over.
    scene.bottom.mapTab->filled = true;
    scene.bottom.mapTab->Select();
    EXPECT_TRUE(scene.bottom.mapTab->panel.IsActive());
    EXPECT_FALSE(chat.panel.IsActive());
}

// A sheet on a canvas of 390 by 1000 units, the board above it and the main camera.
class SheetTest : public ::testing::Test {
protected:
    SheetTest() {
        phone.canvas.SetScreenSize(390, 1000);
        board.color = engine::Color{0, 0, 0, 0};
        bottom.Attach(phone.canvas, &board);
        env.scene.Start();
        phone.canvas.Update();
    }

    // Canvas y grows downwards, so the distance from the bottom edge is 1000 - y. The 1000 is the
    // height set in the constructor; once a test changes the screen size, this helper no longer
    // applies.
    float SheetTop() {
        phone.canvas.Layout();
        return 1000 - bottom.Sheet().GetRect().y;
    }
    // Measured like the top, so 0 means that the sheet rests on the canvas's bottom edge.
    float SheetBottom() {
        phone.canvas.Layout();
        return 1000 - bottom.Sheet().GetRect().yMax();
    }
    // The frame is needed for the watcher to notice the new height and pass it on to the sheet.
    void Keyboard(float height) {
        phone.canvas.SetKeyboardHeightPixels(height);
        env.Frames(1);
    }

    // Members are initialised in the order of declaration, and the references below are made from
    // env and phone, so these two must stay first.
    testing::TestEnvironment env;
    testing::PhoneCanvas phone;
    ui::Image& board = phone.canvas.AddChild<ui::Image>("Board");
    KeyboardWatcher& keyboard = env.scene.Create<KeyboardWatcher>(phone.canvas);
    CameraManager& cameras = env.scene.Create<CameraManager>();
    BottomPanel& bottom = env.scene.Create<BottomPanel>();
};

TEST_F(SheetTest, DraggingTheTabMovesTheTopWithinItsLimitsAndTheBoardAndCameraFollow) {
    EXPECT_EQ(SheetTop(), bottom.originalTopOffset);
    EXPECT_TRUE(phone.canvas.Drag(chatTabPath, ui::DragPhase::begin, {10, 600}));
    struct Case {
        float pointerY;
        float top;
    };
    // 0.9 of the canvas at most, bottomOffset + minHeight at least.
    for (const Case c : {Case{500, 500}, Case{20, 900}, Case{990, 150}, Case{600, 400}}) {
        // The top follows the pointer's own height above the bottom edge, not the distance
        // dragged: y 600 gives 1000 - 600 = 400, although the sheet started at 320. At y 20 the
        // result of 980 is cut to 900, and at y 990 the result of 10 is raised to 150.
        phone.canvas.Drag(chatTabPath, ui::DragPhase::step, {10, c.pointerY});
        EXPECT_EQ(SheetTop(), c.top) << c.pointerY;
        // The board reaches 80 units under the sheet: with the top at 500 its lower edge is at y =
        // 1000 - 420 = 580, while the sheet begins at y = 500.
        EXPECT_EQ(board.GetRect().yMax(), 1000 - (c.top - 80)) << c.pointerY;
    }
    // A click that ends a drag does not select.
    bottom.chatTab->panel.SetActive(false);
    phone.canvas.Click(chatTabPath);
    EXPECT_FALSE(bottom.chatTab->panel.IsActive());
    // Ending the drag makes the next click count as a selection again.
    phone.canvas.Drag(chatTabPath, ui::DragPhase::end, {10, 600});
    phone.canvas.Click(chatTabPath);
    EXPECT_TRUE(bottom.chatTab->panel.IsActive());

    phone.canvas.SetScreenSize(390, 800);
    bottom.Resize(405.0f);
    // d = (405 - 85) / 800 = 0.4 of the height lies under the camera's viewport.
    EXPECT_EQ(cameras.mainCamera.viewport, (engine::Rect{0, 0, 390, 0.6f * 800}));
    // Without a canvas height the viewport stays as it was, and so does the height asked for.
    phone.canvas.SetScreenSize(390, 0);
    bottom.Resize(300.0f);
    EXPECT_EQ(cameras.mainCamera.viewport, (engine::Rect{0, 0, 390, 0.6f * 800}));
    EXPECT_EQ(bottom.TopOffset(), 300);
}

TEST_F(SheetTest, ADoubleTapExpandsAndRestoresAndTheKeyboardRaisesTheSheet) {
    Keyboard(100);
    // A normal sheet: both edges rise with the keyboard.
    EXPECT_EQ(SheetBottom(), 100);
    EXPECT_EQ(SheetTop(), 320 + 100);
    phone.canvas.Click(chatTabPath);
    EXPECT_FALSE(bottom.Expanded());
    // The second argument is the tap count. Expanding doubles the resting height of 320, and the
    // keyboard's 100 is added on top, which gives 740.
    phone.canvas.Click(chatTabPath, 2);
    EXPECT_TRUE(bottom.Expanded());
    EXPECT_EQ(SheetTop(), 2 * 320 + 100);
    // An expanded sheet keeps its top.
    Keyboard(0);
    EXPECT_EQ(SheetBottom(), 0);
    EXPECT_EQ(SheetTop(), 2 * 320 + 100);
    phone.canvas.Click(chatTabPath, 2);
    EXPECT_FALSE(bottom.Expanded());
    // Restoring returns to 320 and not to the 420 from before the expansion, because the keyboard
    // has gone in the meantime.
    EXPECT_EQ(SheetTop(), 320);
    Keyboard(50);
    EXPECT_EQ(SheetTop(), 370);
    Keyboard(0);
    EXPECT_EQ(SheetTop(), 320);
}

TEST_F(SheetTest, TheKeyboardWatcherTellsOnlyOfChanges) {
    // The snapshot is shared between tests and is printed in the log line checked at the end, so
    // it is reset to get known values there.
    engine::PointerSnapshot::Current() = {};
    std::vector<float> heights;
    keyboard.onHeightChanged.Add([&heights](float height) { heights.push_back(height); });
    // Frames without a keyboard tell the listeners nothing, not even a first height of 0.
    env.Frames(3);
    Keyboard(200);
    env.Frames(2);
    // Heights are told in canvas units: at a scale factor of 2 the same 200 pixels become 100,
    // which counts as a change although the keyboard has not moved.
    phone.canvas.SetScaleFactor(2);
    env.Frames(1);
    Keyboard(0);
    EXPECT_EQ(heights, (std::vector<float>{200, 100, 0}));
    EXPECT_TRUE(env.Logged("pointer after keyboard disappeared: (0, 0) False"));
}

TEST_F(SheetTest, OnlyFilledTabsShowAndHidingTheLayerGivesTheCameraTheScreenUntilItIsShownAgain) {
    bottom.Refresh();
    for (const BottomPanelTab* tab :
         {bottom.actionsTab, bottom.inventoryTab, bottom.detailsTab, bottom.addTab, bottom.mapTab}) {
        EXPECT_FALSE(tab->background.IsActive()) << tab->Name();
    }
    EXPECT_TRUE(bottom.chatTab->background.IsActive());
    // The list is static, so this also shows that no tab from an earlier test is left in it.
    EXPECT_EQ(BottomPanelTab::all.size(), 6u);

    bottom.Resize(405.0f);
    UI::HideUI();
    EXPECT_TRUE(ScreensHidden::hidden);
    EXPECT_TRUE(UI::Hidden());
    EXPECT_FALSE(bottom.Root().IsActive());
    EXPECT_EQ(cameras.mainCamera.viewport, (engine::Rect{0, 0, 390, 1000}));
    UI::ShowUI();
    EXPECT_FALSE(ScreensHidden::hidden);
    phone.canvas.Update();
    env.Frames(1);
    // The viewport does not shrink as soon as the layer is shown again: it is still full after one
    // frame, and has 1000 - 320 = 680 units of height after three.
    EXPECT_EQ(cameras.mainCamera.viewport, (engine::Rect{0, 0, 390, 1000}));
    env.Frames(2);
    EXPECT_EQ(cameras.mainCamera.viewport, (engine::Rect{0, 0, 390, 1000 - (405 - 85)}));
}

} // namespace
} // namespace talemoot
