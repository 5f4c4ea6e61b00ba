#include "screens/editor/MapsMenu.h"

#include "board/Map.h"
#include "board/MapManager.h"
#include "screens/common/DialogView.h"
#include "screens/editor/EditorWidgets.h"
#include "sync/LogManager.h"
#include "ui/LayoutGroup.h"
#include "ui/RichText.h"

namespace talemoot {

using editor_widgets::AddLabel;

MapsMenu::MapsMenu(ui::Widget& parent)
    : root(parent.AddChild("MapsMenu"))
    , selectedText(AddLabel(root, "Selected"))
    , noOtherMaps(AddLabel(root, "NoOtherMaps"))
    , mapsList(root.AddChild("Maps")) {
    root.SetLayoutGroup<ui::VerticalLayoutGroup>().spacing = 4;
    mapsList.SetLayoutGroup<ui::VerticalLayoutGroup>().spacing = 2;
    noOtherMaps.SetText("No other maps");
    if (LogManager::instance) {
        logToken = LogManager::instance->logReceivedCallbacks.Add([this] { Refresh(); });
    }
}

MapsMenu::~MapsMenu() {
    if (LogManager::instance && logToken != 0) {
        LogManager::instance->logReceivedCallbacks.Remove(logToken);
    }
}

void MapsMenu::ClearRows() {
    for (const auto& row : rows) {
        mapsList.RemoveChild(row->background);
    }
    rows.clear();
}

void MapsMenu::Refresh() {
    if (root.IsActive()) {
        Fill(std::nullopt);
    }
}

void MapsMenu::Fill(const std::optional<std::string>& adding) {
    if (!MapManager::instance) {
        return;
    }
    MapManager& maps = *MapManager::instance;
    const Map* visible = maps.VisibleMap();
    selectedText.SetText(ui::LiteralText(visible ? visible->name : std::string()));
    ClearRows();
    if (adding) {
        // Stands for the map until its record comes back and the next refresh shows its row.
        rows.push_back(std::make_unique<MapsMenuRow>(mapsList, "Row"));
        rows.back()->Initialize(Map("", "Adding: " + *adding));
    }
    for (const Map* map : maps.RecentlyUsedMaps()) {
        if (map == visible) {
            continue;
        }
        rows.push_back(std::make_unique<MapsMenuRow>(mapsList, "Row"));
        rows.back()->Initialize(*map);
        rows.back()->menu = this;
    }
    noOtherMaps.SetActive(rows.empty());
}

void MapsMenu::New() {
    Ask("Name of new map:", false, "");
}

void MapsMenu::NewWorldMap() {
    Ask("Name of new world map:", true, "");
}

void MapsMenu::Ask(std::string_view message, bool world, std::string_view defaultText) {
    DialogView::PromptForString(
        message, [this, world](const std::string& name) { AddNew(name, world); }, {}, defaultText);
}

void MapsMenu::AddNew(const std::string& name, bool world) {
    if (name.empty()) {
        Ask("Map name required", world, "");
        return;
    }
    if (!MapManager::instance) {
        return;
    }
    MapManager& maps = *MapManager::instance;
    if (maps.NameTaken(name)) {
        Ask("'" + name + "' already take.\n\nChoose a name", world, name);
        return;
    }
    const std::optional<std::string> id = maps.AddMap(name, world);
    if (!id) {
        return;
    }
    maps.AddRecent(*id);
    Fill(name);
}

void MapsMenu::LoadMap(const std::string& mapId) {
    if (!MapManager::instance) {
        return;
    }
    MapManager::instance->Load(mapId);
    root.SetActive(false);
    MapManager::instance->AddRecent(mapId);
}

} // namespace talemoot
