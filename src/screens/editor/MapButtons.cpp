/*
 * Builds the GM's map bar and keeps it in step with the game. The log, the map manager and the
 * viewed player each call Refresh, which alone decides whether the bar shows and what name it
 * carries. The two buttons open the screens that MapScreens owns.
 */
#include "screens/editor/MapButtons.h"

#include "board/Map.h"
#include "board/MapManager.h"
#include "play/PlayManager.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/Controls.h"
#include "screens/common/UI.h"
#include "screens/editor/EditMapPanel.h"
#include "screens/editor/MapScreens.h"
#include "screens/editor/MapsMenu.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "ui/LayoutGroup.h"
#include "ui/RichText.h"
#include "util/StringExtensions.h"

namespace talemoot {

namespace {

constexpr float nameWidth = 200;
constexpr float mapsWidth = 80;

void Dress(ui::Button& button, float width) {
    button.sizeHints.preferredWidth = width;
    button.GetLabel().fontSize = Controls::fontSize;
    button.GetLabel().alignment = ui::Alignment::middleCenter;
}

} // namespace

MapButtons::MapButtons(ui::Widget& parent)
    : root(parent.AddChild("MapButtons"))
    , mapNameText(root.AddChild<ui::Button>("MapName"))
    , mapsButton(root.AddChild<ui::Button>("Maps")) {
    // Over the bottom left of the board, above the sheet and clear of the compass on a phone.
    constexpr float bottom = -BottomPanel::boardOverlap - Controls::margin;
    // Both anchors sit at the bottom left corner, so the offsets give the size: nameWidth + 6 +
    // mapsWidth is 200 + 6 + 80 = 286 wide. The 6 must match the row spacing below.
    root.placement = {{0, 1},
                      {0, 1},
                      {Controls::margin, bottom - Controls::height},
                      {Controls::margin + nameWidth + 6 + mapsWidth, bottom}};
    auto& row = root.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    row.spacing = 6;
    row.childForceExpandHeight = true;
    Dress(mapNameText, nameWidth);
    Dress(mapsButton, mapsWidth);
    mapNameText.GetLabel().richText = true;
    mapsButton.GetLabel().SetText("Maps");
    mapNameText.onClick.Add([this] { Edit(); });
    mapsButton.onClick.Add([this] { OpenMapsMenu(); });
    // Each callback captures this, so its token is kept for the destructor to remove. A manager
    // that isn't there leaves its token at 0.
    if (LogManager::instance) {
        logToken = LogManager::instance->logReceivedCallbacks.Add([this] { Refresh(); });
    }
    if (MapManager::instance) {
        mapsToken = MapManager::instance->delegates.Add([this] { Refresh(); });
    }
    if (PlayManager::instance) {
        viewToken = PlayManager::instance->viewPlayerChangedCallbacks.Add([this] { Refresh(); });
    }
    // The callbacks report later changes, so the first state has to be read here.
    Refresh();
}

// The managers may be gone before the bar is, so each is checked again, and a token of 0 means
// nothing was added.
MapButtons::~MapButtons() {
    if (LogManager::instance && logToken != 0) {
        LogManager::instance->logReceivedCallbacks.Remove(logToken);
    }
    if (MapManager::instance && mapsToken != 0) {
        MapManager::instance->delegates.Remove(mapsToken);
    }
    if (PlayManager::instance && viewToken != 0) {
        PlayManager::instance->viewPlayerChangedCallbacks.Remove(viewToken);
    }
}

void MapButtons::Refresh() {
    const bool gmMode = PlayManager::instance && PlayManager::instance->IsGmMode();
    // Not while a full-screen board tool has the play layer hidden.
    root.SetActive(gmMode && !UI::Hidden());
    const Map* visible = MapManager::instance ? MapManager::instance->VisibleMap() : nullptr;
    // Without a visible map, or outside GM mode, the label keeps its last text.
    if (gmMode && visible) {
        // The label reads rich text, so the name is made literal. It is cut first, so the cut
        // counts the name's own characters and can't split what LiteralText adds.
        mapNameText.GetLabel().SetText(ui::LiteralText(BarName(visible->name)));
    }
}

std::string MapButtons::BarName(std::string_view mapName) {
    return StringExtensions::Truncate(mapName, nameLimit, "...");
}

// Either the screens or the panel in them may be missing; both end as a logged error and the bar
// stays usable.
void MapButtons::Edit() {
    EditMapPanel* panel = MapScreens::instance ? MapScreens::instance->panel.get() : nullptr;
    if (!panel) {
        ErrorLogger::Log("No EditMapPanel found", true);
        return;
    }
    panel->Show();
}

void MapButtons::OpenMapsMenu() {
    MapsMenu* menu = MapScreens::instance ? MapScreens::instance->menu.get() : nullptr;
    if (!menu) {
        ErrorLogger::Log("No MapsMenu found", true);
        return;
    }
    menu->Show();
}

} // namespace talemoot
