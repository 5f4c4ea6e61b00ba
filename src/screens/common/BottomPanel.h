#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "ui/Widget.h"

#include <vector>

namespace talemoot {

class BottomPanel;

// One tab of the bottom panel: its panel and its notification dot.
class BottomPanelTab : public engine::SceneObject {
public:
    explicit BottomPanelTab(BottomPanel& owner);

    // Shows this tab's panel, hides its dot and every other tab's panel.
    void Select();

    ui::Widget panel{false};
    ui::Widget notificationDot{false};

private:
    BottomPanel& owner;
};

// The panel under the board: chat and the other tabs, and the indicator shown
// while a log is on its way.
class BottomPanel : public engine::SceneObject, public engine::Singleton<BottomPanel> {
public:
    BottomPanel();

    // Shows the open game's tabs as they are now; so far it only counts how often it was asked.
    void Refresh() { ++refreshes; }
    int Refreshes() const { return refreshes; }

    ui::Widget transferring{false};
    BottomPanelTab* chatTab = nullptr;
    // The maps of the game, for a GM.
    BottomPanelTab* mapTab = nullptr;
    std::vector<BottomPanelTab*> tabs;

private:
    int refreshes = 0;
};

} // namespace talemoot
