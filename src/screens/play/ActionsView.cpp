/*
 * Lists the active character's abilities under four tabs, with a search across all of them, and
 * starts planning the one whose button is pressed. Changes in the log, the active entity, movement
 * or targeting call RefreshLater, which gathers them into one Refresh at the end of the frame.
 * Refresh rebuilds the ability list, settles which tabs are offered and lets SelectCategory fill
 * the list with rows or sections. While the game loads or the player moves or picks targets, a
 * covering text takes the list's place. Rows share ownership of their abilities but act only while
 * the listed character still exists.
 */
#include "screens/play/ActionsView.h"

#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "features/BardicInspirationAbility.h"
#include "features/ChannelDivinityAbility.h"
#include "play/Ability.h"
#include "play/AttackAbility.h"
#include "play/MovementManager.h"
#include "play/PlayManager.h"
#include "play/TargetSelector.h"
#include "rules/Character.h"
#include "rules/CharacterClass.h"
#include "rules/ClassLevel.h"
#include "screens/common/Controls.h"
#include "sheets/spells/SpecialInfoView.h"
#include "spells/Spell.h"
#include "spells/SpellAbility.h"
#include "spells/Spellcasting.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"
#include "util/ISearchable.h"
#include "util/SearchExtension.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <utility>

namespace talemoot {
namespace {

using AbilityPtr = std::shared_ptr<Ability>;
using AbilityList = std::vector<AbilityPtr>;

// A minimum, so a row can grow if its texts need more.
constexpr float rowHeight = 64;
// The use (or unavailable) button and the search's clear button: wide enough for their words.
constexpr float useWidth = 96;
constexpr float headerHeight = 36;

// Passive abilities are never usable. An active one is usable when ReasonCantUse has no reason to
// give.
bool Usable(const Ability& ability) {
    const auto* active = dynamic_cast<const ActiveAbility*>(&ability);
    return active != nullptr && !active->ReasonCantUse();
}

// Both conditions must hold for the same ability: a usable attack does not make the spells count
// as usable.
template <typename T> bool AnyUsable(const AbilityList& list) {
    return std::ranges::any_of(list, [](const AbilityPtr& each) {
        return dynamic_cast<const T*>(each.get()) != nullptr && Usable(*each);
    });
}

// Keeps the order of the list and shares the abilities instead of copying them. Types derived from
// T match too.
template <typename T> AbilityList OfKind(const AbilityList& list) {
    AbilityList found;
    std::ranges::copy_if(list, std::back_inserter(found), [](const AbilityPtr& each) {
        return dynamic_cast<const T*>(each.get()) != nullptr;
    });
    return found;
}

// The search reads an ability through this view of it.
struct SearchableAbility final : ISearchable {
    explicit SearchableAbility(AbilityPtr of)
        : ability{std::move(of)} {}
    std::string Title() const override { return ability->Title(); }
    std::string SearchString() const override { return ability->SearchString(); }
    AbilityPtr ability;
};

ui::Widget& AddColumn(ui::Widget& parent, std::string_view name, float spacing = 0) {
    auto& column = parent.AddChild(name);
    Controls::Column(column, spacing);
    return column;
}

} // namespace

// The button needs a descendant named "Label" that is a ui::Label; the reference cast throws
// std::bad_cast for another type. The tab keeps references to the button and the label, so both
// must outlive it.
ActionsViewTab::ActionsViewTab(ActionsView* owner, ui::Button& button, std::string ofCategory)
    : backgroundImage{button}
    , labelText{dynamic_cast<ui::Label&>(*button.FindDescendant("Label"))}
    , category{std::move(ofCategory)}
    , view{owner} {
    // The list is shared by the tabs, and each one uses it to reset the others when it is
    // selected.
    all.push_back(this);
    button.onClick.Add([this] { Select(); });
}

ActionsViewTab::~ActionsViewTab() {
    // Without this, selecting another tab would write through a pointer to a destroyed one.
    std::erase(all, this);
}

// Marks this tab as the chosen one and then has the view show its category. The other tabs are
// reset first, so one stays highlighted at a time.
void ActionsViewTab::Select() {
    for (ActionsViewTab* tab : all) {
        if (tab != this) {
            tab->selected = false;
            tab->backgroundImage.background = tab->unselectedColor;
        }
    }
    selected = true;
    backgroundImage.background = selectedColor;
    if (view == nullptr) {
        ErrorLogger::Log("no actionsView found in parents");
        return;
    }
    view->SelectCategory(category);
}

// Dims the label to half opacity when nothing in the category can be used. Select does not look at
// this, so a dimmed tab still opens and shows why its abilities are unavailable.
void ActionsViewTab::SetAvailable(bool isAvailable) {
    available = isAvailable;
    labelText.color.a = isAvailable ? 1.0f : 0.5f;
}

// Builds the row's widgets under the parent. The name counts the children already there, so the
// first row in an empty list is "Row0".
ActionListItem::ActionListItem(ActionsView& owner, ui::Widget& parent, std::shared_ptr<Ability> shown)
    : root{parent.AddChild("Row" + std::to_string(parent.Children().size()))}
    , ability{std::move(shown)}
    , view{owner} {
    // Tests the member and not the parameter, which has been moved from. A null ability leaves a
    // bare row without texts or buttons.
    if (ability == nullptr) {
        ErrorLogger::Log("ability was null");
        return;
    }
    root.sizeHints.minHeight = rowHeight;
    auto& layout = root.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    layout.spacing = 8;
    layout.childForceExpandHeight = true;
    auto& texts = AddColumn(root, "Texts");
    texts.sizeHints.preferredWidth = 220;
    // Names and summaries come from the catalogue and stat blocks: shown as written.
    nameText = &Controls::AddText(texts, "Name", Controls::fontSize);
    nameText->SetText(StringExtensions::TruncateGeneral(ability->Name()));
    infoText = &Controls::AddText(texts, "Kind", 12);
    infoText->SetText(ability->TypeString());
    descriptionText = &Controls::AddText(texts, "Description", 12);
    descriptionText->SetText(StringExtensions::TruncateGeneral(ability->ShortDescription().value_or("")));

    // Three cases: a passive ability gets no button, an active one with a reason against it gets
    // "Unavailable", and the rest get their verb. The choice is made once, here, so a row must be
    // built anew when the character's state changes.
    const auto* active = dynamic_cast<const ActiveAbility*>(ability.get());
    if (active != nullptr && active->ReasonCantUse()) {
        unavailable =
            &Controls::AddButton(root, "Unavailable", "Unavailable", [this] { UnavailableClick(); });
        unavailable->sizeHints.preferredWidth = useWidth;
    } else if (active != nullptr) {
        useButton = &Controls::AddButton(root, "Use", active->Verb(), [this] { Use(); });
        useButton->sizeHints.preferredWidth = useWidth;
        useButtonText = dynamic_cast<ui::Label*>(useButton->FindDescendant("Label"));
    }
    if (ability->HasInfo()) {
        infoButton = &Controls::AddButton(root, "Info", "i", [this] { Info(); });
        infoButton->sizeHints.preferredWidth = Controls::height;
    }
}

void ActionListItem::Use() {
    // A row outlives its creature only until the end of the frame; by then the list is rebuilt.
    if (view.ListedCharacter() == nullptr) {
        return;
    }
    // The button is made for active abilities alone, so the message below marks a mistake in the
    // code and not a player's error.
    auto* active = dynamic_cast<ActiveAbility*>(ability.get());
    if (active == nullptr) {
        ErrorLogger::Log("can't use a passive ability");
        return;
    }
    active->Plan();
}

void ActionListItem::UnavailableClick() {
    if (view.ListedCharacter() == nullptr) {
        return;
    }
    const auto* active = dynamic_cast<const ActiveAbility*>(ability.get());
    if (active == nullptr) {
        ScreenPort::Get().Flash("Non active abilty");
        return;
    }
    // The reason is asked for again at the click, because it may differ from the one found when
    // the row was built. If none is left by now, that is logged and the player sees nothing.
    if (const auto reason = active->ReasonCantUse()) {
        ScreenPort::Get().Flash(*reason);
    } else {
        ErrorLogger::Log("should be able to use ability....");
    }
}

// Works for passive abilities as well, unlike the other two clicks.
void ActionListItem::Info() {
    if (view.ListedCharacter() != nullptr && ability != nullptr) {
        SpecialInfoView::Show(*ability);
    }
}

// Builds an empty section: a clickable header line with arrow, name, count and pips, above the
// column for its rows. Initialize fills it.
ActionsViewSubSection::ActionsViewSubSection(ActionsView& owner, ui::Widget& parent)
    : root{AddColumn(parent, "Section" + std::to_string(parent.Children().size()), 2)}
    , view{owner} {
    header = &root.AddChild<ui::Button>("Header");
    header->sizeHints.minHeight = headerHeight;
    header->onClick.Add([this] { ToggleExpanded(); });
    // The button's own label gives way to the line built below, which holds several texts and the
    // pips.
    if (auto* label = header->FindDescendant("Label")) {
        label->SetActive(false);
    }
    auto& line = header->AddChild("Line");
    auto& layout = line.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    layout.spacing = 8;
    expandArrow = &Controls::AddText(line, "Arrow", Controls::fontSize);
    nameText = &Controls::AddText(line, "Name", Controls::fontSize);
    countText = &Controls::AddText(line, "Count", 12);
    auto& pips = line.AddChild("Pips");
    pips.SetLayoutGroup<ui::HorizontalLayoutGroup>().spacing = 2;
    // The full number of pips is made up front; Initialize then shows as many as the section has
    // uses. The widgets belong to the tree, and spellSlots just points at them.
    for (int32_t i = 0; i < pipCount; ++i) {
        auto& pip = pips.AddChild<ui::Image>("Pip" + std::to_string(i));
        pip.sizeHints.preferredWidth = pip.sizeHints.preferredHeight = 12;
        spellSlots.push_back(&pip);
    }
    abilitiesList = &AddColumn(root, "Rows", 2);
}

// Fills the header and adds the rows. Call it once for a section: rows are appended, and earlier
// ones are not cleared.
void ActionsViewSubSection::Initialize(std::string_view name,
                                       const std::vector<std::shared_ptr<Ability>>& abilities,
                                       int32_t spellSlotsTotal, int32_t spellSlotsUsed) {
    nameText->SetText(name);
    countText->SetText("(" + std::to_string(abilities.size()) + ")");
    // The spent pips are the last of the visible row.
    for (int32_t i = 0; i < pipCount; ++i) {
        // With 4 slots and 1 used, pips 0 to 2 are unspent, pip 3 is spent because 3 >= 4 - 1, and
        // those from 4 on are hidden. A total of 0 hides the whole row, which is how sections
        // without uses are made.
        ui::Image& pip = *spellSlots[static_cast<std::size_t>(i)];
        pip.SetActive(i < spellSlotsTotal);
        pip.sprite = i >= spellSlotsTotal - spellSlotsUsed ? usedSpellSlotSprite : unusedSpellSlotSprite;
    }
    // The header stays so that its name and pips can still be read, but with no arrow, as there is
    // nothing to open.
    if (abilities.empty()) {
        expandArrow->SetActive(false);
        Expand(false);
        return;
    }
    bool anyUsable = false;
    for (const auto& ability : abilities) {
        if (ability == nullptr) {
            ErrorLogger::Log("Ability was null");
            continue;
        }
        // One usable ability is enough to open the section at the start; otherwise it begins
        // closed.
        anyUsable = anyUsable || Usable(*ability);
        if (ability->Shown()) {
            rows.push_back(std::make_unique<ActionListItem>(view, *abilitiesList, ability));
        }
    }
    Expand(anyUsable);
}

void ActionsViewSubSection::Expand(bool expand) {
    expanded = expand;
    abilitiesList->SetActive(expand);
    // Upright when open, turned a quarter when closed.
    expandArrow->SetText(expand ? "\u25BC" : "\u25B6");
}

ActionsView::ActionsView()
    : ScreenView("ActionsView") {}

ActionsView::~ActionsView() {
    // The callbacks hold this, so each must leave its list before the view is gone. The lists are
    // kept by pointer and must still exist at this point.
    for (auto& [list, token] : tokens) {
        list->Remove(token);
    }
}

void ActionsView::Start() {
    // Adds the callback and records the list with its token in one step, so that the destructor
    // can undo every registration.
    const auto listen = [this](CallbackList<>& list) {
        tokens.emplace_back(&list, list.Add([this] { RefreshLater(); }));
    };
    // A manager that is not found is skipped, and the view then gets no refresh from its lists.
    if (auto* logs = engine::FindCached(LogManager::instance)) {
        listen(logs->logReceivedCallbacks);
        listen(logs->initialLoadCompleteCallbacks);
    }
    if (auto* play = engine::FindCached(PlayManager::instance)) {
        listen(play->activeEntityChangedCallbacks);
    }
    if (auto* movement = engine::FindCached(MovementManager::instance)) {
        listen(movement->toggledCallbacks);
    }
    if (auto* targeting = engine::FindCached(TargetSelector::instance)) {
        listen(targeting->toggledCallbacks);
    }
    // The callbacks report later changes only, so the present state has to be drawn once here.
    Refresh();
}

// Catches up on changes that came while the view was hidden, when Refresh returned without doing
// anything.
void ActionsView::OnShown() {
    Refresh();
}

void ActionsView::BuildView(ui::Widget& root) {
    tabs = &root.AddChild("Tabs");
    tabs->placement = {{0, 0}, {1, 0}, {0, 0}, {0, Controls::height}};
    auto& tabLayout = tabs->SetLayoutGroup<ui::HorizontalLayoutGroup>();
    tabLayout.childForceExpandWidth = true;
    tabLayout.childForceExpandHeight = true;
    // The button is made without a click action, as the tab's constructor adds its own. ownTabs
    // owns the tab; the pointer returned is for the named members.
    const auto addTab = [&](std::string_view tabName, std::string category) {
        auto& button = Controls::AddButton(*tabs, tabName, tabName);
        ownTabs.push_back(std::make_unique<ActionsViewTab>(this, button, std::move(category)));
        return ownTabs.back().get();
    };
    recentTab = addTab("Recent", "recent");
    spellsTab = addTab("Spells", "spells");
    attacksTab = addTab("Attacks", "attacks");
    otherTab = addTab("Other", "other");

    auto& search = root.AddChild("Search");
    // Tabs, search and list are stacked by offsets. With h as Controls::height, the tabs take 0 to
    // h, the search h + 4 to 2h + 4, and the list starts at 2h + 8. A change to one band has to be
    // carried into those below it.
    search.placement = {{0, 0}, {1, 0}, {0, Controls::height + 4}, {0, 2 * Controls::height + 4}};
    auto& searchLayout = search.SetLayoutGroup<ui::HorizontalLayoutGroup>();
    searchLayout.spacing = 4;
    searchLayout.childForceExpandHeight = true;
    searchField = &search.AddChild<ui::TextField>("Field");
    searchField->fontSize = Controls::fontSize;
    searchField->sizeHints.preferredWidth = 260;
    // Gaining focus swaps the tabs for the search and each edit runs it again. Losing focus and
    // submitting both end in SearchDone, which decides by the text whether the tabs come back.
    searchField->onFocusGained.Add([this] { SearchStarted(); });
    searchField->onTextEdited.Add([this](const std::string&) { SearchChanged(); });
    searchField->onFocusLost.Add([this] { SearchDone(); });
    searchField->onSubmit.Add([this](const std::string&) { SearchDone(); });
    clearSearchButton = &Controls::AddButton(search, "Clear", "Clear", [this] { ClearSearch(); });
    clearSearchButton->sizeHints.preferredWidth = useWidth;

    auto& scroll = root.AddChild<ui::ScrollView>("List");
    scroll.placement.offsetMin = {0, 2 * Controls::height + 8};
    actionList = &scroll.Content();
    auto& listLayout = actionList->SetLayoutGroup<ui::VerticalLayoutGroup>();
    listLayout.spacing = 4;
    listLayout.childForceExpandWidth = true;

    noResultsText = &Controls::AddText(root, "NoResults", Controls::fontSize);
    noResultsText->placement = {
        {0, 0}, {1, 0}, {8, 2 * Controls::height + 12}, {-8, 3 * Controls::height + 12}};
    noResultsText->SetActive(false);

    // Cover shows this panel with its text; Refresh hides it again once there is a character to
    // list.
    blockingPanel = &root.AddChild<ui::Image>("Blocking");
    blockingPanel->blocksInput = true;
    blockingPanelText = &Controls::AddText(*blockingPanel, "Text", Controls::fontSize);
    blockingPanelText->placement = {
        {0, 0}, {1, 1}, {Controls::margin, Controls::margin}, {-Controls::margin, -Controls::margin}};
    blockingPanel->SetActive(false);
}

// Looks the character up by id on every call, so a deleted one gives null instead of a stale
// pointer. The rows ask this before they act.
Character* ActionsView::ListedCharacter() const {
    auto* models = engine::FindCached(ModelManager::instance);
    if (characterId.empty() || models == nullptr) {
        return nullptr;
    }
    return models->GetEntity<Character>(characterId);
}

void ActionsView::RefreshLater() {
    // Several callbacks in one frame share a single rebuild: the first schedules it and the rest
    // return here.
    if (refreshPending) {
        return;
    }
    refreshPending = true;
    // The view may be destroyed before the frame ends.
    GetScene().AtEndOfFrame([this, alive = std::weak_ptr<bool>(alive)] {
        // Inside the callback, alive is the captured weak pointer and not the member. It has to be
        // tested before any member is touched.
        if (alive.expired()) {
            return;
        }
        // Cleared before the rebuild, so that a change reported during Refresh can schedule
        // another one.
        refreshPending = false;
        Refresh();
    });
}

bool ActionsView::Ready() const {
    // A hidden tab waits: it rebuilds when it is shown again.
    return engine::FindCached(PlayManager::instance) != nullptr && ActiveInHierarchy() && View() != nullptr &&
           View()->IsActiveInHierarchy();
}

// Empties the list and puts the text over it. The selected category is kept, so the same tab
// returns when a move or a targeting ends.
void ActionsView::Cover(std::string_view text) {
    ClearList();
    noResultsText->SetActive(false);
    blockingPanel->SetActive(true);
    blockingPanelText->SetText(text);
}

// Covers are tried first: loading, moving, targeting, then no character. After that the abilities
// are collected, the tabs settled and the list drawn. The order matters, because each tab decision
// reads the abilities and the id set before it.
void ActionsView::Refresh() {
    if (!Ready()) {
        return;
    }
    ++refreshes;
    const auto* logs = engine::FindCached(LogManager::instance);
    if (logs != nullptr && !logs->DoneLoading()) {
        Cover("Loading.");
        return;
    }
    // The instance is tested first, so Enabled is not asked while there is no movement manager.
    // The targeting test below does the same.
    if (MovementManager::instance != nullptr && MovementManager::Enabled()) {
        Cover("Moving.");
        return;
    }
    if (TargetSelector::instance != nullptr && TargetSelector::Enabled()) {
        Cover("Selecting targets.");
        return;
    }
    // Ready has already found the play manager, so it is used here without another test.
    Character* character = PlayManager::instance->ActiveCharacter();
    if (character == nullptr) {
        // With the id forgotten, the next active character counts as new and starts on the recent
        // tab, even if it is the same one as before.
        characterId.clear();
        abilities.clear();
        Cover("No active character.");
        return;
    }
    blockingPanel->SetActive(false);
    abilities.clear();
    for (auto& ability : character->Abilities()) {
        if (ability != nullptr && ability->Shown()) {
            abilities.push_back(std::move(ability));
        }
    }
    // Stable, so abilities that compare as equal keep the order in which the character lists them.
    std::ranges::stable_sort(
        abilities, [](const AbilityPtr& a, const AbilityPtr& b) { return a->CompareTo(b.get()) < 0; });
    // A new character starts on the recent tab, while a refresh for the same one keeps the tab the
    // player chose. The id must be set before Recent is called below, since that reads the listed
    // character.
    if (character->id != characterId) {
        characterId = character->id;
        SelectTab(recentTab);
    }

    const AbilityList recent = Recent();
    // An empty category loses its tab. If it was the selected one, another tab is chosen so that
    // the player is not left on a hidden one.
    recentTab->backgroundImage.SetActive(!recent.empty());
    if (!recent.empty()) {
        recentTab->SetAvailable(
            std::ranges::any_of(recent, [](const AbilityPtr& each) { return Usable(*each); }));
    } else if (selectedCategory == "recent") {
        SelectTab(attacksTab);
    }
    const AbilityList spells = OfKind<SpellAbility>(abilities);
    spellsTab->backgroundImage.SetActive(!spells.empty());
    if (!spells.empty()) {
        spellsTab->SetAvailable(AnyUsable<SpellAbility>(spells));
    } else if (selectedCategory == "spells") {
        SelectTab(character->RecentAbilities().empty() ? attacksTab : recentTab);
    }
    // The attacks and other tabs are never hidden, just dimmed, so there is always a tab to fall
    // back on.
    attacksTab->SetAvailable(AnyUsable<AttackAbility>(abilities));
    // Other means neither spell nor attack, the same division ShowOther makes; the two must agree
    // or the tab would be dimmed for the wrong abilities.
    otherTab->SetAvailable(std::ranges::any_of(abilities, [](const AbilityPtr& each) {
        return dynamic_cast<const SpellAbility*>(each.get()) == nullptr &&
               dynamic_cast<const AttackAbility*>(each.get()) == nullptr && Usable(*each);
    }));
    // value_or returns a copy, so the text passed in stays valid while SelectCategory overwrites
    // selectedCategory. An empty category leads to the recent abilities, or to the attacks if
    // there are none.
    SelectCategory(selectedCategory.value_or(""));
    // A refresh also ends a running search: its text is dropped and the tabs return.
    ClearSearch();
}

void ActionsView::SelectTab(ActionsViewTab* tab) {
    // Only the colours: the caller shows the category once the tabs are settled.
    for (ActionsViewTab* each : ActionsViewTab::all) {
        // Runs over every registered tab and colours exactly the given one as selected. The
        // pointer must not be null.
        each->backgroundImage.background = each == tab ? each->selectedColor : each->unselectedColor;
    }
    selectedCategory = tab->category;
}

void ActionsView::ClearList() {
    // The rows and sections refer to the widgets, so they are dropped before the widgets are
    // removed. The loop takes children from the back until none is left.
    rows.clear();
    sections.clear();
    if (actionList == nullptr) {
        return;
    }
    while (!actionList->Children().empty()) {
        actionList->RemoveChild(*actionList->Children().back());
    }
}

AbilityList ActionsView::Attacks() const {
    return OfKind<AttackAbility>(abilities);
}

// Follows the order of the character's recent names, not the sorted order of the abilities. A name
// without a matching active ability is skipped: with "Dash" and "Bite" remembered and no "Bite"
// left, the result is just "Dash". If two abilities share a name, the first one is taken.
AbilityList ActionsView::Recent() const {
    AbilityList found;
    const Character* character = ListedCharacter();
    if (character == nullptr) {
        return found;
    }
    for (const std::string& recentName : character->RecentAbilities()) {
        const auto match = std::ranges::find_if(abilities, [&](const AbilityPtr& each) {
            return dynamic_cast<const ActiveAbility*>(each.get()) != nullptr && each->Name() == recentName;
        });
        if (match != abilities.end()) {
            found.push_back(*match);
        }
    }
    return found;
}

void ActionsView::SelectCategory(std::string_view category) {
    if (View() == nullptr) {
        return;
    }
    // Stored first, because SelectTab in the last branch may replace it.
    selectedCategory = std::string(category);
    ClearList();
    if (category == "spells") {
        ShowSpells();
    } else if (category == "attacks") {
        ShowList(Attacks(), "No atttack abilities.");
    } else if (category == "other") {
        ShowOther();
    } else {
        // Reached by "recent", by an empty category and by any unknown one. A character without
        // recent names is moved to the attacks, so "recent" can come in and "attacks" remain as
        // the selected category.
        const Character* character = ListedCharacter();
        if (character != nullptr && !character->RecentAbilities().empty()) {
            SelectTab(recentTab);
            ShowList(Recent(), "No recent abilities.");
        } else {
            SelectTab(attacksTab);
            ShowList(Attacks(), "No atttack abilities.");
        }
    }
}

// Appends a row for each ability; callers clear the list beforehand. Without a message, an empty
// list simply shows nothing.
void ActionsView::ShowList(const AbilityList& list, std::optional<std::string> message) {
    for (const auto& ability : list) {
        if (ability == nullptr) {
            ErrorLogger::Log("Ability was null");
            continue;
        }
        rows.push_back(std::make_unique<ActionListItem>(*this, *actionList, ability));
    }
    // Set in both directions, so a message left from an earlier empty list disappears as soon as
    // there are rows.
    noResultsText->SetActive(list.empty() && message.has_value());
    if (list.empty() && message) {
        noResultsText->SetText(*message);
    }
}

// The section must be in the list before it is filled: its constructor makes the widgets that
// Initialize writes to.
void ActionsView::AddSection(std::string_view title, const AbilityList& list, int32_t total, int32_t used) {
    sections.push_back(std::make_unique<ActionsViewSubSection>(*this, *actionList));
    sections.back()->Initialize(title, list, total, used);
}

void ActionsView::ShowOther() {
    AbilityList other;
    std::ranges::copy_if(abilities, std::back_inserter(other), [](const AbilityPtr& each) {
        return dynamic_cast<const SpellAbility*>(each.get()) == nullptr &&
               dynamic_cast<const AttackAbility*>(each.get()) == nullptr;
    });
    noResultsText->SetActive(other.empty());
    if (other.empty()) {
        noResultsText->SetText("No other abilities");
        return;
    }
    // The active abilities still without a section. Each special kind is taken out once shown, so
    // what remains for "Other" repeats nothing.
    AbilityList actives = OfKind<ActiveAbility>(other);
    const auto takeOut = [&actives](const AbilityList& taken) {
        // Compares the pointers, so two abilities with the same name are still told apart.
        std::erase_if(actives,
                      [&](const AbilityPtr& each) { return std::ranges::find(taken, each) != taken.end(); });
    };
    if (const AbilityList divinities = OfKind<ChannelDivinityAbility>(actives); !divinities.empty()) {
        // The pips come from the first ability and stand for the whole section. The cast can't
        // fail, as OfKind let through just this type.
        const auto& first = dynamic_cast<const ChannelDivinityAbility&>(*divinities.front());
        AddSection("Channel Divinities", divinities, first.NumberAvailable(), first.TimesUsed());
        takeOut(divinities);
    }
    if (const AbilityList inspirations = OfKind<BardicInspirationAbility>(actives); !inspirations.empty()) {
        const auto& first = dynamic_cast<const BardicInspirationAbility&>(*inspirations.front());
        AddSection("Bardic Inspiration", inspirations, first.NumUses(), first.TimesUsed());
        takeOut(inspirations);
    }
    if (!actives.empty()) {
        AddSection("Other", actives, 0, 0);
    }
    // Taken from the full list, since actives holds no passive ones unless a type is both. An
    // ability that is neither active nor a BasicPassiveAbility gets no row here.
    if (const AbilityList passives = OfKind<BasicPassiveAbility>(other); !passives.empty()) {
        AddSection("Passive", passives, 0, 0);
    }
}

void ActionsView::ShowSpells() {
    // Without a spellcasting feature there is nothing to take slots or levels from, so the message
    // is shown and even cantrips are left out.
    const AbilityList features = OfKind<Spellcasting>(abilities);
    noResultsText->SetActive(features.empty());
    if (features.empty()) {
        noResultsText->SetText("No spells.");
        return;
    }
    const auto spellLevel = [](const AbilityPtr& each) {
        const auto* spell = dynamic_cast<const SpellAbility*>(each.get());
        // -1 matches neither the cantrips' level 0 nor the levels from 1 up, so whatever is not a
        // spell, or has none set, stays out of every section.
        return spell != nullptr && spell->spell != nullptr ? spell->spell->level : -1;
    };
    // Cantrips use no slots and get a single section for the whole character. The levelled spells
    // below are split by feature, each with its own slots.
    AbilityList cantrips;
    std::ranges::copy_if(abilities, std::back_inserter(cantrips),
                         [&](const AbilityPtr& each) { return spellLevel(each) == 0; });
    if (!cantrips.empty()) {
        AddSection("Cantrips", cantrips, 0, 0);
    }
    for (const AbilityPtr& each : features) {
        const auto& feature = dynamic_cast<const Spellcasting&>(*each);
        const AbilityList spells = feature.SpellAbilities();
        const Spellcasting::Slots total = feature.TotalSpellSlots();
        const Spellcasting::Slots used = feature.UsedSpellSlots();
        const CharacterClass* ofClass =
            feature.classLevel != nullptr ? feature.classLevel->characterClass : nullptr;
        // A feature of a class named "Wizard" gives titles such as "Wizard - Level 3"; one without
        // a class gives plain "Level 3". This keeps the sections of a character with several
        // classes apart.
        const std::string prefix = ofClass != nullptr ? ofClass->name + " - " : "";
        // Capped at spellLevels, so that the index below does not run past the levels the slots
        // are kept for.
        const int32_t maxLevel = std::min(feature.MaxSpellLevel(), Spellcasting::spellLevels);
        for (int32_t level = 1; level <= maxLevel; ++level) {
            AbilityList ofLevel;
            std::ranges::copy_if(spells, std::back_inserter(ofLevel),
                                 [&](const AbilityPtr& spell) { return spellLevel(spell) == level; });
            const auto at = static_cast<std::size_t>(level - 1);
            // A level without spells still gets its section, so its slots stay visible. Level 1
            // reads index 0 of both slot lists.
            AddSection(prefix + "Level " + std::to_string(level), ofLevel, total[at], used[at]);
        }
    }
}

// Hides the tabs, because a search covers every category. With the field still empty, the list
// goes blank until something is typed.
void ActionsView::SearchStarted() {
    tabs->SetActive(false);
    SearchChanged();
}

// Starts over on each edit: the old rows go first, then the matches for the whole text are added.
// Empty text leaves the list blank without a message.
void ActionsView::SearchChanged() {
    ClearList();
    const std::string text = searchField->Text();
    clearSearchButton->SetActive(!text.empty());
    if (text.empty()) {
        noResultsText->SetActive(false);
        return;
    }
    std::vector<std::shared_ptr<SearchableAbility>> searchable;
    // Searches every shown ability of the character and not just the selected category.
    for (const auto& ability : abilities) {
        searchable.push_back(std::make_shared<SearchableAbility>(ability));
    }
    AbilityList found;
    // Rows keep the order in which the search returns its matches.
    for (const auto& match : SearchExtension::Search(searchable, text)) {
        found.push_back(match->ability);
    }
    ShowList(found, "No results found for \"" + text + "\"");
}

void ActionsView::SearchDone() {
    // With text left in the field the results stay and the tabs remain hidden, so a player can
    // leave the field and press a row.
    if (!searchField->Text().empty()) {
        tabs->SetActive(false);
        return;
    }
    tabs->SetActive(true);
    // The search has emptied the list, so the category chosen before it is drawn again.
    SelectCategory(selectedCategory.value_or(""));
}

void ActionsView::ClearSearch() {
    // The text has to be emptied before SearchDone, which would otherwise keep the results and
    // leave the tabs hidden.
    searchField->SetText("");
    clearSearchButton->SetActive(false);
    SearchDone();
}

} // namespace talemoot
