/*
 * Builds the details panel and ties it to one entity at a time. BuildView creates the tabs, pages,
 * rows and buttons and indexes the rows by name, and SetField and GetRow work through that index.
 * Show, Clear and Cancel change or reset what is shown, while Change marks the panel as edited.
 * Callbacks from ModelManager and PlayManager keep the entity pointer current or drop it.
 * Refreshes asked for during skip or ff playback wait for Update.
 */
#include "sheets/details/DetailsView.h"

#include "board/ModelManager.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "screens/common/BottomPanel.h"
#include "screens/common/Controls.h"
#include "screens/common/FlashView.h"
#include "sheets/details/ChoiceDetailRows.h"
#include "sheets/details/DetailLayout.h"
#include "sheets/details/DetailRow.h"
#include "sync/ChangeData.h"
#include "sync/LogManager.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"

namespace talemoot {
namespace {

// Goes depth first and looks inside rows as well, so a row nested in another is found. The
// pointers are not owned; the widget tree keeps the rows.
void CollectRows(const ui::Widget& widget, std::vector<DetailRow*>& rows) {
    for (const auto& child : widget.Children()) {
        if (auto* row = dynamic_cast<DetailRow*>(child.get())) {
            rows.push_back(row);
        }
        CollectRows(*child, rows);
    }
}

ui::Button& AddTo(ui::Widget& parent, std::string_view name, std::string_view label,
                  std::function<void()> onClick) {
    ui::Button& button = Controls::AddButton(parent, name, label, std::move(onClick));
    button.sizeHints.preferredHeight = Controls::height;
    button.sizeHints.preferredWidth = 120;
    return button;
}

ui::Widget& AddLine(ui::Widget& parent, std::string_view name) {
    ui::Widget& line = parent.AddChild(name);
    line.SetLayoutGroup<ui::HorizontalLayoutGroup>().spacing = 4;
    line.sizeHints.preferredHeight = Controls::height;
    return line;
}

} // namespace

DetailsTab::DetailsTab()
    : background{&AddChild<ui::Button>("Background")}
    , notification{&AddChild("Notification")} {
    background->onClick.Add([this] { Select(); });
    // Pinned to one corner of the tab and left out of its layout, so showing the mark moves
    // nothing. From -10 to -2 and from 2 to 10 makes it 8 by 8.
    notification->placement = {{1, 0}, {1, 0}, {-10, 2}, {-2, 10}};
    notification->placement.ignoreLayout = true;
    notification->SetActive(false);
}

void DetailsTab::Select() {
    if (Parent() != nullptr) {
        // The other tabs are unselected first, so one page is visible at a time. Siblings that are
        // not tabs are passed over.
        for (const auto& sibling : Parent()->Children()) {
            if (auto* other = dynamic_cast<DetailsTab*>(sibling.get()); other && other != this) {
                other->Unselect();
            }
        }
    }
    selected = true;
    background->background = selectedColor;
    if (view) {
        view->SetActive(true);
    }
}

void DetailsTab::Unselect() {
    selected = false;
    background->background = unselectedColor;
    if (view) {
        view->SetActive(false);
    }
}

DetailsView::DetailsView()
    : ScreenView("DetailsView") {}

// The callbacks capture this, so they must be gone before the view is. Either manager may be null
// by then.
DetailsView::~DetailsView() {
    if (ModelManager::instance) {
        ModelManager::instance->onEntityChange.Remove(changeToken);
        ModelManager::instance->onEntityDestroyed.Remove(destroyedToken);
    }
    if (PlayManager::instance) {
        PlayManager::instance->onDisconnectCallbacks.Remove(disconnectToken);
    }
}

DetailsView* DetailsView::Holding(const ui::Widget& widget) {
    // Starts at the widget itself and climbs; null means it lies outside any details panel.
    for (const ui::Widget* at = &widget; at != nullptr; at = at->Parent()) {
        if (const auto* content = dynamic_cast<const DetailsContent*>(at)) {
            return &content->view;
        }
    }
    return nullptr;
}

void DetailsView::Start() {
    Listen();
}

void DetailsView::Listen() {
    // Called from both Start and BuildView; a token other than 0 means callbacks are in place, so
    // they are not added twice. If neither manager exists yet, the later call gets another try.
    if (changeToken != 0 || destroyedToken != 0 || disconnectToken != 0) {
        return;
    }
    if (ModelManager::instance) {
        changeToken =
            ModelManager::instance->onEntityChange.Add([this](const std::string& id) { OnEntityChange(id); });
        destroyedToken = ModelManager::instance->onEntityDestroyed.Add(
            [this](const std::string& id) { OnEntityDestroyed(id); });
    }
    if (PlayManager::instance) {
        // Only drops the pointer; the next Refresh falls back to the active entity.
        disconnectToken = PlayManager::instance->onDisconnectCallbacks.Add([this] { entity = nullptr; });
    }
}

void DetailsView::BuildView(ui::Widget& root) {
    content = &root.AddChild<DetailsContent>("Content", *this);
    auto& tabs = AddLine(*content, "Tabs");
    tabs.placement = {{0, 0}, {1, 0}, {0, 0}, {0, Controls::height}};
    tabs.GetLayoutGroup()->childForceExpandHeight = true;
    // The shown tabs share the width: a phone fits them all.
    tabs.GetLayoutGroup()->childForceExpandWidth = true;

    auto& scroll = content->AddChild<ui::ScrollView>("Scroll");
    scroll.placement = {{0, 0}, {1, 1}, {0, Controls::height + 4}, {0, -Controls::height - 4}};
    auto& pages = scroll.Content().AddChild("Pages");
    Controls::Column(scroll.Content(), 4);
    Controls::Column(pages, 0);

    std::array<DetailsTab*, 8> pageTabs{};
    std::array<ui::Widget*, 8> pageViews{};
    // The place in the array is the DetailPage value, so the order of that enum must match the
    // fixed indexes used below.
    for (std::size_t at = 0; at < pageTabs.size(); ++at) {
        const std::string_view pageName = PageName(static_cast<DetailPage>(at));
        DetailsTab& pageTab = tabs.AddChild<DetailsTab>(pageName);
        pageTab.background->GetLabel().SetText(pageName);
        pageTab.background->GetLabel().fontSize = 12;
        pageTab.sizeHints.preferredWidth = 48;
        ui::Widget& page = pages.AddChild(pageName);
        Controls::Column(page, 2);
        pageTab.view = &page;
        pageTabs[at] = &pageTab;
        pageViews[at] = &page;
    }
    basicTab = pageTabs[0];
    statsTab = pageTabs[1];
    skillsTab = pageTabs[2];
    effectsTab = pageTabs[3];
    spellsTab = pageTabs[4];
    spellbookTab = pageTabs[5];
    abilitiesTab = pageTabs[6];
    modelTab = pageTabs[7];

    ui::Widget& basic = *pageViews[0];
    levelUpRow = &AddLine(basic, "LevelUp");
    AddTo(*levelUpRow, "LevelUpButton", "Level Up", [this] { LevelUp(); });
    generateNameButton = &AddTo(basic, "GenerateName", "Generate Name", [this] { GenerateName(); });
    crEstimateButton = &AddTo(basic, "CrEstimate", "CR Estimate", [this] { CREstimate(); });
    // A page's column follows the order in which children are added, so on the basic page these
    // rows come after the level, name and estimate buttons and before the colors and initiative
    // lines.
    for (const RowLayout& layout : DetailRowLayout()) {
        AddDetailRow(*pageViews[static_cast<std::size_t>(layout.page)], layout);
    }
    colorsRow = &AddLine(basic, "Colors");
    AddTo(*colorsRow, "EditColors", "Edit Colors", [this] { EditColors(); });
    initiativeRow = &AddLine(basic, "Initiative");
    addInitiativeButton =
        &AddTo(*initiativeRow, "Add", "Add to Initiative", [this] { AddToInitiativeClick(); });
    removeInitiativeButton =
        &AddTo(*initiativeRow, "Remove", "Remove from Initiative", [this] { RemoveFromInitiativeClick(); });
    setCurrentInitiativeButton =
        &AddTo(*initiativeRow, "SetCurrent", "Make Current", [this] { SetCurrentInitiativeClick(); });

    ui::Widget& effectsPage = *pageViews[3];
    effectButtons = &AddLine(effectsPage, "EffectButtons");
    AddTo(*effectButtons, "AddEffect", "Add Effect", [this] { AddEffect(); });
    noEffectsText = &Controls::AddText(effectsPage, "NoEffects");
    noEffectsText->SetText("No effects.");
    effectList = &effectsPage.AddChild("EffectList");
    Controls::Column(*effectList, 2);
    spellListView.Build(*pageViews[4]);
    spellbookSpellList = &pageViews[5]->AddChild("SpellList");
    Controls::Column(*spellbookSpellList, 2);
    abilityDetailsView.Build(*pageViews[6]);
    ui::Widget& modelPage = *pageViews[7];
    AddTo(modelPage, "ChangeModel", "Change Model", [this] { ChangeModel(); });
    AddTo(modelPage, "ResetModel", "Reset Model", [this] { ResetModel(); });

    buttonRow = &AddLine(*content, "Buttons");
    buttonRow->placement = {{0, 1}, {1, 1}, {0, -Controls::height}, {0, 0}};
    buttonRow->GetLayoutGroup()->childForceExpandHeight = true;
    saveButton = &AddTo(*buttonRow, "Save", "Save", [this] { Save(); });
    cancelButton = &AddTo(*buttonRow, "Cancel", "Cancel", [this] { Cancel(); });
    deleteButton = &AddTo(*buttonRow, "Delete", "Delete", [this] { Delete(); });
    copyButton = &AddTo(*buttonRow, "Copy", "Copy", [this] { Copy(); });
    addSpellButton = &AddTo(*buttonRow, "AddSpell", "Add Spell", [this] { AddSpell(); });

    auto& empty = Controls::AddText(*content, "NoObjectSelected");
    empty.SetText("Nothing selected.");
    empty.placement = {
        {0, 0}, {1, 0}, {Controls::margin, Controls::height + 8}, {-Controls::margin, 2 * Controls::height}};
    noObjectSelected = &empty;
    // Needs all layout rows to exist by now. If two rows share a name, emplace keeps the first and
    // GetRow finds that one.
    CollectRows(*content, rows);
    for (DetailRow* row : rows) {
        rowsByKey.emplace(row->Name(), row);
    }
    const auto dropdownOf = [this](std::string_view key) {
        const auto* row = dynamic_cast<DropdownDetailRow*>(GetRow(key));
        // Null when the row is missing or of another kind; Setup then leaves the options for
        // later.
        return row ? row->valueDropdown : nullptr;
    };
    damageTypeDropdown = dropdownOf("damage_type");
    saveAbilityDropdown = dropdownOf("save_type");
    // Selecting it unselects the other tabs, which hides their pages.
    basicTab->Select();
    Listen();
}

void DetailsView::Show(Entity& shown) {
    // Keeps a pointer, so the entity must stay alive while it is shown; OnEntityDestroyed and the
    // disconnect callback clear it.
    entity = &shown;
    Refresh();
    if (tab) {
        tab->Select();
    }
    if (basicTab) {
        basicTab->Select();
    }
}

void DetailsView::Clear() {
    // With no entity set, Refresh takes the active one, so the panel reads as empty only when
    // there is none.
    entity = nullptr;
    Refresh();
    if (basicTab) {
        basicTab->Select();
    }
}

void DetailsView::PositionChanged() {
    if (entity) {
        SetField("position", ChangeData::Stringify(entity->PositionInt()));
    }
}

void DetailsView::Rotate() {
    if (!entity) {
        return;
    }
    // The entity turns at once, but the new angle is recorded only by Save.
    entity->Rotate();
    SetField("angle", NumberText::Format(entity->Angle()));
    Change();
}

void DetailsView::Moved() {
    if (entity && PanelShown()) {
        PositionChanged();
        Change();
    }
}

void DetailsView::Change() {
    changes = true;
    // One check covers all, since BuildView makes these buttons together. Copy goes while edits
    // are unsaved, and the row is turned on in case UpdateButtonRow had hidden it.
    if (saveButton) {
        saveButton->SetActive(true);
        cancelButton->SetActive(true);
        copyButton->SetActive(false);
        buttonRow->SetActive(true);
    }
}

void DetailsView::Cancel() {
    changes = false;
    if (entity) {
        // Reset before Show, so the rows are filled from the restored entity and not from the
        // dropped move.
        entity->ResetLocationPlus();
        Show(*entity);
    }
}

void DetailsView::SetField(std::string_view key, std::string_view value) {
    if (DetailRow* row = GetRow(key)) {
        row->Set(value);
    }
}

DetailRow* DetailsView::GetRow(std::string_view key) const {
    const auto found = rowsByKey.find(key);
    return found == rowsByKey.end() ? nullptr : found->second;
}

void DetailsView::OnEntityChange(const std::string& id) {
    // With an entity shown, only its own id matters. With none shown any change asks for a
    // refresh, as an active entity may have turned up.
    if (entity != nullptr && entity->id != id) {
        return;
    }
    if (entity != nullptr) {
        const bool pending = changes;
        // Read before the lookup, as the name is the fallback when the entity is no longer found.
        const std::string shownName = entity->Name();
        entity = ModelManager::instance ? ModelManager::instance->GetEntity(id) : nullptr;
        // Unsaved edits are lost in the refresh, so the user is told; without edits it passes
        // silently.
        if (pending) {
            FlashView::Flash(StringExtensions::Capitalize(entity ? entity->Name() : shownName) +
                             " changed, data refreshed");
        }
    }
    RequestRefresh();
}

void DetailsView::OnEntityDestroyed(const std::string& id) {
    if (entity == nullptr || entity->id != id) {
        return;
    }
    entity = nullptr;
    FlashView::Flash("Entity deleted.");
    RequestRefresh();
}

void DetailsView::RequestRefresh() {
    using Speed = LogManager::PlaybackSpeedValue;
    // Without a LogManager playback counts as normal and the refresh happens at once. During skip
    // or ff only the flag is set, so many changes can end in one refresh.
    const Speed speed = LogManager::instance ? LogManager::instance->PlaybackSpeed() : Speed::play;
    if (speed == Speed::skip || speed == Speed::ff) {
        refreshWaiting = true;
        return;
    }
    Refresh();
}

void DetailsView::Update() {
    if (refreshWaiting && !LogManager::Skipping()) {
        refreshWaiting = false;
        Refresh();
    }
}

} // namespace talemoot
