/*
 * These rows of the details panel let the GM move an entity to another map and assign it to a
 * player or take it away. A move passes through a chain of dialogs: confirm if there are unsaved
 * changes, choose a map, pick a point, then move. Since each answer comes later, the steps hand on
 * the entity's id rather than a pointer and look the entity up again. Changes of owner are sent as
 * records through LogManager, with a chat line beside them when a user is signed in.
 */
#include "sheets/details/ActionDetailRows.h"

#include "board/Map.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "play/PlayManager.h"
#include "play/TargetSelector.h"
#include "rules/Entity.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/DialogView.h"
#include "screens/common/FlashView.h"
#include "sheets/details/DetailsView.h"
#include "sync/APIWrapper.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "util/StringExtensions.h"

namespace talemoot {
namespace {

// Null when the entity is not found or there is no ModelManager; each later step of a dialog chain
// tests for this.
Entity* Registered(const std::string& id) {
    return ModelManager::instance ? ModelManager::instance->GetEntity(id) : nullptr;
}

// A borrowed pointer: PlayManager keeps ownership of the game, so use it within the call and don't
// store it.
const Game* OpenGame() {
    return PlayManager::instance ? PlayManager::instance->currentGame.get() : nullptr;
}

void SelectChat() {
    if (BottomPanel::instance && BottomPanel::instance->chatTab) {
        BottomPanel::instance->chatTab->Select();
    }
}

// The entity's modify record with its new owner, and the signed-in user's chat line about it.
bool SendOwner(const Entity& entity, std::string_view ownerId, const std::string& message) {
    // The change of owner goes first and the chat line second, both in one SendChanges call. With
    // nobody signed in the owner still changes, just without the line.
    std::vector<ChangeData> changes;
    ChangeData modify = entity.ModifyChange();
    modify.Set("player_id", ownerId);
    changes.push_back(std::move(modify));
    if (APIWrapper::instance && APIWrapper::instance->currentPlayer) {
        changes.push_back(APIWrapper::instance->currentPlayer->MessageChange(message));
    }
    return LogManager::instance && LogManager::instance->SendChanges(std::move(changes));
}

} // namespace

MapIdDetailRow::MapIdDetailRow()
    : button{&AddChild<ui::Button>("Move")} {
    button->GetLabel().SetText("Move");
    SizeButtonBeside(*button);
    button->onClick.Add([this] { MoveClick(); });
}

// The value is kept for Value() and lastValue, but the name shown comes from the map the panel's
// entity is on. If that map can't be found the text is empty and the button hidden.
void MapIdDetailRow::Set(std::string_view value) {
    mapId = std::string(value);
    lastValue = mapId;
    const Entity* entity = PanelEntity();
    const Map* map = entity && MapManager::instance ? MapManager::instance->Get(entity->MapId()) : nullptr;
    // Move is offered only to the GM, and not for an entity on a world map.
    button->SetActive(GmMode() && map != nullptr && !map->world);
    valueText->SetText(map ? map->name : std::string());
    valueText->SetActive(true);
}

void MapIdDetailRow::MoveClick() {
    const DetailsView* panel = Panel();
    const Entity* entity = PanelEntity();
    if (panel == nullptr || entity == nullptr) {
        return;
    }
    if (!panel->changes) {
        MoveWhichMap(entity->id);
        return;
    }
    // The callback copies the id, because the entity may be gone by the time the GM confirms.
    DialogView::Confirm(StringExtensions::Capitalize(entity->Name()) +
                            " has unsaved changes that will be lost. Move anyway?",
                        [this, id = entity->id] { MoveWhichMap(id); });
}

void MapIdDetailRow::MoveWhichMap(const std::string& entityId) {
    const Entity* entity = Registered(entityId);
    if (entity == nullptr || MapManager::instance == nullptr) {
        return;
    }
    std::vector<DetailChoice> maps;
    for (const Map* map : MapExtensions::Local(MapManager::instance->RecentlyUsedMaps())) {
        maps.push_back({map->id, map->name});
    }
    // A cancelled dialog gives an empty optional, and the chain ends there with nothing changed.
    DialogView::Choose<DetailChoice>(
        "Move to which map?", std::move(maps),
        [this, entityId](std::optional<DetailChoice> chosen) {
            if (chosen) {
                MoveWhere(entityId, chosen->id);
            }
        },
        {.useVerticalButtons = true, .cancel = true, .allowBackgroundCancel = true});
}

// Checks both ids again, as either the entity or the map may have gone while the dialog was open.
void MapIdDetailRow::MoveWhere(const std::string& entityId, const std::string& chosenMapId) {
    const Entity* entity = Registered(entityId);
    if (entity == nullptr || MapManager::instance == nullptr ||
        MapManager::instance->Get(chosenMapId) == nullptr) {
        return;
    }
    // The chosen map is loaded before the point is asked for, because the position is meant for
    // that map.
    MapManager::instance->Load(chosenMapId);
    TargetSelector::Choose("Move " + entity->Name(), TargetOptions::Point(),
                           [this, entityId, chosenMapId](const TargetSelection& selection) {
                               const auto position = selection.PositionInt();
                               // Stopping here leaves the entity where it was, though the Load
                               // above has already been asked for.
                               if (!position) {
                                   FlashView::Flash("No position selected!");
                                   return;
                               }
                               Move(entityId, chosenMapId, *position);
                           });
}

void MapIdDetailRow::Move(const std::string& entityId, const std::string& chosenMapId,
                          engine::Vector2Int position) {
    Entity* entity = Registered(entityId);
    if (entity == nullptr || ModelManager::instance == nullptr) {
        return;
    }
    ModelManager::instance->MoveToMap(*entity, chosenMapId, position);
    SelectChat();
}

PlayerDetailRow::PlayerDetailRow()
    : removeButton{&AddChild<ui::Button>("Remove")}
    , setButton{&AddChild<ui::Button>("Set")} {
    removeButton->GetLabel().SetText("Unassign");
    setButton->GetLabel().SetText("Assign");
    SizeButtonBeside(*removeButton);
    SizeButtonBeside(*setButton);
    removeButton->onClick.Add([this] { RemovePlayer(); });
    setButton->onClick.Add([this] { SetPlayer(); });
}

// An id that matches no player in the open game shows as "none". In GM mode exactly one of the two
// buttons is active, Assign without an owner and Unassign with one; outside it neither is.
void PlayerDetailRow::Set(std::string_view value) {
    playerId = std::string(value);
    lastValue = playerId;
    const Game* game = OpenGame();
    const Player* player = game ? game->GetPlayer(playerId) : nullptr;
    valueText->SetText(player ? player->name : "none");
    setButton->SetActive(player == nullptr && GmMode());
    removeButton->SetActive(player != nullptr && GmMode());
}

void PlayerDetailRow::SetPlayer() {
    const Game* game = OpenGame();
    const Entity* entity = PanelEntity();
    if (game == nullptr || entity == nullptr) {
        return;
    }
    const APIWrapper* api = APIWrapper::instance;
    std::vector<DetailChoice> players;
    for (const Player& player : game->players) {
        // Leaves out the signed-in user. With nobody signed in, every player of the game is
        // offered.
        if (!api || !api->currentPlayer || api->currentPlayer->id != player.id) {
            players.push_back({player.id, player.name});
        }
    }
    if (players.empty()) {
        FlashView::Flash("No players.");
        return;
    }
    DialogView::Choose<DetailChoice>(
        "Assign " + entity->Name() + " to which player?", std::move(players),
        [this, entityId = entity->id](std::optional<DetailChoice> chosen) { DoSet(entityId, chosen); },
        {.useVerticalButtons = true, .cancel = true, .allowBackgroundCancel = false});
}

// Receives an empty choice when the dialog is cancelled. It sends the records but leaves playerId
// and the row's text alone; those change through Set.
void PlayerDetailRow::DoSet(const std::string& entityId, const std::optional<DetailChoice>& player) {
    const Entity* entity = Registered(entityId);
    if (!player || entity == nullptr) {
        return;
    }
    SendOwner(*entity, player->id, "assigned " + entity->Name() + " to " + player->name + ".");
}

void PlayerDetailRow::RemovePlayer() {
    const Entity* entity = PanelEntity();
    if (entity == nullptr) {
        return;
    }
    const Game* game = OpenGame();
    const Player* owner = game && entity->player ? game->GetPlayer(entity->player->id) : nullptr;
    // The name for the chat line comes from the open game's player list, or else from the entity's
    // own player, and is empty if it has neither.
    const std::string ownerName = owner ? owner->name : entity->player ? entity->player->name : std::string();
    // The owner is cleared by sending the word "none" as the id, not an empty string.
    SendOwner(*entity, "none", "unassigned " + entity->Name() + " from " + ownerName + ".");
}

} // namespace talemoot
