/*
 * Builds one row of the maps menu and handles its View control. Initialize fills the row from a
 * map and keeps only the id, so the map object need not outlive the call. GoTo loads the map at
 * once when there are no unsaved changes and otherwise asks first; both paths end in LoadMap,
 * which passes the id to the menu.
 */
#include "screens/editor/MapsMenuRow.h"

#include "board/Map.h"
#include "board/MapManager.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "screens/editor/MapsMenu.h"
#include "sync/ErrorLogger.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/RichText.h"
#include "util/StringExtensions.h"

namespace talemoot {

namespace {

// On a phone's panel: the name, the marker and the control side by side, the control a finger wide.
constexpr float nameWidth = 166;
constexpr float activeWidth = 64;
constexpr float viewWidth = 80;

ui::Image& AddRow(ui::Widget& parent, std::string_view name) {
    auto& row = parent.AddChild<ui::Image>(name);
    row.color = engine::Color{0.9f, 0.87f, 0.8f, 1};
    auto& layout = row.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    layout.padding = {8, 4, 8, 4};
    // Two gaps of 6 and the three preferred widths come to 166 + 80 + 64 + 12 = 322, before the
    // padding.
    layout.spacing = 6;
    layout.childAlignment = ui::Alignment::middleLeft;
    return row;
}

ui::Label& AddName(ui::Widget& row) {
    auto& label = row.AddChild<ui::Label>("Name");
    label.fontSize = Controls::fontSize;
    label.richText = true;
    label.sizeHints.preferredWidth = nameWidth;
    return label;
}

ui::Widget& AddActive(ui::Widget& row) {
    auto& marker = row.AddChild<ui::Label>("Active");
    marker.fontSize = 14;
    marker.SetText("<i>current</i>");
    marker.richText = true;
    marker.sizeHints.preferredWidth = activeWidth;
    return marker;
}

ui::Button& AddView(ui::Widget& row) {
    auto& button = Controls::AddButton(row, "View", "View");
    button.sizeHints.preferredWidth = viewWidth;
    return button;
}

} // namespace

// The background comes first because the other three are added to it, and their order here is
// their order in the row.
MapsMenuRow::MapsMenuRow(ui::Widget& parent, std::string_view name)
    : background(AddRow(parent, name))
    , nameText(AddName(background))
    , viewButton(AddView(background))
    , activeIndicator(AddActive(background)) {
    viewButton.onClick.Add([this] { GoTo(); });
}

std::string MapsMenuRow::RowName(std::string_view mapName) {
    // The cut is made on the plain name. Initialize applies LiteralText afterwards, so whatever
    // that adds neither counts towards the limit nor gets cut.
    return StringExtensions::Truncate(StringExtensions::Capitalize(mapName), nameLimit, "...");
}

void MapsMenuRow::Initialize(const Map& map) {
    mapId = map.id;
    // Names come from other users: shown as written, never as markup.
    nameText.SetText(ui::LiteralText(RowName(map.name)));
    // This is the game's current map, which can differ from the one visible on this device.
    const Map* current = MapManager::instance ? MapManager::instance->CurrentMap() : nullptr;
    activeIndicator.SetActive(!map.id.empty() && current != nullptr && current->id == map.id);
    viewButton.interactable = !map.id.empty();
}

void MapsMenuRow::GoTo() {
    const MapManager* maps = MapManager::instance;
    // Without a map manager there is nothing to ask about either, and the call goes straight on.
    if (!maps || !maps->Changes()) {
        LoadMap();
        return;
    }
    const Map* visible = maps->VisibleMap();
    ShowOptions options;
    options.useVerticalButtons = false;
    options.showInputField = false;
    options.allowBackgroundCancel = false;
    DialogView::Show(
        "You have unsaved changes to " + (visible ? visible->name : std::string()),
        {"Continue editing", "Lose changes"},
        [this](int index, const std::string&) {
            // The index follows the button list: 1 is "Lose changes" and loads this row's map,
            // while 0 is "Continue editing" and just hides the menu.
            if (index == 1) {
                LoadMap();
            } else if (menu) {
                menu->root.SetActive(false);
            }
        },
        options);
}

void MapsMenuRow::LoadMap() const {
    // Fill sets the menu on rows for existing maps; the row for a map being added has none.
    if (!menu) {
        ErrorLogger::Log("could not find mapsMenu");
        return;
    }
    menu->LoadMap(mapId);
}

} // namespace talemoot
