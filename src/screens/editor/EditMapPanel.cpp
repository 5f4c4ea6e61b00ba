/*
 * Builds a modal column describing the map on view and turns its buttons into calls on the map,
 * model and dialog singletons. Show fills the rows once through Describe; nothing here refreshes
 * them while the panel stays open. Rename, delete and party moves run as chains of callbacks: the
 * first step hides the panel and hands on the map's id, and the later steps look the map up again
 * by that id, since it may have gone before the answer comes. The singletons may be absent, so the
 * steps test those pointers before using them.
 */
#include "screens/editor/EditMapPanel.h"

#include "board/Map.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "board/MultiDeleteTool.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/Controls.h"
#include "screens/common/DesignateCreaturesView.h"
#include "screens/common/DialogView.h"
#include "screens/common/FlashView.h"
#include "screens/editor/EditLightingView.h"
#include "screens/editor/EditMapView.h"
#include "screens/editor/EditorWidgets.h"
#include "screens/editor/MapPlayerVisionView.h"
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
    // The lambda holds the widget's address, not the reference parameter, which ends with this
    // call.
    Controls::AddButton(form.buttons, "Close", "Close", [shown = &root] { shown->SetActive(false); });
    auto& heading = AddLabel(form.content, "Heading");
    heading.SetText("<b>Map</b>");
    heading.fontSize = 20;
    return form.content;
}

// A caption, the value's label and the button "Edit" that edits it, in a row.
ui::Label& AddEditedRow(ui::Widget& parent, std::string_view name, std::string_view caption,
                        std::string_view buttonText, std::function<void()> edit) {
    // AddValueRow returns the value's label, so the row itself is reached as its parent; the
    // button joins it there, after the caption and value.
    ui::Label& value = AddValueRow(parent, name, caption);
    Controls::AddButton(*value.Parent(), "Edit", buttonText, std::move(edit)).sizeHints.preferredWidth = 128;
    return value;
}

} // namespace

// Members are initialised in the order the header declares them, which must keep root before body,
// body before its rows, and localSection before the lighting and vision rows. The same order adds
// the widgets to the column, so moving a declaration moves its row.
EditMapPanel::EditMapPanel(ui::Widget& parent)
    : root(parent.AddChild("EditMapPanel"))
    , body(AddBody(root))
    , nameText(AddLabel(body, "Name"))
    , currentText(AddValueRow(body, "Current", "Current map:"))
    , makeCurrentMapButton(Controls::AddButton(body, "MakeCurrent", "Make current"))
    , localSection(body.AddChild("Local"))
    , lightingText(
          AddEditedRow(localSection, "Lighting", "Lighting:", "Edit lighting", [this] { EditLighting(); }))
    , visionText(
          AddEditedRow(localSection, "Vision", "Vision:", "Edit vision", [this] { EditPlayerVision(); }))
    , worldMapRow(AddLabel(body, "WorldMap")) {
    Controls::Column(localSection, 10);
    nameText.fontSize = 18;
    // The cast holds because worldMapRow was bound to the result of AddLabel; the member is kept
    // as a plain widget, as later code just shows or hides it.
    static_cast<ui::Label&>(worldMapRow).SetText("World map");
    makeCurrentMapButton.onClick.Add([this] { MakeCurrent(); });
    Controls::AddButton(body, "EditTiles", "Edit tiles", [this] { Edit(); });
    Controls::AddButton(body, "Rename", "Rename", [this] { Rename(); });
    Controls::AddButton(body, "MultiDelete", "Delete things", [this] { MultiDelete(); });
    Controls::AddButton(body, "MoveParty", "Move party here", [this] { MoveParty(); });
    Controls::AddButton(body, "Delete", "Delete map", [this] { Delete(); });
    // A token stays 0 when its manager is absent at construction, and the destructor reads 0 as
    // nothing to remove.
    if (PlayManager::instance) {
        disconnectToken = PlayManager::instance->onDisconnectCallbacks.Add([this] { Hide(); });
    }
    if (MapManager::instance) {
        switchToken = MapManager::instance->mapSwitchedCallbacks.Add([this] { Hide(); });
    }
    root.SetActive(false);
}

// The callbacks capture this, so they must come off both lists before the panel goes. Either
// manager may already have been destroyed, hence the second look at its pointer.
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

// With no map on view the labels keep their former text. LiteralText is needed because a map's
// name is free text and the labels read markup, as the heading's bold tags show.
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
    // The two rows exclude each other: a world map shows its caption in place of lighting and
    // vision, whose texts are set above even while hidden.
    localSection.SetActive(!map->world);
    worldMapRow.SetActive(map->world);
}

void EditMapPanel::MakeCurrent() {
    MapManager* maps = MapManager::instance;
    const Map* map = maps ? maps->VisibleMap() : nullptr;
    if (!map) {
        return;
    }
    // Describe hides the button for a current map, but it ran when the panel was shown, and the
    // current map may have changed since.
    if (maps->VisibleMapIsCurrent()) {
        ScreenPort::Prompt("Already the current map.");
        return;
    }
    // Both conditions are needed to refuse: during initiative a local map can still be made
    // current, and so can a world map outside it.
    if (map->world && TurnManager::InInitiative()) {
        ScreenPort::Prompt("Can't change to world map while in initiative.");
        return;
    }
    maps->SetCurrentMap();
    Hide();
}

void EditMapPanel::Edit() {
    Hide();
    ScreenPort::Get().SelectMapTab();
}

void EditMapPanel::EditLighting() {
    Hide();
    EditLightingView::Show();
}

void EditMapPanel::EditPlayerVision() {
    Map* map = MapManager::instance ? MapManager::instance->VisibleMap() : nullptr;
    if (!map) {
        return;
    }
    Hide();
    MapPlayerVisionView::Show(*map);
}

void EditMapPanel::MultiDelete() {
    Hide();
    MultiDeleteTool::Show();
}

void EditMapPanel::Rename() {
    const Map* map = MapManager::instance ? MapManager::instance->VisibleMap() : nullptr;
    if (!map) {
        return;
    }
    Hide();
    // The id is copied into the callback; the map pointer is good for this call alone.
    DialogView::PromptForString(
        "Rename map", [this, id = map->id](const std::string& name) { DoRename(id, name); }, {}, map->name);
}

// Repeats through its own prompt until the name is free or unchanged. Renaming "Keep" to "Cave"
// when NameTaken reports "Cave" asks again; answering "Keep" then matches the present name and
// ends without a rename.
void EditMapPanel::DoRename(const std::string& mapId, const std::string& name) {
    MapManager* maps = MapManager::instance;
    const Map* map = maps ? maps->Get(std::string_view(mapId)) : nullptr;
    if (!map || name == map->name) {
        return;
    }
    if (maps->NameTaken(name, mapId)) {
        DialogView::PromptForString(
            "Name '" + ui::LiteralText(name) + "' already taken.\n\nRename map",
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
        "Remove the " + ui::LiteralText(map->name) +
            " map.\n\nThis will delete all of the items contained in the map.\n\nAre you sure you "
            "want to delete?",
        [this, id = map->id] { ConfirmDelete(id); });
}

// Reached after the first confirmation, so player characters are looked for as the map stands at
// that moment. Finding one asks a second time before DoDelete; otherwise deletion follows at once.
void EditMapPanel::ConfirmDelete(const std::string& mapId) {
    const Map* map = MapManager::instance ? MapManager::instance->Get(std::string_view(mapId)) : nullptr;
    if (!map) {
        return;
    }
    if (map->ContainsPlayer()) {
        DialogView::Confirm(
            "'" + ui::LiteralText(map->name) +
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
    // Edits are reverted before the tab changes, because EditMapView asks about unsaved changes if
    // its tab is left while they stand. Removal comes last, once the editor has been dealt with.
    if (EditMapView::Editing()) {
        MapManager::instance->Revert();
        ScreenPort::Get().SelectChatTab();
    }
    MapManager::instance->Remove(mapId);
}

void EditMapPanel::MoveParty() {
    const Map* map = MapManager::instance ? MapManager::instance->VisibleMap() : nullptr;
    if (!map) {
        return;
    }
    Hide();
    EntityChoice choice;
    if (ModelManager::instance) {
        for (const PlayerCharacter* character : ModelManager::instance->PlayerCharacters()) {
            choice.eligibleIds.push_back(character->id);
        }
    }
    // Also covers an absent ModelManager, which leaves the list empty; the chooser requires at
    // least one member, so it could not be satisfied.
    if (choice.eligibleIds.empty()) {
        FlashView::Flash("No PCs to move!");
        return;
    }
    // The chooser's heading is plain text: the name shows as written.
    choice.heading = "Move party to " + map->name;
    choice.message = "Who do you want to move?";
    choice.confirmText = "Move";
    choice.defaultSelection = true;
    choice.minimum = 1;
    // The chooser answers later, so the callback keeps its own copy of the id and passes it on
    // with the chosen members.
    choice.result = [this, id = map->id](std::vector<std::string> members) {
        MovePartyWhere(id, members);
    };
    DesignateCreaturesView::Show(std::move(choice));
}

void EditMapPanel::MovePartyWhere(const std::string& mapId, const std::vector<std::string>& memberIds) {
    if (memberIds.empty()) {
        FlashView::Flash("No PCs to move!");
        return;
    }
    // The ids are captured by value because the square is picked after this call has returned. An
    // empty optional means no square was chosen, and the move ends there.
    square.Ask("Move party", [this, mapId, memberIds](std::optional<engine::Vector2Int> near) {
        if (!near) {
            FlashView::Flash("No position selected!");
            return;
        }
        DoMoveParty(mapId, memberIds, *near);
    });
}

void EditMapPanel::DoMoveParty(const std::string& mapId, const std::vector<std::string>& memberIds,
                               engine::Vector2Int near) {
    MapManager* maps = MapManager::instance;
    ModelManager* models = ModelManager::instance;
    // MoveToMap is given a square but no map, so the map on view must still be the one the square
    // was asked for.
    if (!maps || !models || !maps->VisibleMap() || maps->VisibleMap()->id != mapId) {
        return;
    }
    // Members deleted since they were chosen are left behind.
    std::vector<Entity*> members;
    for (const std::string& id : memberIds) {
        if (Entity* member = models->GetEntity(id)) {
            members.push_back(member);
        }
    }
    // Unsaved tile edits are dropped before the move, and stay dropped even if the move is
    // refused; a refusal also leaves the present tab selected.
    maps->Revert();
    if (models->MoveToMap(members, near, true)) {
        ScreenPort::Get().SelectChatTab();
    }
}

} // namespace talemoot
