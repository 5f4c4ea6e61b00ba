/*
 * Shows the pool of slain monsters, splits it among the ticked characters and sends the award.
 * Show rebuilds the rows from the models and the game and keeps a copy of the monster list; ticks
 * and typing lead to Refresh, which works out the totals anew from the rows and the extra field.
 * Award and DoClearMonsters turn that state into change records and send them through LogManager,
 * writing neither the characters nor the game's list themselves. The widget pointers are null
 * until BuildView has run, which is why Show checks View first.
 */
#include "sheets/award/AwardXPView.h"

#include "board/ModelManager.h"
#include "play/PlayManager.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "screens/common/MenuButton.h"
#include "sync/APIWrapper.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "sync/Player.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/TextField.h"
#include "ui/Toggle.h"
#include "util/ListAndArrayExtensions.h"
#include "util/NumberText.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace talemoot {

namespace {

// 2147483647, held in 64 bits so that ClampedXp compares before it narrows.
constexpr int64_t mostXp = std::numeric_limits<int32_t>::max();

// Experience no device would read is kept at the largest that every device does.
int32_t ClampedXp(int64_t xp) {
    return static_cast<int32_t>(std::clamp<int64_t>(xp, 0, mostXp));
}

std::string RowName(std::size_t index) {
    return "Row" + std::to_string(index);
}

// Points into the open game's own list, so callers copy what they want to keep or change. Null
// means no manager or no open game, which they treat as an empty list.
const std::vector<SlainMonster>* GameSlainMonsters() {
    if (PlayManager::instance == nullptr || !PlayManager::instance->currentGame) {
        return nullptr;
    }
    return &PlayManager::instance->currentGame->slainMonsters;
}

} // namespace

AwardXPView::AwardXPView()
    : ScreenView("AwardXPView") {
    SetActive(false);
}

AwardXPView::~AwardXPView() {
    // The callback captures this and must not outlive the view; the token means something only
    // once Show has registered it.
    if (registered && PlayManager::instance != nullptr) {
        PlayManager::instance->onDisconnectCallbacks.Remove(disconnectToken);
    }
}

void AwardXPView::Show() {
    if (View() == nullptr) {
        return;
    }
    // Registered on the first Show that finds a manager, and only once however often the view
    // opens.
    if (!registered && PlayManager::instance != nullptr) {
        disconnectToken = PlayManager::instance->onDisconnectCallbacks.Add([this] { Hide(); });
        registered = true;
    }
    const std::vector<PlayerCharacter*> characters = ModelManager::instance != nullptr
                                                         ? ModelManager::instance->PlayerCharacters()
                                                         : std::vector<PlayerCharacter*>{};
    if (characters.empty()) {
        DialogView::Prompt("There are no player characters to recieve experience");
        return;
    }
    // The widgets are removed while the rows still exist, because each row holds the reference to
    // its own widget.
    for (const auto& row : playerRows) {
        playersList->RemoveChild(row->toggle.row);
    }
    playerRows.clear();
    for (const PlayerCharacter* pc : characters) {
        auto& row = *playerRows.emplace_back(
            std::make_unique<AwardXPPlayerRow>(*playersList, RowName(playerRows.size())));
        row.Initialize(*pc);
        // Added after Initialize has ticked the toggle, so that first tick cannot run Refresh over
        // a half-built list.
        row.toggle.toggle.onValueChanged.Add([this](bool) { Refresh(); });
    }
    const std::vector<SlainMonster>* slain = GameSlainMonsters();
    // A copy, because the game's list can grow while the view is open and ClearMonstersChange
    // needs to know what was shown.
    shownSlain = slain != nullptr ? *slain : std::vector<SlainMonster>{};
    ShowMonsters(shownSlain);
    // Each award starts from the monsters alone: an extra typed for the last one is not given twice.
    additionalXPField->SetText("");
    Refresh();
    if (MenuButton::instance != nullptr) {
        MenuButton::instance->ClearAwardXPNotification();
    }
    SetActive(true);
}

void AwardXPView::ShowMonsters(const std::vector<SlainMonster>& slain) {
    for (const auto& row : monsterRows) {
        monstersList->RemoveChild(row->row);
    }
    monsterRows.clear();
    clearButton->SetActive(!slain.empty());
    // An empty list still gets one row, named none; its 0 xp leaves the total as it is.
    const std::vector<SlainMonster> placeholder{SlainMonster{"none", 0}};
    for (const SlainMonster& monster : slain.empty() ? placeholder : slain) {
        auto& row = *monsterRows.emplace_back(
            std::make_unique<AwardXPMonsterRow>(*monstersList, RowName(monsterRows.size())));
        row.Initialize(monster);
    }
}

// Sums in 64 bits. Monsters of 50 and 100 with an extra of 25 give 175; a text that does not parse
// counts 0.
int64_t AwardXPView::GetTotal() const {
    int64_t total = NumberText::ParseInt(additionalXPField->Text()).value_or(0);
    for (const auto& row : monsterRows) {
        total += row->monster.xp;
    }
    return total;
}

std::vector<PlayerCharacter*> AwardXPView::SelectedPlayers() const {
    std::vector<PlayerCharacter*> chosen;
    for (const auto& row : playerRows) {
        if (row->toggle.toggle.IsOn()) {
            // A ticked row whose character is gone is left out, so the pool is divided only among
            // those who can receive it.
            if (PlayerCharacter* pc = row->Character()) {
                chosen.push_back(pc);
            }
        }
    }
    return chosen;
}

std::vector<AwardXPPlayerRow*> AwardXPView::PlayerRows() const {
    std::vector<AwardXPPlayerRow*> rows;
    for (const auto& row : playerRows) {
        rows.push_back(row.get());
    }
    return rows;
}

// Rounding up can hand out more than the pool: 100 among 3 is 33 with a remainder, so each gets
// 34, 102 in all. For a negative pool -7 / 2 gives -3.
int64_t AwardXPView::Share(int64_t pool, int64_t count) {
    if (count <= 0) {
        return 0;
    }
    // Integer division truncates toward zero, which is the ceiling for a negative pool.
    return pool > 0 ? pool / count + (pool % count != 0 ? 1 : 0) : pool / count;
}

void AwardXPView::Refresh() {
    const int64_t total = GetTotal();
    totalText->SetText(NumberText::Format(total));
    playerTotalText->SetText(
        NumberText::Format(Share(total, static_cast<int64_t>(SelectedPlayers().size()))));
    const bool all =
        std::ranges::all_of(playerRows, [](const auto& row) { return row->toggle.toggle.IsOn(); });
    allToggle->toggle.SetIsOn(all);
}

void AwardXPView::AllChanged() {
    const bool on = allToggle->toggle.IsOn();
    for (const auto& row : playerRows) {
        row->toggle.toggle.SetIsOn(on);
    }
    Refresh();
}

ChangeData AwardXPView::ClearMonstersChange() const {
    // Each monster shown leaves the list once; the ones slain since Show stay for the next award.
    std::vector<SlainMonster> left =
        GameSlainMonsters() != nullptr ? *GameSlainMonsters() : std::vector<SlainMonster>{};
    // Erases one equal entry per monster shown: with two equal goblins and an orc in the game but
    // one goblin and the orc shown, one goblin is left.
    for (const SlainMonster& shown : shownSlain) {
        if (const auto found = std::ranges::find(left, shown); found != left.end()) {
            left.erase(found);
        }
    }
    ChangeData change;
    change.Set("type", "game");
    // An emptied list is sent as the word none, not as an empty list.
    if (left.empty()) {
        change.Set("slain_monsters", "none");
    } else {
        change.Set("slain_monsters", left);
    }
    return change;
}

void AwardXPView::ClearMonsters() {
    DialogView::Confirm("Are you sure you wish to clear the slain monster list?",
                        [this] { DoClearMonsters(); });
}

void AwardXPView::DoClearMonsters() {
    // The rows are emptied only after the change was sent; if that fails, the view keeps showing
    // the monsters.
    if (LogManager::instance == nullptr || !LogManager::instance->SendChange(ClearMonstersChange())) {
        return;
    }
    ShowMonsters({});
    Refresh();
}

void AwardXPView::Award() {
    // Only built here: the early returns below send nothing, so a refused award leaves the monster
    // list alone.
    std::vector<ChangeData> changes{ClearMonstersChange()};
    const int64_t total = GetTotal();
    if (total <= 0) {
        DialogView::Prompt("Cannot award zero or negative xp.");
        return;
    }
    const std::vector<PlayerCharacter*> chosen = SelectedPlayers();
    if (chosen.empty()) {
        DialogView::Prompt("Must choose one or more players.");
        return;
    }
    const int64_t share = Share(total, static_cast<int64_t>(chosen.size()));
    std::vector<std::string> names;
    std::vector<std::string> levelling;
    for (const PlayerCharacter* pc : chosen) {
        ChangeData change = pc->ModifyChange();
        // Added in 64 bits and then clamped, so 2147483640 + 34 is stored as 2147483647 and does
        // not overflow.
        change.Set("xp", ClampedXp(int64_t{pc->xp} + share));
        changes.push_back(std::move(change));
        names.push_back(pc->Name());
        // Compares the share alone, since pc->xp still holds the amount from before the award.
        if (share >= pc->XPNeededToLevelUpDiff()) {
            levelling.push_back(pc->Name());
        }
    }
    std::string text =
        "awarded " + ListAndArrayExtensions::ToSentence(names) + " " + NumberText::Format(share) + "xp.";
    if (!levelling.empty()) {
        text += " " + ListAndArrayExtensions::ToSentence(levelling) +
                (levelling.size() == 1 ? " has enough xp to level up." : " have enough xp to level up.");
    }
    const Player me = APIWrapper::instance != nullptr && APIWrapper::instance->currentPlayer
                          ? *APIWrapper::instance->currentPlayer
                          : Player{};
    changes.push_back(me.MessageChange(text));
    // The clearing, the new xp amounts and the chat message go out in one call. If it fails the
    // view stays open with its choices.
    if (LogManager::SendShowingChat(std::move(changes))) {
        Hide();
    }
}

void AwardXPView::Hide() {
    SetActive(false);
}

void AwardXPView::BuildView(ui::Widget& root) {
    const Controls::ModalForm form = Controls::AddModalForm(root);
    Controls::AddText(form.content, "Heading", 18).SetText("Award experience");

    allToggle = std::make_unique<LabeledToggle>(form.content, "All", "All players");
    allToggle->toggle.onValueChanged.Add([this](bool) { AllChanged(); });
    playersList = &form.content.AddChild("Players");
    Controls::Column(*playersList, 6);

    Controls::AddText(form.content, "MonstersHeading").SetText("Slain monsters");
    monstersList = &form.content.AddChild("Monsters");
    Controls::Column(*monstersList, 6);
    clearButton =
        &Controls::AddButton(form.content, "Clear", "Clear slain monsters", [this] { ClearMonsters(); });

    Controls::AddText(form.content, "AdditionalXPHeading").SetText("Extra experience");
    additionalXPField = &form.content.AddChild<ui::TextField>("AdditionalXP");
    additionalXPField->fontSize = Controls::fontSize;
    additionalXPField->sizeHints.minHeight = Controls::height;
    additionalXPField->alignment = ui::Alignment::middleLeft;
    additionalXPField->placeholder = "Additional xp";
    additionalXPField->onTextEdited.Add([this](const std::string&) { Refresh(); });

    // Adds a row with a caption and a right-aligned value, and returns the value label for Refresh
    // to write to.
    const auto addTotal = [&](std::string_view rowName, std::string_view label) -> ui::Label& {
        auto& row = form.content.AddChild(rowName);
        auto& layout = row.SetLayoutGroup<ui::HorizontalLayoutGroup>();
        layout.childForceExpandWidth = true;
        Controls::AddText(row, "Label").SetText(label);
        auto& value = Controls::AddText(row, "Value");
        value.alignment = ui::Alignment::middleRight;
        return value;
    };
    totalText = &addTotal("Total", "Total xp");
    playerTotalText = &addTotal("Each", "Each player");

    Controls::AddButton(form.buttons, "Close", "Close", [this] { Hide(); });
    Controls::AddButton(form.buttons, "Award", "Award", [this] { Award(); });
}

} // namespace talemoot
