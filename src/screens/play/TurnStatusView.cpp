/*
 * Shows whose turn it is, which map is active and what the combatant has left, with buttons for
 * the moves open to the user. Callbacks from the play, log and map managers lead through DoRefresh
 * to Refresh, which rewrites the texts and calls UpdateButtons; a timed routine also calls
 * UpdateButtons while the view is shown. The button handlers act on the managers, not on the
 * texts. Update measures the strip every frame to place the widget that hangs below it.
 */
#include "screens/play/TurnStatusView.h"

#include "board/CameraManager.h"
#include "board/Map.h"
#include "board/MapManager.h"
#include "board/ModelManager.h"
#include "board/WorldMapParty.h"
#include "engine/Color.h"
#include "play/MovementManager.h"
#include "play/PlayManager.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "rules/Entity.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/Controls.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/RichText.h"
#include "ui/Widget.h"
#include "util/StringExtensions.h"

#include <string>

namespace talemoot {

namespace {

using Speed = LogManager::PlaybackSpeedValue;

// Longest map name shown in the map line or in the "Go to" caption for an entity; Cut shortens
// longer ones.
constexpr std::int32_t nameLimit = 32;
const engine::Color stripColour{0.16f, 0.2f, 0.27f, 1};
const engine::Color textColour{1, 1, 1, 1};
const engine::Color captionColour{0.72f, 0.78f, 0.86f, 1};
// Room at the row's right for the compass in the board's top right corner.
constexpr float compassRoom = 80;
constexpr float menuRoom = 112;
// A caption's room at each side inside its button.
constexpr float captionPadding = 16;

std::string Cut(std::string_view text) {
    return StringExtensions::Truncate(text, nameLimit, "...");
}

// The entity as the registry has it now; one that has gone since is none.
Entity* Registered(const Entity* entity) {
    if (entity == nullptr || ModelManager::instance == nullptr) {
        return nullptr;
    }
    Entity* found = ModelManager::instance->GetEntity(entity->id);
    return found == entity ? found : nullptr;
}

void SetCaption(ui::Button& button, std::string_view caption) {
    button.GetLabel().SetText(caption);
}

// As wide as its caption and some room at its sides, so that a long name still reads as a button.
class PaddedButton final : public ui::Button {
protected:
    // Adds 16 on each side: a caption 50 wide asks for 50 + 2 × 16 = 82.
    float ContentWidth() const override { return Button::ContentWidth() + 2 * captionPadding; }
};

void ShowButton(ui::Button* button) {
    if (button != nullptr) {
        button->SetActive(true);
    }
}

} // namespace

TurnStatusView::~TurnStatusView() {
    Unregister();
}

// Each saved pointer is compared with the current instance before use, so a manager that has been
// destroyed or replaced is never dereferenced. A manager that was absent in Start left a null
// pointer and is skipped.
void TurnStatusView::Unregister() {
    if (play != nullptr && PlayManager::instance == play) {
        play->onConnectCallbacks.Remove(connectToken);
        play->activeEntityChangedCallbacks.Remove(activeEntityToken);
    }
    if (logs != nullptr && LogManager::instance == logs) {
        logs->initialLoadCompleteCallbacks.Remove(loadedToken);
        logs->logReceivedCallbacks.Remove(logToken);
    }
    if (maps != nullptr && MapManager::instance == maps) {
        maps->delegates.Remove(mapToken);
    }
}

void TurnStatusView::Start() {
    // Absent while a game loads: what it would show is not the game yet.
    if ((play = PlayManager::instance) != nullptr) {
        // Connecting hides the view, and the end of the initial load below shows it again.
        connectToken = play->onConnectCallbacks.Add([this] { SetActive(false); });
        activeEntityToken = play->activeEntityChangedCallbacks.Add([this] { DoRefresh(); });
    }
    if ((logs = LogManager::instance) != nullptr) {
        loadedToken = logs->initialLoadCompleteCallbacks.Add([this] { SetActive(true); });
        logToken = logs->logReceivedCallbacks.Add([this] { DoRefresh(); });
    }
    if ((maps = MapManager::instance) != nullptr) {
        mapToken = maps->delegates.Add([this] { DoRefresh(); });
    }
}

void TurnStatusView::HideButtons() {
    // The flag outlasts this call: the timed check and every later refresh read it, so the buttons
    // stay hidden until ShowButtons.
    buttonsHidden = true;
    UpdateButtons();
}

void TurnStatusView::ShowButtons() {
    buttonsHidden = false;
    UpdateButtons();
}

void TurnStatusView::OnShown() {
    Refresh();
    // Stops any earlier loop before starting the next, so that showing the view again doesn't
    // leave two running.
    buttonsCheck.Stop();
    buttonsCheck = StartRoutine(CheckButtons());
}

void TurnStatusView::ActiveChanged() {
    ScreenView::ActiveChanged();
    // A hidden view needs neither routine; OnShown refreshes the texts and starts the check again.
    if (!ActiveSelf()) {
        delayedRefresh.Stop();
        buttonsCheck.Stop();
        if (View() != nullptr) {
            // With the view inactive, PlaceUnder leaves out the buttons' height, so the hanging
            // widget moves up to 0, where the strip began.
            PlaceUnder(0, View()->GetRect().width);
        }
    }
}

void TurnStatusView::DoRefresh() {
    // While a refresh is waiting, further calls do nothing, because the waiting one reads the
    // state when it runs. A hidden view loses nothing by being skipped, as OnShown refreshes it.
    if (delayedRefresh.Running() || !ActiveInHierarchy() || PlayManager::appShutdown) {
        return;
    }
    delayedRefresh = StartRoutine(RefreshWhenPlaying());
}

engine::Routine TurnStatusView::RefreshWhenPlaying() {
    // In fast playback the refresh waits a frame, and while the log is skipping it waits until
    // that ends. Callbacks arriving meanwhile are absorbed by DoRefresh, so a burst of log entries
    // ends in one refresh.
    if (LogManager::instance && LogManager::instance->PlaybackSpeed() == Speed::ff) {
        co_await engine::NextFrame{};
    }
    while (LogManager::Skipping()) {
        co_await engine::NextFrame{};
    }
    Refresh();
}

// Catches changes that reach the view through no callback, for instance in what CanMove answers.
// The loop has no end of its own: ActiveChanged stops it when the view is hidden.
engine::Routine TurnStatusView::CheckButtons() {
    while (true) {
        co_await engine::WaitSeconds(buttonsCheckS);
        UpdateButtons();
    }
}

void TurnStatusView::Refresh() {
    ++refreshes;
    // Comes before the null checks below because UpdateButtons has its own, and must hide the
    // buttons even when there is no play manager.
    UpdateButtons();
    const PlayManager* playing = PlayManager::instance;
    // Nothing to show into once the tree has gone with its canvas.
    if (playing == nullptr || View() == nullptr) {
        return;
    }
    const TurnManager* turns = TurnManager::instance;
    const Entity* acting = playing->activeEntity;
    const Character* current = turns ? turns->CurrentInitiative() : nullptr;
    const bool myTurn = turns && turns->MyTurn();

    // Names go through LiteralText because the turn label reads rich text; the map label isn't set
    // to rich text and takes its name as it is.
    std::string turn;
    // This heading needs the active entity to be the combatant itself. If the user's turn belongs
    // to A while B is selected, the heading names B as a character and a second line further down
    // adds "Your Turn" with A.
    if (myTurn && acting != nullptr && acting == current) {
        turn = "<b>Your Turn</b> " + ui::LiteralText(acting->Name());
    } else if (dynamic_cast<const Character*>(acting) != nullptr) {
        turn = "<b>Character</b> " + ui::LiteralText(acting->Name());
    } else if (acting != nullptr) {
        turn = "<b>Entity</b> " + ui::LiteralText(acting->Name());
    } else {
        turn = "<b>Character</b> none";
    }
    // Put in front here, before the early returns below, so that it shows in and out of initiative
    // alike.
    if (playing->ViewingPlayer() && playing->viewPlayer) {
        turn = "<b>Viewing as: " + ui::LiteralText(playing->viewPlayer->name) + "</b>\n" + turn;
    }

    const MapManager* shown = MapManager::instance;
    const Map* currentMap = shown ? shown->CurrentMap() : nullptr;
    const std::string mapName = Cut(currentMap ? currentMap->name : std::string());
    // In GM mode the line appears when the map on view isn't the active one, or when there is no
    // map manager to ask. Otherwise it is always shown.
    if (playing->IsGmMode()) {
        mapText->SetActive(shown == nullptr || !shown->VisibleMapIsCurrent());
        mapText->SetText("Active Map: " + mapName);
    } else {
        mapText->SetActive(true);
        mapText->SetText("Map: " + mapName);
    }

    if (!TurnManager::InInitiative()) {
        currentTurnInfo->SetActive(false);
        turnText->SetText(turn + "\nFree move");
        return;
    }
    currentTurnInfo->SetActive(true);
    // Initiative can be running with no known combatant. The values become placeholders and the
    // two optional cells are hidden, so nothing remains from the previous combatant, and the
    // return keeps ShowCombatant from dereferencing null.
    if (current == nullptr) {
        turn += "\n<b>Unknown's turn</b>";
        movesText->SetText("???");
        actionText->SetText("???");
        bonusText->SetText("???");
        itemActionRow->SetActive(false);
        extraAttacksRow->SetActive(false);
        turnText->SetText(turn);
        return;
    }
    if (!myTurn) {
        turn += "\n<b>" + ui::LiteralText(StringExtensions::Capitalize(current->Name())) + "'s turn</b>";
        if (!current->InVisibleMap()) {
            turn += " (on a different map)";
        }
    } else if (current != acting) {
        turn += "\n<b>Your Turn</b> " + ui::LiteralText(current->Name());
    }
    turnText->SetText(turn);
    ShowCombatant();
}

// Requires a turn manager and a current combatant, and checks neither: Refresh calls it after
// ruling out both null cases.
void TurnStatusView::ShowCombatant() {
    const Character& current = *TurnManager::instance->CurrentInitiative();
    movesText->SetText(std::to_string(current.MovesLeft()));
    actionText->SetText(current.actionUsed ? "Used" : "Available");
    bonusText->SetText(current.bonusUsed ? "Used" : "Available");
    // The cell's text is fixed as "Used" in BuildView, so showing or hiding the cell is what
    // carries the state.
    itemActionRow->SetActive(current.itemActionUsed);
    const auto* pc = dynamic_cast<const PlayerCharacter*>(&current);
    // Extra attacks exist here for player characters alone; for other combatants the cast gives
    // null and the cell is hidden, whatever number it last held.
    extraAttacksRow->SetActive(pc != nullptr && pc->extraAttacks > 0);
    if (pc != nullptr) {
        extraAttacksText->SetText(std::to_string(pc->extraAttacks));
    }
}

// Hides all six buttons first and then shows those that fit the state, so each branch names just
// what it wants and no button is left over from an earlier state.
void TurnStatusView::UpdateButtons() {
    if (View() == nullptr) {
        return;
    }
    buttons->SetActive(!buttonsHidden);
    for (ui::Button* button :
         {moveButton, endTurnButton, skipTurnButton, selectButton, goToButton, goToCurrentMapButton}) {
        button->SetActive(false);
    }
    const PlayManager* playing = PlayManager::instance;
    const MapManager* shown = MapManager::instance;
    const TurnManager* turns = TurnManager::instance;
    // Without all three managers the state can't be judged, so every button stays hidden.
    if (playing == nullptr || shown == nullptr || turns == nullptr || buttonsHidden) {
        return;
    }
    Entity* acting = playing->activeEntity;
    const Character* current = turns->CurrentInitiative();
    const bool onCurrentMap = shown->VisibleMapIsCurrent();
    const bool myTurn = turns->MyTurn();
    const std::string currentMapName = shown->CurrentMap() ? shown->CurrentMap()->name : std::string();
    if (TurnManager::InInitiative()) {
        // Ending the turn or moving is offered when the combatant is selected and the active map
        // is on view. End turn doesn't depend on CanMove, so a combatant that can't move can still
        // finish.
        if (myTurn && onCurrentMap && current == acting) {
            ShowButton(endTurnButton);
            if (current->CanMove(false)) {
                ShowButton(moveButton);
            }
        } else if (myTurn) {
            // It is the user's turn, but another entity is selected or another map is on view. One
            // button covers both, since Select changes the active entity and loads the combatant's
            // map if needed.
            SetCaption(*selectButton, "Select " + StringExtensions::Capitalize(current->Name()));
            ShowButton(selectButton);
        } else if (onCurrentMap) {
            if (turns->CanSkip()) {
                ShowButton(skipTurnButton);
            }
        } else {
            SetCaption(*goToCurrentMapButton, "Go to " + StringExtensions::Capitalize(currentMapName));
            ShowButton(goToCurrentMapButton);
        }
        return;
    }
    // Outside initiative, a GM whose active entity is on another map is offered the way to that
    // entity first; the plain way back to the active map comes second.
    if (acting != nullptr && !acting->InVisibleMap() && playing->IsGmMode() && !myTurn) {
        const Map* itsMap = shown->Get(acting->MapId());
        // Capitalised, then cut to nameLimit. An id the map manager can't resolve still gets a
        // button, captioned "Unknown map".
        const std::string where = itsMap ? Cut(StringExtensions::Capitalize(itsMap->name)) : "Unknown map";
        SetCaption(*goToButton, "Go to " + StringExtensions::Capitalize(acting->Name()) + " (" + where + ")");
        ShowButton(goToButton);
    } else if (!onCurrentMap) {
        SetCaption(*goToCurrentMapButton, "Go to " + StringExtensions::Capitalize(currentMapName));
        ShowButton(goToCurrentMapButton);
    } else if (acting != nullptr) {
        const auto* creature = dynamic_cast<const Character*>(acting);
        // A world map party may move without the CanMove test, while a character must pass it. Any
        // other kind of entity gets no Move button.
        if (dynamic_cast<const WorldMapParty*>(acting) != nullptr || (creature && creature->CanMove(false))) {
            ShowButton(moveButton);
        }
    }
}

void TurnStatusView::Move() {
    MovementManager::StartMove();
}

void TurnStatusView::EndTurn() {
    // Hidden before the request goes out, so a second tap can't end another turn while the first
    // is under way. If the request is refused, UpdateButtons brings back whatever still applies.
    endTurnButton->SetActive(false);
    if (TurnManager::instance == nullptr || !TurnManager::instance->EndTurn()) {
        UpdateButtons();
    }
}

void TurnStatusView::SkipTurn() {
    // Works as in EndTurn: hidden first, and restored by UpdateButtons if the skip is refused.
    skipTurnButton->SetActive(false);
    if (TurnManager::instance == nullptr || !TurnManager::instance->SkipTurn()) {
        UpdateButtons();
    }
}

void TurnStatusView::Select() {
    Character* current = TurnManager::instance ? TurnManager::instance->CurrentInitiative() : nullptr;
    if (current == nullptr || PlayManager::instance == nullptr) {
        return;
    }
    // The combatant becomes the active entity first, its map is loaded only if it isn't the one on
    // view, and the camera turns to it last.
    PlayManager::instance->SetActiveEntity(current);
    if (!current->InVisibleMap() && MapManager::instance) {
        MapManager::instance->Load(current->MapId());
    }
    if (CameraManager::instance) {
        CameraManager::instance->FocusOn(*current, false);
    }
}

// Unlike Select, this neither changes the active entity nor loads a map itself; it leaves the
// whole move to the camera manager.
void TurnStatusView::GoTo() {
    const Entity* acting = PlayManager::instance ? Registered(PlayManager::instance->activeEntity) : nullptr;
    if (acting != nullptr && CameraManager::instance) {
        CameraManager::instance->FocusOn(*acting, true);
    }
}

void TurnStatusView::GoToCurrentMap() {
    // Brings the active map back on view and leaves the active entity as it is. Without a map
    // manager or an active map the tap does nothing.
    if (MapManager* shown = MapManager::instance; shown && shown->CurrentMap()) {
        shown->Load(shown->CurrentMap()->id);
    }
}

void TurnStatusView::Update() {
    // The heights they need now, texts and buttons as this frame left them.
    if (ui::Widget* root = View()) {
        const float width = root->GetRect().width;
        PlaceUnder(status->PreferredHeight(width), width);
    }
}

// Sets the hanging widget's top and bottom offsets to the same value, below the strip and, while
// the view is active, below the buttons too: a strip of 90 with buttons of 48 gives 138. Nothing
// happens when no widget hangs here.
void TurnStatusView::PlaceUnder(float statusHeight, float width) {
    float top = statusHeight;
    if (hanging != nullptr) {
        if (ActiveSelf()) {
            top = statusHeight + buttons->PreferredHeight(width);
        }
        hanging->placement.offsetMin.y = hanging->placement.offsetMax.y = top;
    }
}

// Builds a cell with a small caption over a larger value and returns the value label for later
// updates. The cell itself is reached by its name, which callers need in order to hide caption and
// value together.
ui::Label& TurnStatusView::AddValueRow(ui::Widget& block, std::string_view cellName,
                                       std::string_view caption) {
    auto& cell = block.AddChild(cellName);
    auto& column = cell.SetLayoutGroup<ui::VerticalLayoutGroup>();
    column.spacing = 2;
    auto& heading = cell.AddChild<ui::Label>("Caption");
    heading.SetText(caption);
    heading.fontSize = 12;
    heading.color = captionColour;
    heading.wrap = false;
    auto& value = cell.AddChild<ui::Label>("Value");
    value.fontSize = 16;
    value.color = textColour;
    value.wrap = false;
    return value;
}

void TurnStatusView::BuildView(ui::Widget& root) {
    // Anchored to the parent's top edge at full width with no height of its own; the fitter on the
    // next line supplies the height from the content.
    root.placement = {{0, 0}, {1, 0}, {0, 0}, {0, 0}};
    root.fitter.verticalFit = ui::FitMode::preferredSize;
    auto& column = root.SetLayoutGroup<ui::VerticalLayoutGroup>();
    column.childForceExpandWidth = true;

    auto& strip = root.AddChild<ui::Image>("Status");
    strip.color = stripColour;
    status = &strip;
    auto& lines = strip.SetLayoutGroup<ui::VerticalLayoutGroup>();
    // The menu button stands in the strip's right end.
    lines.padding = {Controls::margin, 10, menuRoom, 10};
    lines.spacing = 6;
    lines.childForceExpandWidth = true;
    turnText = &strip.AddChild<ui::Label>("Turn");
    turnText->richText = true;
    turnText->fontSize = Controls::fontSize;
    turnText->color = textColour;
    mapText = &strip.AddChild<ui::Label>("Map");
    mapText->fontSize = 14;
    mapText->color = captionColour;

    currentTurnInfo = &strip.AddChild("CurrentTurnInfo");
    auto& cells = currentTurnInfo->SetLayoutGroup<ui::HorizontalLayoutGroup>();
    cells.spacing = 20;
    movesText = &AddValueRow(*currentTurnInfo, "Moves", "Moves");
    actionText = &AddValueRow(*currentTurnInfo, "Action", "Action");
    bonusText = &AddValueRow(*currentTurnInfo, "Bonus", "Bonus");
    AddValueRow(*currentTurnInfo, "ItemAction", "Item action").SetText("Used");
    itemActionRow = currentTurnInfo->FindDescendant("ItemAction");
    extraAttacksText = &AddValueRow(*currentTurnInfo, "ExtraAttacks", "Extra attacks");
    extraAttacksRow = currentTurnInfo->FindDescendant("ExtraAttacks");
    // Starts hidden; Refresh shows it once initiative runs.
    currentTurnInfo->SetActive(false);

    // Over the board's top left: they take no room from the map, which would jump at each turn.
    buttons = &root.AddChild("Buttons");
    auto& row = buttons->SetLayoutGroup<ui::HorizontalLayoutGroup>();
    row.padding = {Controls::margin, 8, compassRoom, 8};
    row.spacing = 8;
    // Creates one hidden button, ties it to a member function and returns it for the fields below.
    // UpdateButtons decides when it appears.
    const auto add = [this](std::string_view buttonName, std::string_view caption,
                            void (TurnStatusView::*action)()) {
        auto& button = buttons->AddChild<PaddedButton>(buttonName);
        button.sizeHints.minHeight = Controls::height;
        button.GetLabel().fontSize = Controls::fontSize;
        button.GetLabel().wrap = false;
        SetCaption(button, caption);
        // The member pointer is captured by value because the click comes long after this lambda's
        // parameters are gone.
        button.onClick.Add([this, action] { (this->*action)(); });
        button.SetActive(false);
        return &button;
    };
    moveButton = add("MoveButton", "Move", &TurnStatusView::Move);
    endTurnButton = add("EndTurnButton", "End turn", &TurnStatusView::EndTurn);
    skipTurnButton = add("SkipTurnButton", "Skip turn", &TurnStatusView::SkipTurn);
    selectButton = add("SelectButton", "Select", &TurnStatusView::Select);
    goToButton = add("GoToButton", "Go to", &TurnStatusView::GoTo);
    goToCurrentMapButton = add("GoToCurrentMapButton", "Go to current map", &TurnStatusView::GoToCurrentMap);
    // Must come last: Refresh and UpdateButtons use the labels, cells and buttons assigned above
    // without testing them for null.
    Refresh();
}

} // namespace talemoot
