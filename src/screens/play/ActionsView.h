#pragma once

#include "engine/Color.h"
#include "screens/common/ScreenView.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class Ability;
class ActionsView;
class Character;

namespace ui {
class Button;
class Image;
class Label;
class TextField;
class Widget;
} // namespace ui

// One category button of the actions list.
class ActionsViewTab {
public:
    ActionsViewTab(ActionsView* view, ui::Button& button, std::string category);
    ~ActionsViewTab();
    ActionsViewTab(const ActionsViewTab&) = delete;
    ActionsViewTab& operator=(const ActionsViewTab&) = delete;

    static inline std::vector<ActionsViewTab*> all;

    // Paints this tab selected and every other one unselected, then shows the category.
    void Select();
    // An unavailable tab keeps its place; only its label dims.
    void SetAvailable(bool available);
    bool Available() const { return available; }
    bool Selected() const { return selected; }

    engine::Color selectedColor{0.85f, 0.89f, 0.95f, 1};
    engine::Color unselectedColor{0.71f, 0.75f, 0.8f, 1};
    ui::Button& backgroundImage;
    ui::Label& labelText;
    const std::string category;

private:
    ActionsView* view;
    bool available = true;
    bool selected = false;
};

// One ability row: name, kind, summary, the use button or the marker that says why not, and info.
// The row holds its ability, whose creature the list checks is still there before using it.
class ActionListItem {
public:
    ActionListItem(ActionsView& view, ui::Widget& parent, std::shared_ptr<Ability> ability);

    void Use();
    void UnavailableClick();
    void Info();

    ui::Widget& root;
    ui::Label* nameText = nullptr;
    ui::Label* infoText = nullptr;
    ui::Label* descriptionText = nullptr;
    ui::Label* useButtonText = nullptr;
    ui::Button* useButton = nullptr;
    ui::Button* infoButton = nullptr;
    ui::Button* unavailable = nullptr;
    std::shared_ptr<Ability> ability;

private:
    ActionsView& view;
};

// A collapsible group of rows with its count and, for limited uses, a pip per use.
class ActionsViewSubSection {
public:
    static constexpr int32_t pipCount = 9;

    ActionsViewSubSection(ActionsView& view, ui::Widget& parent);

    void Initialize(std::string_view name, const std::vector<std::shared_ptr<Ability>>& abilities,
                    int32_t spellSlotsTotal, int32_t spellSlotsUsed);
    void Expand(bool expand);
    void ToggleExpanded() { Expand(!expanded); }
    bool Expanded() const { return expanded; }

    ui::Widget& root;
    ui::Button* header = nullptr;
    ui::Label* nameText = nullptr;
    ui::Label* countText = nullptr;
    ui::Widget* abilitiesList = nullptr;
    ui::Label* expandArrow = nullptr;
    std::vector<ui::Image*> spellSlots;
    std::string usedSpellSlotSprite = "pip-spent";
    std::string unusedSpellSlotSprite = "pip";
    std::vector<std::unique_ptr<ActionListItem>> rows;

private:
    ActionsView& view;
    bool expanded = false;
};

// The bottom panel's actions tab: every shown ability of the active character in four categories
// (recent, spells, attacks, other) or searched all at once. Many logs may apply in one frame, so
// the callbacks only mark it stale and it rebuilds once at the frame's end.
// Paths under its root "ActionsView": "Tabs/Recent", "Tabs/Spells", "Tabs/Attacks", "Tabs/Other";
// "Search/Field", "Search/Clear"; "List/Viewport/Content" holding the rows ("Row<n>") and
// sub-sections ("Section<n>", their rows under "Rows"); "NoResults"; "Blocking/Text".
// A row: "Name", "Kind", "Description", "Use", "Unavailable", "Info". A sub-section:
// "Header/Name", "Header/Count", "Header/Arrow", "Header/Pips/Pip<i>".
class ActionsView : public ScreenView {
public:
    ActionsView();
    ~ActionsView() override;

    // Rebuilds everything now.
    void Refresh();
    // Marks the list stale: it rebuilds once, at the end of this frame.
    void RefreshLater();
    void SelectCategory(std::string_view category);
    void ClearSearch();
    void SearchStarted();
    void SearchChanged();
    void SearchDone();

    // The creature listed, or null once it is gone.
    Character* ListedCharacter() const;
    int Refreshes() const { return refreshes; }
    const std::optional<std::string>& SelectedCategory() const { return selectedCategory; }
    const std::vector<std::shared_ptr<Ability>>& Abilities() const { return abilities; }

    ActionsViewTab* recentTab = nullptr;
    ActionsViewTab* spellsTab = nullptr;
    ActionsViewTab* attacksTab = nullptr;
    ActionsViewTab* otherTab = nullptr;
    ui::Widget* actionList = nullptr;
    ui::Widget* blockingPanel = nullptr;
    ui::Label* blockingPanelText = nullptr;
    ui::Widget* tabs = nullptr;
    ui::Button* clearSearchButton = nullptr;
    ui::Label* noResultsText = nullptr;
    ui::TextField* searchField = nullptr;

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;
    void OnShown() override;

private:
    void Cover(std::string_view text);
    void ClearList();
    void ShowList(const std::vector<std::shared_ptr<Ability>>& list, std::optional<std::string> message);
    void ShowOther();
    void ShowSpells();
    void AddSection(std::string_view title, const std::vector<std::shared_ptr<Ability>>& list, int32_t total,
                    int32_t used);
    std::vector<std::shared_ptr<Ability>> Attacks() const;
    std::vector<std::shared_ptr<Ability>> Recent() const;
    void SelectTab(ActionsViewTab* tab);
    bool Ready() const;

    std::optional<std::string> selectedCategory;
    std::vector<std::shared_ptr<Ability>> abilities;
    // Kept by id: the list is rebuilt when the creature goes.
    std::string characterId;
    std::vector<std::unique_ptr<ActionListItem>> rows;
    std::vector<std::unique_ptr<ActionsViewSubSection>> sections;
    std::vector<std::unique_ptr<ActionsViewTab>> ownTabs;
    std::vector<std::pair<CallbackList<>*, CallbackList<>::Token>> tokens;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool refreshPending = false;
    int refreshes = 0;
};

} // namespace talemoot
