#pragma once

#include "engine/Color.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "ui/Widget.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace talemoot {

namespace ui {
class Button;
class Canvas;
class Image;
class Label;
} // namespace ui

class BottomPanel;

// One tab of the bottom panel: its button in the sheet's tab row, the panel it shows and the dot that
// marks unseen content. The tabs of every panel form one radio group, `all`.
class BottomPanelTab : public engine::SceneObject {
public:
    BottomPanelTab(BottomPanel& owner, std::string_view label = "Tab");
    ~BottomPanelTab() override;

    static inline std::vector<BottomPanelTab*> all;

    // Shows this tab's panel in the selected colour, hides its dot, and unselects every other tab;
    // nothing for a tab that no screen has filled.
    void Select();
    void Unselect();

    // The tab's button, painted in the selected or unselected colour.
    ui::Button& background;
    ui::Widget& notificationPrompt;
    ui::Widget& panel;
    engine::Color selectedColor{0.85f, 0.89f, 0.95f, 1};
    engine::Color unselectedColor{0.71f, 0.75f, 0.8f, 1};
    // Whether a screen has put its content into the panel: a tab without any shows no button.
    bool filled = false;

private:
    void Tapped(int32_t tapCount);
    bool dragging = false;

    BottomPanel& owner;
};

// The sheet at the bottom of the play screen: the tabs and their panels, and the marker shown while
// a sent log is on its way. It can be dragged between its limits, toggles between a normal and an
// expanded height, follows the on-screen keyboard and gives the main camera the screen above it.
// Offsets and heights are in canvas units, counted upward from the canvas's bottom.
//
// Its tree ("BottomPanel": "Sheet" with "Tabs" and "Panels", and "BottomCover" under it) is built
// with the panel and shown once attached under the play screen.
class BottomPanel : public engine::SceneObject, public engine::Singleton<BottomPanel> {
    // First: the tree is built before the members that point into it.
    std::unique_ptr<ui::Widget> detached;
    ui::Widget* root;
    ui::Widget* sheet;
    ui::Widget* tabRow;
    ui::Widget* panels;

public:
    // The board's lower edge lies this far under the sheet's top: what sits over the board's
    // bottom keeps this much above it.
    static constexpr float boardOverlap = 80;

    BottomPanel();
    ~BottomPanel() override;

    // Puts the tree under host; cameraArea is the board's rectangle, kept above the sheet.
    void Attach(ui::Widget& host, ui::Widget* cameraArea);
    // Whether the tree is still there: a host destroyed before the panel takes it along.
    bool HasTree() const { return root != nullptr; }
    ui::Widget& Root() const { return *root; }
    ui::Widget& Sheet() const { return *sheet; }
    ui::Widget& Tabs() const { return *tabRow; }
    ui::Widget& Panels() const { return *panels; }

    // Shows the add and map tabs exactly in GM mode (and once a screen filled them).
    void Refresh();
    int Refreshes() const { return refreshes; }
    // The tab's drag step: the sheet's top follows the pointer (canvas y, downwards); gives expanded.
    bool Resize(engine::Vector2 pointer);
    // The one place that sets the sheet's height.
    void Resize(float newTopOffset);
    void OnKeyboardHeightChanged(float keyboardHeight);
    // The double tap: normal to expanded and back; gives the new expanded.
    bool ToggleExpand();

    float TopOffset() const { return topOffset; }
    float BottomOffset() const { return bottomOffset; }
    bool Expanded() const { return expanded; }

    BottomPanelTab* chatTab = nullptr;
    BottomPanelTab* actionsTab = nullptr;
    BottomPanelTab* inventoryTab = nullptr;
    BottomPanelTab* detailsTab = nullptr;
    BottomPanelTab* addTab = nullptr;
    BottomPanelTab* mapTab = nullptr;
    ui::Widget& transferring;
    ui::Image& bottomCover;
    ui::Widget* mainCameraArea = nullptr;
    float minHeight = 150;
    float originalTopOffset = 320;

protected:
    void Start() override;

private:
    engine::Routine ResizeAfterTwoFrames();
    const ui::Canvas* Canvas() const;
    float CanvasHeight() const;
    void PlaceBottom(float offset);
    float SafeBottom() const;

    CallbackList<>::Token treeGoneToken = 0;
    float topOffset = 0;
    float bottomOffset = 0;
    float lastKeyboardHeight = 0;
    bool expanded = false;
    int refreshes = 0;
};

} // namespace talemoot
