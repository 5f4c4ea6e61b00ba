/*
 * Shows the initiative entries first and then the players that no entry covers, in rows that are
 * reused from one rebuild to the next. Received logs and a change of the viewed player end in
 * UpdateLater, which folds them into one UpdateView at the end of the frame, or marks the view
 * stale until OnShown. The buttons don't edit the list: they ask the turn manager to enter or
 * leave initiative, and UpdateView later reads the outcome from the open game. Work that finishes
 * later holds a weak pointer to alive to learn whether the view still exists.
 */
#include "screens/play/InitiativeView.h"

#include "board/CameraManager.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "screens/common/Controls.h"
#include "screens/common/DesignateCreaturesView.h"
#include "screens/common/DialogView.h"
#include "screens/common/FlashView.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/LayoutGroup.h"
#include "ui/ScrollView.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace talemoot {

namespace {

constexpr float width = 220;
constexpr float rowHeight = 30;
constexpr float listHeight = 8 * rowHeight;
// Between the view and what it sits under, until the strip places it.
constexpr float gap = 8;

Game* OpenGame() {
    return PlayManager::instance ? PlayManager::instance->currentGame.get() : nullptr;
}

bool GmMode() {
    return PlayManager::instance && PlayManager::instance->IsGmMode();
}

ui::Widget& AddSection(ui::Widget& root, std::string_view name) {
    auto& section = root.AddChild(name);
    auto& row = section.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    row.spacing = 8;
    row.childForceExpandWidth = true;
    return section;
}

} // namespace

InitiativeView::InitiativeView()
    : ScreenView("InitiativeView") {}

// Both callbacks capture this, so they have to be gone before the view is.
InitiativeView::~InitiativeView() {
    if (LogManager::instance) {
        LogManager::instance->logReceivedCallbacks.Remove(logToken);
    }
    if (PlayManager::instance) {
        PlayManager::instance->viewPlayerChangedCallbacks.Remove(viewToken);
    }
}

void InitiativeView::Start() {
    if (LogManager::instance) {
        logToken = LogManager::instance->logReceivedCallbacks.Add([this] { UpdateLater(); });
    }
    // Viewing as a player hides the GM's controls.
    if (PlayManager::instance) {
        viewToken = PlayManager::instance->viewPlayerChangedCallbacks.Add([this] { UpdateLater(); });
    }
    UpdateView();
}

void InitiativeView::BuildView(ui::Widget& root) {
    root.placement = {{0, 0}, {0, 0}, {Controls::margin, gap}, {Controls::margin + width, gap}};
    root.fitter.verticalFit = ui::FitMode::preferredSize;
    auto& column = root.SetLayoutGroup<ui::VerticalLayoutGroup>();
    column.spacing = 6;
    column.childForceExpandWidth = true;

    controlInitativeSection = &AddSection(root, "ControlInitiative");
    enableInitiativeButton =
        &Controls::AddButton(*controlInitativeSection, "Start", "Start", [this] { EnableInitiative(); });
    disableInitiativeButton =
        &Controls::AddButton(*controlInitativeSection, "End", "End", [this] { DisableInitiative(); });
    multipleEntitiesSection = &AddSection(root, "MultipleEntities");
    Controls::AddButton(*multipleEntitiesSection, "Switch", "Switch", [this] { SwitchActiveEntity(); });

    scrollRect = &root.AddChild<ui::ScrollView>("Scroll");
    initiativesList = &scrollRect->Content();
    auto& list = initiativesList->SetLayoutGroup<ui::VerticalLayoutGroup>();
    list.spacing = 2;
    list.childForceExpandWidth = true;
    // Both sections stay hidden until an UpdateView with an open game decides about them; without
    // a game it returns early and changes nothing.
    controlInitativeSection->SetActive(false);
    multipleEntitiesSection->SetActive(false);
}

void InitiativeView::OnShown() {
    // The exchange clears the mark as it reads it, so showing the view again without news in
    // between costs no rebuild.
    if (std::exchange(stale, false)) {
        UpdateView();
    }
}

void InitiativeView::UpdateLater() {
    if (View() == nullptr || !ActiveInHierarchy() || !View()->IsActiveInHierarchy()) {
        stale = true;
        return;
    }
    // The first request of a frame schedules the rebuild and the later ones return here: three
    // logs in one frame give one UpdateView.
    if (std::exchange(updatePending, true)) {
        return;
    }
    // The view may be destroyed before the frame ends.
    GetScene().AtEndOfFrame([this, alive = std::weak_ptr<bool>(alive)] {
        if (!alive.expired()) {
            // Cleared before the rebuild, so that a request raised during it is scheduled anew
            // instead of being taken for this one.
            updatePending = false;
            UpdateView();
        }
    });
}

// The index may be at most rows.size(), where one row is appended; UpdateView keeps to this by
// counting up from zero. Rows are held by pointer because their click handlers capture their
// address, which growth of the vector must not change.
InitiativeRow& InitiativeView::RowAt(std::size_t index) {
    if (index == rows.size()) {
        auto row = std::make_unique<InitiativeRow>(*initiativesList, "Row" + std::to_string(index));
        row->background.sizeHints.minHeight = rowHeight;
        rows.push_back(std::move(row));
    }
    rows[index]->background.SetActive(true);
    return *rows[index];
}

void InitiativeView::UpdateView() {
    const PlayManager* play = PlayManager::instance;
    const Game* game = OpenGame();
    if (play == nullptr || game == nullptr || initiativesList == nullptr) {
        return;
    }
    ++updates;
    // A copy, because players with a row in the order are erased from it below while the game's
    // own list has to stay whole.
    std::vector<Player> players = game->players;
    std::size_t used = 0;
    const bool inInitiative = game->InInitiative();
    if (inInitiative) {
        for (const Initiative& entry : game->initiatives) {
            InitiativeRow& row = RowAt(used++);
            // The row is shown even when its entity is missing, and the turn manager is told about
            // the entry.
            if (!row.Initialize(entry) && TurnManager::instance) {
                TurnManager::instance->ReportMissingEntity(entry);
            }
            // With players A, B and C and entries for A's character and a creature without a
            // player, rows 0 and 1 are the entries, A is erased here, and B and C take rows 2 and
            // 3, so used ends at 4. A player with two entities in the order is erased once, and
            // the second pass finds nothing.
            if (row.player) {
                std::erase_if(players, [&](const Player& each) { return each.id == row.player->id; });
            }
        }
    }
    enableInitiativeButton->SetActive(!inInitiative && GmMode());
    disableInitiativeButton->SetActive(inInitiative && GmMode());
    for (const Player& player : players) {
        RowAt(used++).Initialize(player);
    }
    // Rows past used remain from a longer list and are hidden, not destroyed. During initiative
    // the value label is turned on again for player rows too, which Initialize had switched off:
    // left empty, it keeps their names in line with those of the entries.
    for (std::size_t index = 0; index < rows.size(); ++index) {
        rows[index]->background.SetActive(index < used);
        rows[index]->initiativeText.SetActive(inInitiative);
    }
    shownRows = used;
    // Each row counts 32, its height of 30 and the spacing of 2. Five rows ask for 160; eight
    // would ask for 256 and are held to 240, from where the list scrolls.
    scrollRect->sizeHints.preferredHeight = std::min(listHeight, static_cast<float>(used) * (rowHeight + 2));
    const ModelManager* models = ModelManager::instance;
    multipleEntitiesSection->SetActive(!GmMode() && models && models->EntitiesForCurrentPlayer().size() > 1);
    controlInitativeSection->SetActive(GmMode());
}

// The pointers stay valid as long as the view, since no row is ever removed, but the next
// UpdateView may fill the same rows with other entries.
std::vector<const InitiativeRow*> InitiativeView::Rows() const {
    std::vector<const InitiativeRow*> shown;
    for (std::size_t index = 0; index < shownRows; ++index) {
        shown.push_back(rows[index].get());
    }
    return shown;
}

// The test for creatures comes before the one for the map, so a world map without eligible
// creatures flashes the first message. Dead creatures and those outside the current map are not
// offered.
void InitiativeView::EnableInitiative() {
    std::vector<std::string> eligible;
    if (ModelManager::instance) {
        for (const Character* creature : ModelManager::instance->AllCreatures()) {
            if (creature->InCurrentMap() && !creature->dead) {
                eligible.push_back(creature->id);
            }
        }
    }
    if (eligible.empty()) {
        FlashView::Flash("No eligible creatures in the current map.");
        return;
    }
    if (MapManager::instance && MapManager::instance->CurrentMap() &&
        MapManager::instance->CurrentMap()->world) {
        FlashView::Flash("Can't enter initative on world map.");
        return;
    }
    EntityChoice choice;
    choice.heading = "Enter Initiative";
    choice.eligibleIds = std::move(eligible);
    choice.message = "Select which creatures you want to add to initiative:";
    choice.confirmText = "Start";
    choice.defaultSelection = true;
    choice.additionalFilters = true;
    choice.minimum = 2;
    choice.maximum = std::numeric_limits<int32_t>::max();
    // Runs after this method has returned, so it takes ids instead of creature pointers. Ids that
    // no longer resolve are dropped, and the list handed on can be shorter than the one chosen.
    choice.result = [this, alive = std::weak_ptr<bool>(alive)](const std::vector<std::string>& ids) {
        // Looked up again: a creature may have gone while the chooser was open.
        std::vector<Character*> creatures;
        for (const std::string& id : ids) {
            if (auto* creature =
                    ModelManager::instance ? ModelManager::instance->GetEntity<Character>(id) : nullptr) {
                creatures.push_back(creature);
            }
        }
        // Hidden at once; a refusal shows it again rather than at the next log.
        if (!alive.expired()) {
            enableInitiativeButton->SetActive(false);
        }
        // Asked even when the view is gone, because the choice belongs to the game; only the
        // button depends on alive.
        const bool taken = TurnManager::instance && TurnManager::instance->EnterInitiative(creatures);
        if (!alive.expired() && !taken) {
            // GM mode is asked again, as it may have changed since the chooser opened. When
            // initiative was entered the button stays hidden, and the next UpdateView sets it from
            // the game's state.
            enableInitiativeButton->SetActive(GmMode());
        }
    };
    DesignateCreaturesView::Show(std::move(choice));
}

void InitiativeView::DisableInitiative() {
    // Hidden before the request, as the start button is, and brought back only when there is no
    // turn manager or it refuses.
    disableInitiativeButton->SetActive(false);
    if (!TurnManager::instance || !TurnManager::instance->LeaveInitiative("GM choice")) {
        disableInitiativeButton->SetActive(GmMode());
    }
}

void InitiativeView::SwitchActiveEntity() {
    PlayManager* play = PlayManager::instance;
    const ModelManager* models = ModelManager::instance;
    if (play == nullptr || models == nullptr) {
        return;
    }
    // The two lists run in parallel: the name at an index belongs to the id at that index. The
    // active entity is left out of both.
    std::vector<std::string> ids;
    std::vector<std::string> names;
    for (const Entity* entity : models->EntitiesForCurrentPlayer()) {
        if (entity != play->activeEntity) {
            ids.push_back(entity->id);
            names.push_back(entity->Name());
        }
    }
    if (ids.empty()) {
        FlashView::Flash("No other entities.");
        return;
    }
    // Added to the names only, so its index is ids.size() and matches no id. The dialog's handler
    // keeps its own copy of ids, since it runs after this method's locals are gone.
    names.emplace_back("Cancel");
    DialogView::Show("Switch Active Entity:", std::move(names),
                     [ids](int index, const std::string&) {
                         // With two ids, 0 and 1 choose an entity and 2 is Cancel. A negative
                         // index also leaves the active entity as it is.
                         if (index < 0 || static_cast<std::size_t>(index) >= ids.size()) {
                             return;
                         }
                         // Manager and entity are looked up anew, because either may have gone
                         // while the dialog was open.
                         PlayManager* player = PlayManager::instance;
                         Entity* chosen =
                             ModelManager::instance
                                 ? ModelManager::instance->GetEntity(ids[static_cast<std::size_t>(index)])
                                 : nullptr;
                         if (player == nullptr || chosen == nullptr) {
                             return;
                         }
                         player->Unselect();
                         player->SetActiveEntity(chosen);
                         if (CameraManager::instance) {
                             CameraManager::instance->FocusOn(*chosen, false);
                         }
                     },
                     {.useVerticalButtons = true});
}

} // namespace talemoot
