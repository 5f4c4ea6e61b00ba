#pragma once

#include "engine/Color.h"
#include "engine/Singleton.h"
#include "play/EntityDetails.h"
#include "screens/common/ScreenView.h"
#include "sheets/monsters/AbilityDetailsView.h"
#include "sheets/spells/SpellListView.h"
#include "ui/Widget.h"
#include "util/CallbackList.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class BottomPanelTab;
class ChangeData;
class Character;
class DetailRow;
class DetailsView;
class Entity;

namespace ui {
class Button;
class Dropdown;
class Label;
} // namespace ui

// The tab of one page of the panel ("Tabs/<page>"): selecting it shows its page and unselects the
// other tabs beside it.
class DetailsTab : public ui::Widget {
public:
    DetailsTab();
    void Select();
    void Unselect();
    bool Selected() const { return selected; }

    ui::Button* background;
    engine::Color selectedColor{0.85f, 0.89f, 0.95f, 1};
    engine::Color unselectedColor{0.71f, 0.75f, 0.8f, 1};
    ui::Widget* view = nullptr;
    // A dot on the tab; the basic tab's marks a pending level-up.
    ui::Widget* notification;

private:
    bool selected = false;
};

// The panel's widget tree holds the panel, so its rows find it among their ancestors.
class DetailsContent : public ui::Widget {
public:
    explicit DetailsContent(DetailsView& owner)
        : view{owner} {}
    DetailsView& view;
};

// The details of one entity behind the bottom panel's details tab: the selected entity or, with
// none, the one the viewer acts for. Rows named by record keys or computed lines, read-only for
// everyone and edit controls in GM mode; the buttons save, cancel, delete and copy the entity and
// run the GM's actions. Paths under "DetailsView/Content": "Tabs/<page>", "Pages/<page>/<row key>",
// "Buttons/<button>", "NoObjectSelected".
class DetailsView : public ScreenView, public EntityDetails, public engine::Singleton<DetailsView> {
public:
    DetailsView();
    ~DetailsView() override;

    // The panel whose tree holds the widget, or none.
    static DetailsView* Holding(const ui::Widget& widget);

    void Show(Entity& shown) override;
    void Clear() override;
    // Writes the shown entity's square as "x,y" into the position row; no edit.
    void PositionChanged() override;
    // Turns the shown entity a quarter as an unsaved edit.
    void Rotate() override;
    // The shown entity moved locally on the board.
    void Moved();
    // The panel now holds unsaved edits: Save and Cancel shown, Copy hidden.
    void Change();
    // Drops the edits and the board's previews.
    void Cancel();
    void SetField(std::string_view key, std::string_view value);
    // The first row of that name, hidden ones included.
    DetailRow* GetRow(std::string_view key) const;
    void Refresh();
    void Setup();
    void RenderSkills(Character& creature);

    // The buttons.
    void Save();
    void Delete();
    void DoDelete(const std::string& entityId);
    void Copy();
    void DoCopy(const std::string& entityId);
    void AddSpell();
    void DoAddSpell(const std::string& bookId, const std::optional<std::string>& spell);
    void AddEffect();
    void LevelUp();
    void ChangeModel();
    void DoChangeModel(const std::string& entityId, const std::optional<std::string>& newModel);
    void ResetModel();
    void DoResetModel(const std::string& entityId);
    void CREstimate();
    void GenerateName();
    void EditColors();
    void DoColors(const std::string& entityId);
    void AddToInitiativeClick();
    void RemoveFromInitiativeClick();
    void SetCurrentInitiativeClick();

    void OnEntityChange(const std::string& id);
    void OnEntityDestroyed(const std::string& id);

    BottomPanelTab* tab = nullptr;
    DetailsTab* basicTab = nullptr;
    ui::Widget* noObjectSelected = nullptr;
    ui::Widget* buttonRow = nullptr;
    ui::Button* saveButton = nullptr;
    ui::Button* cancelButton = nullptr;
    ui::Button* deleteButton = nullptr;
    ui::Button* copyButton = nullptr;
    ui::Button* addSpellButton = nullptr;
    ui::Widget* effectButtons = nullptr;
    ui::Label* noEffectsText = nullptr;
    ui::Button* crEstimateButton = nullptr;
    ui::Button* generateNameButton = nullptr;
    DetailsTab* modelTab = nullptr;
    DetailsTab* skillsTab = nullptr;
    DetailsTab* statsTab = nullptr;
    DetailsTab* spellsTab = nullptr;
    DetailsTab* spellbookTab = nullptr;
    DetailsTab* effectsTab = nullptr;
    DetailsTab* abilitiesTab = nullptr;
    ui::Widget* colorsRow = nullptr;
    ui::Widget* initiativeRow = nullptr;
    ui::Button* addInitiativeButton = nullptr;
    ui::Button* removeInitiativeButton = nullptr;
    ui::Button* setCurrentInitiativeButton = nullptr;
    ui::Widget* levelUpRow = nullptr;
    SpellListView spellListView;
    AbilityDetailsView abilityDetailsView;
    ui::Widget* spellbookSpellList = nullptr;
    ui::Widget* effectList = nullptr;
    ui::Dropdown* damageTypeDropdown = nullptr;
    ui::Dropdown* saveAbilityDropdown = nullptr;

    bool changes = false;
    Entity* entity = nullptr;
    bool setup = false;

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;
    void OnShown() override { Refresh(); }
    // Runs the refresh a record asked for while the logs were skipped through or fast-forwarded.
    void Update() override;

private:
    void Listen();
    // A record changed the shown entity: at once at play speed; at skip once the speed leaves it; at
    // fast-forward once per frame, after the frame's logs.
    void RequestRefresh();
    bool PanelShown() const;
    bool ViewerOwns(const Entity& shown) const;
    void ShowRow(std::string_view key, bool shown);
    void RefreshCreature(Character& creature, bool owns);
    void RefreshItem(Entity& shown);
    void RefreshParts(Entity& shown, bool owns);
    void ListEffects(Entity& shown);
    void UpdateButtonRow();
    // Builds an initiative button's records and sends them; once taken the button hides and the chat
    // tab comes up.
    void SendInitiative(ui::Button& button, const std::function<void(std::vector<ChangeData>&)>& build);

    DetailsContent* content = nullptr;
    bool refreshWaiting = false;
    // Every row in tree order, and the first of each name: the rows stay for the panel's life.
    std::vector<DetailRow*> rows;
    std::map<std::string, DetailRow*, std::less<>> rowsByKey;
    CallbackList<const std::string&>::Token changeToken = 0;
    CallbackList<const std::string&>::Token destroyedToken = 0;
    CallbackList<>::Token disconnectToken = 0;
};

} // namespace talemoot
