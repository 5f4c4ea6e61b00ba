/*
 * Runs the bottom sheet: its tabs, its height and the share of the screen left to the board. The
 * constructor builds the widget tree under a temporary parent, and Attach later moves it under the
 * real host. Drags, double taps and keyboard changes all end in Resize(float), which clamps the
 * top edge and then updates the sheet, the board's rectangle and the camera viewport from it. Tabs
 * hold references into the tree and back to the panel, so methods on both sides first check that
 * the tree still exists.
 */
#include "screens/common/BottomPanel.h"

#include "board/CameraManager.h"
#include "engine/Scene.h"
#include "play/PlayManager.h"
#include "screens/common/Controls.h"
#include "screens/common/KeyboardWatcher.h"
#include "screens/common/Pulsing.h"
#include "ui/BottomOffsets.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"

#include <algorithm>
#include <string>

namespace talemoot {

namespace {

constexpr float tabRowHeight = 44;
constexpr float tabWidth = 96;
// The camera draws 5 units further into the sheet than the board's lower edge.
constexpr float boardOverlap = BottomPanel::boardOverlap;
constexpr float cameraOverlap = 85;

ui::Widget& AddPanel(ui::Widget& panels, std::string_view name) {
    auto& panel = panels.AddChild(name);
    panel.SetActive(false);
    return panel;
}

ui::Button& AddTabButton(BottomPanel& owner, std::string_view label) {
    auto& button = owner.Tabs().AddChild<ui::Button>(label);
    button.GetLabel().SetText(label);
    button.sizeHints.preferredWidth = tabWidth;
    // Shown once a screen fills the panel.
    button.SetActive(false);
    return button;
}

} // namespace

// Uses the owner's tab row and panel area, so both must exist before a tab is created. The dot is
// a child of the button and therefore comes after it.
BottomPanelTab::BottomPanelTab(BottomPanel& panelOwner, std::string_view label)
    : SceneObject(std::string(label) + "Tab")
    , background(AddTabButton(panelOwner, label))
    , notificationPrompt(Controls::AddDot(background))
    , panel(AddPanel(panelOwner.Panels(), label))
    , owner(panelOwner) {
    all.push_back(this);
    background.onClick.Add([this] {
        // A click that arrives while the tab is being dragged must not switch panels.
        if (!dragging) {
            Select();
        }
    });
    background.onTapCount.Add([this](int32_t taps) { Tapped(taps); });
    background.onBeginDrag.Add([this](engine::Vector2) { dragging = true; });
    background.onDrag.Add([this](engine::Vector2 pointer) { owner.Resize(pointer); });
    background.onEndDrag.Add([this](engine::Vector2) { dragging = false; });
    if (!panel.IsActive()) {
        background.background = unselectedColor;
    }
}

BottomPanelTab::~BottomPanelTab() {
    // Select walks the raw pointers in this list, so a destroyed tab has to leave it.
    std::erase(all, this);
}

void BottomPanelTab::Select() {
    // A tab without a view would leave the sheet blank: the shown tab stays.
    if (!owner.HasTree() || !filled) {
        return;
    }
    notificationPrompt.SetActive(false);
    panel.SetActive(true);
    background.background = selectedColor;
    for (BottomPanelTab* tab : all) {
        if (tab != this) {
            tab->Unselect();
        }
    }
}

void BottomPanelTab::Unselect() {
    // background and panel are references into the owner's tree and dangle once that tree is
    // destroyed.
    if (!owner.HasTree()) {
        return;
    }
    background.background = unselectedColor;
    panel.SetActive(false);
}

void BottomPanelTab::Tapped(int32_t tapCount) {
    if (!dragging && tapCount == 2) {
        owner.ToggleExpand();
    }
}

BottomPanel::BottomPanel()
    : SceneObject("BottomPanel")
    , detached(std::make_unique<ui::Widget>())
    , root(&detached->AddChild("BottomPanel"))
    , sheet(&root->AddChild<ui::Image>("Sheet"))
    , tabRow(&sheet->AddChild("Tabs"))
    , panels(&sheet->AddChild("Panels"))
    , transferring(engine::Hidden(tabRow->AddChild<ui::Label>("Transferring")))
    , bottomCover(root->AddChild<ui::Image>("BottomCover")) {
    // The sheet is kept as a plain Widget pointer but was created as an Image, which makes this
    // downcast valid.
    static_cast<ui::Image*>(sheet)->color = engine::Color{0.93f, 0.94f, 0.96f, 1};
    bottomCover.color = engine::Color{0.93f, 0.94f, 0.96f, 1};
    tabRow->placement = {{0, 0}, {1, 0}, {0, 0}, {0, tabRowHeight}};
    auto& row = tabRow->SetLayoutGroup<ui::HorizontalLayoutGroup>();
    row.spacing = 2;
    row.childForceExpandHeight = true;
    panels->placement = {{0, 0}, {1, 1}, {0, tabRowHeight}, {0, 0}};
    auto& marker = static_cast<ui::Label&>(transferring);
    marker.SetText("\u2022\u2022\u2022");
    marker.fontSize = 20;
    marker.alignment = ui::Alignment::middleCenter;
    marker.sizeHints.preferredWidth = 40;
    // The marker pulses while it shows.
    auto& pulse = GetScene().Create<Pulsing>(marker);
    pulse.colors = {engine::Color{0.23f, 0.43f, 0.65f, 1}, engine::Color{0.7f, 0.78f, 0.88f, 1}};
    pulse.speed = 1.2f;

    // The tabs come after the tab row and the panel area, because each tab adds its button and
    // panel to them.
    chatTab = &GetScene().Create<BottomPanelTab>(*this, "Chat");
    actionsTab = &GetScene().Create<BottomPanelTab>(*this, "Actions");
    inventoryTab = &GetScene().Create<BottomPanelTab>(*this, "Inventory");
    detailsTab = &GetScene().Create<BottomPanelTab>(*this, "Details");
    addTab = &GetScene().Create<BottomPanelTab>(*this, "Add");
    mapTab = &GetScene().Create<BottomPanelTab>(*this, "Map");
    // The chat panel is this panel's own: the chat log and the chat field fill it. The layout keeps
    // the log above the field in the pass that sizes the field, so no frame shows the log under it.
    chatTab->filled = true;
    chatTab->panel.SetLayoutGroup<ui::FooterLayoutGroup>();
    chatTab->background.SetActive(true);

    topOffset = originalTopOffset;
    ui::PlaceTopAbove(sheet->placement, topOffset);
    ui::PlaceBottomAbove(sheet->placement, 0);
    ui::PlaceTopAbove(bottomCover.placement, 0);
    root->onBecameVisible.Add([this] { StartRoutine(ResizeAfterTwoFrames()); });
    // Clearing root is what the other methods test for; the widget pointers and references below
    // it are dead from then on.
    treeGoneToken = root->onDestroyed.Add([this] { root = nullptr; });
}

BottomPanel::~BottomPanel() {
    // If the tree outlives the panel, its destroyed callback would otherwise write through a dead
    // this.
    if (root != nullptr) {
        root->onDestroyed.Remove(treeGoneToken);
    }
}

void BottomPanel::Attach(ui::Widget& host, ui::Widget* cameraArea) {
    // Only the first call moves the tree. Later calls just change the camera area and lay
    // everything out again.
    if (detached && root != nullptr) {
        host.AddChild(detached->TakeChild(*root));
        detached.reset();
    }
    mainCameraArea = cameraArea;
    Resize(topOffset);
}

void BottomPanel::Start() {
    bottomOffset = SafeBottom();
    PlaceBottom(bottomOffset);
    if (KeyboardWatcher* keyboard = KeyboardWatcher::instance) {
        keyboard->onHeightChanged.Add([this](float height) { OnKeyboardHeightChanged(height); });
    }
    if (PlayManager* play = PlayManager::instance) {
        play->onGMChangeCallbacks.Add([this] { Refresh(); });
    }
}

void BottomPanel::Refresh() {
    // Counted even when the tree is gone.
    ++refreshes;
    if (root == nullptr) {
        return;
    }
    const bool gmMode = PlayManager::instance != nullptr && PlayManager::instance->IsGmMode();
    addTab->background.SetActive(gmMode && addTab->filled);
    mapTab->background.SetActive(gmMode && mapTab->filled);
}

bool BottomPanel::Resize(engine::Vector2 pointer) {
    if (const ui::Canvas* canvas = Canvas()) {
        Resize(ui::OffsetAboveBottom(*canvas, pointer.y));
    }
    // Judged on the height after clamping, without the part under the bottom offset. With the
    // default 320 the sheet counts as expanded above 480. Without a canvas the height stays as it
    // was, but the flag is still worked out.
    expanded = originalTopOffset * 1.5f < topOffset - bottomOffset;
    return expanded;
}

void BottomPanel::Resize(float newTopOffset) {
    if (root == nullptr) {
        return;
    }
    const float height = CanvasHeight();
    // When the lower limit lies above the upper one, the lower one wins. A canvas not yet sized sets
    // no upper limit: the height asked for stays until the canvas has one.
    const float upper = height > 0 ? std::min(newTopOffset, 0.9f * height) : newTopOffset;
    // On an 800 unit canvas with bottom offset 0 the top stays between 150 and 720. With a bottom
    // offset of 600 the lower limit is 750, and that one is used.
    topOffset = std::max(bottomOffset + minHeight, upper);
    ui::PlaceTopAbove(sheet->placement, topOffset);
    if (mainCameraArea != nullptr) {
        ui::PlaceBottomAbove(mainCameraArea->placement, topOffset - boardOverlap);
    }
    CameraManager* cameras = CameraManager::instance;
    // A height of zero would divide by zero below. It also covers a missing canvas, so Canvas()
    // can be dereferenced after this check.
    if (cameras == nullptr || !(height > 0)) {
        return;
    }
    // The board is drawn only above the sheet, its lower 85 units over the sheet's top.
    const float d = (topOffset - cameraOverlap) / height;
    const float width = Canvas()->Size().x;
    cameras->mainCamera.viewport = {0, 0, width, (1 - d) * height};
}

void BottomPanel::OnKeyboardHeightChanged(float keyboardHeight) {
    if (root == nullptr) {
        return;
    }
    // The larger of the two, not their sum: the keyboard covers the bottom inset as well.
    bottomOffset = std::max(SafeBottom(), keyboardHeight);
    PlaceBottom(bottomOffset);
    // A normal sheet moves with the keyboard and keeps its visible height: a keyboard growing from
    // 0 to 300 lifts the top from 320 to 620. An expanded sheet keeps its top, and Resize raises
    // it only if less than minHeight would remain.
    if (!expanded) {
        topOffset += keyboardHeight - lastKeyboardHeight;
    }
    Resize(topOffset);
    lastKeyboardHeight = keyboardHeight;
}

bool BottomPanel::ToggleExpand() {
    const ui::Canvas* canvas = Canvas();
    // Divided by the scale factor to get canvas units: 600 at a factor of 2 adds 300 to the height
    // asked for.
    const float keyboard =
        canvas != nullptr ? KeyboardWatcher::Height(*canvas) / canvas->ScaleFactor() : 0.0f;
    if (originalTopOffset * 1.5f > topOffset) {
        Resize(2 * originalTopOffset + keyboard);
        expanded = true;
    } else {
        Resize(originalTopOffset + keyboard);
        expanded = false;
    }
    return expanded;
}

// topOffset is read after the wait, so a height set during those two frames is kept.
engine::Routine BottomPanel::ResizeAfterTwoFrames() {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    // Also brings the camera's viewport back after the play layer was hidden.
    Resize(topOffset);
}

const ui::Canvas* BottomPanel::Canvas() const {
    return root != nullptr ? ui::CanvasOf(*root) : nullptr;
}

float BottomPanel::CanvasHeight() const {
    const ui::Canvas* canvas = Canvas();
    return canvas != nullptr ? canvas->Size().y : 0.0f;
}

// The sheet's bottom and the cover's top share this edge, so the cover fills the strip beneath the
// sheet.
void BottomPanel::PlaceBottom(float offset) {
    ui::PlaceBottomAbove(sheet->placement, offset);
    ui::PlaceTopAbove(bottomCover.placement, offset);
}

float BottomPanel::SafeBottom() const {
    const ui::Canvas* canvas = Canvas();
    return canvas != nullptr ? canvas->SafeArea().bottom : 0.0f;
}

} // namespace talemoot
