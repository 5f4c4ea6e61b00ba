#include "screens/editor/EditMapPanel.h"

#include "board/Map.h"
#include "board/MapManager.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "screens/editor/EditMapView.h"
#include "screens/editor/EditorWidgets.h"
#include "sync/ScreenPort.h"
#include "ui/LayoutGroup.h"
#include "ui/RichText.h"
#include "util/TextForm.h"

namespace talemoot {

using editor_widgets::AddLabel;
using editor_widgets::AddValueRow;

namespace {

// The panel's column, under its heading.
ui::Widget& AddBody(ui::Widget& root) {
    const Controls::ModalForm form = Controls::AddModalForm(root);
    Controls::AddButton(form.buttons, "Close", "Close", [shown = &root] { shown->SetActive(false); });
    auto& heading = AddLabel(form.content, "Heading");
    heading.SetText("<b>Map</b>");
    heading.fontSize = 20;
    return form.content;
}

} // namespace

EditMapPanel::EditMapPanel(ui::Widget& parent)
    : root(parent.AddChild("EditMapPanel"))
    , body(AddBody(root))
    , nameText(AddLabel(body, "Name"))
    , currentText(AddValueRow(body, "Current", "Current map:"))
    , makeCurrentMapButton(Controls::AddButton(body, "MakeCurrent", "Make current"))
    , localSection(body.AddChild("Local"))
    , lightingText(AddValueRow(localSection, "Lighting", "Lighting:"))
    , visionText(AddValueRow(localSection, "Vision", "Vision:"))
    , worldMapRow(AddLabel(body, "WorldMap")) {
    Controls::Column(localSection, 10);
    nameText.fontSize = 18;
    static_cast<ui::Label&>(worldMapRow).SetText("World map");
    makeCurrentMapButton.onClick.Add([this] { MakeCurrent(); });
    Controls::AddButton(body, "Rename", "Rename").onClick.Add([this] { Rename(); });
    Controls::AddButton(body, "Delete", "Delete").onClick.Add([this] { Delete(); });
    if (PlayManager::instance) {
        disconnectToken = PlayManager::instance->onDisconnectCallbacks.Add([this] { Hide(); });
    }
    if (MapManager::instance) {
        switchToken = MapManager::instance->mapSwitchedCallbacks.Add([this] { Hide(); });
    }
    root.SetActive(false);
}

EditMapPanel::~EditMapPanel() {
    if (PlayManager::instance && disconnectToken != 0) {
        PlayManager::instance->onDisconnectCallbacks.Remove(disconnectToken);
    }
    if (MapManager::instance && switchToken != 0) {
        MapManager::instance->mapSwitchedCallbacks.Remove(switchToken);
    }
}

void EditMapPanel::Show() {
    root.SetActive(true);
    Describe();
}

void EditMapPanel::Describe() {
    const MapManager* maps = MapManager::instance;
    const Map* map = maps ? maps->VisibleMap() : nullptr;
    if (!map) {
        return;
    }
    const bool current = maps->VisibleMapIsCurrent();
    nameText.SetText(ui::LiteralText(map->name));
    currentText.SetText(current ? "yes" : "no");
    makeCurrentMapButton.SetActive(!current);
    lightingText.SetText(TextForm(map->lighting.lightLevel));
    visionText.SetText(TextForm(map->visionSetting));
    localSection.SetActive(!map->world);
    worldMapRow.SetActive(map->world);
}

void EditMapPanel::MakeCurrent() {
    MapManager* maps = MapManager::instance;
    const Map* map = maps ? maps->VisibleMap() : nullptr;
    if (!map) {
        return;
    }
    if (maps->VisibleMapIsCurrent()) {
        ScreenPort::Prompt("Already the current map.");
        return;
    }
    if (map->world && TurnManager::InInitiative()) {
        ScreenPort::Prompt("Can't change to world map while in initiative.");
        return;
    }
    maps->SetCurrentMap();
    Hide();
}

void EditMapPanel::Rename() {
    const Map* map = MapManager::instance ? MapManager::instance->VisibleMap() : nullptr;
    if (!map) {
        return;
    }
    Hide();
    DialogView::PromptForString(
        "Rename map", [this, id = map->id](const std::string& name) { DoRename(id, name); }, {}, map->name);
}

void EditMapPanel::DoRename(const std::string& mapId, const std::string& name) {
    MapManager* maps = MapManager::instance;
    const Map* map = maps ? maps->Get(std::string_view(mapId)) : nullptr;
    if (!map || name == map->name) {
        return;
    }
    if (maps->NameTaken(name, mapId)) {
        DialogView::PromptForString(
            "Name '" + name + "' already taken.\n\nRename map",
            [this, mapId](const std::string& retry) { DoRename(mapId, retry); }, {}, name);
        return;
    }
    maps->Rename(mapId, name);
}

void EditMapPanel::Delete() {
    const MapManager* maps = MapManager::instance;
    const Map* map = maps ? maps->VisibleMap() : nullptr;
    if (!map) {
        return;
    }
    Hide();
    if (maps->VisibleMapIsCurrent()) {
        ScreenPort::Prompt("Can't delete the current map.");
        return;
    }
    DialogView::Confirm(
        "Remove the " + map->name +
            " map.\n\nThis will delete all of the items contained in the map.\n\nAre you sure you "
            "want to delete?",
        [this, id = map->id] { ConfirmDelete(id); });
}

void EditMapPanel::ConfirmDelete(const std::string& mapId) {
    const Map* map = MapManager::instance ? MapManager::instance->Get(std::string_view(mapId)) : nullptr;
    if (!map) {
        return;
    }
    if (map->ContainsPlayer()) {
        DialogView::Confirm(
            "'" + map->name +
                "' contains player's characters, are you absolutely sure you want to delete the map "
                "and all of the objects on that map?",
            [this, mapId] { DoDelete(mapId); });
        return;
    }
    DoDelete(mapId);
}

void EditMapPanel::DoDelete(const std::string& mapId) {
    if (!MapManager::instance) {
        return;
    }
    if (EditMapView::Editing()) {
        MapManager::instance->Revert();
        ScreenPort::Get().SelectChatTab();
    }
    MapManager::instance->Remove(mapId);
}

} // namespace talemoot
