#include "sheets/spells/SpellListView.h"

#include "board/ModelManager.h"
#include "features/WizardAbilities.h"
#include "play/PlayManager.h"
#include "rules/CharacterClass.h"
#include "rules/ClassLevel.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/Controls.h"
#include "sheets/spells/EditSpellSlotsView.h"
#include "sheets/spells/SpellListRow.h"
#include "spells/Spell.h"
#include "spells/Spellcasting.h"
#include "sync/ErrorLogger.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"

#include <algorithm>

namespace talemoot {
namespace {

void RemoveChildren(ui::Widget& parent) {
    while (!parent.Children().empty()) {
        parent.RemoveChild(*parent.Children().back());
    }
}

// A row of controls a button high.
void MakeLine(ui::Widget& line) {
    line.SetLayoutGroup<ui::HorizontalLayoutGroup>().spacing = 4;
    line.sizeHints.preferredHeight = Controls::height;
}

const engine::Color selectedColor{0.35f, 0.55f, 0.85f, 1};
const engine::Color unselectedColor{0.85f, 0.85f, 0.85f, 1};

} // namespace

std::vector<SpellListClassButton*> SpellListClassButton::all;

SpellListClassButton::SpellListClassButton(SpellListView& owner, std::shared_ptr<Spellcasting> feature)
    : button{&Controls::AddButton(*this, "Button", {}, [this] { Select(); })}
    , spellcasting{std::move(feature)}
    , view{owner} {
    const ClassLevel* level = spellcasting->classLevel;
    button->GetLabel().SetText(level && level->characterClass ? level->characterClass->name : "");
    all.push_back(this);
}

SpellListClassButton::~SpellListClassButton() {
    std::erase(all, this);
}

void SpellListClassButton::Select() {
    for (SpellListClassButton* other : all) {
        if (other != this) {
            other->Unselect();
        }
    }
    selected = true;
    button->background = selectedColor;
    view.SelectClass(*spellcasting);
}

void SpellListClassButton::Unselect() {
    selected = false;
    button->background = unselectedColor;
}

void SlotLevelView::Initialize(int32_t available, int32_t total) {
    SetActive(total > 0);
    RemoveChildren(*this);
    const int32_t shown = std::clamp(available, 0, std::max(total, 0));
    for (int32_t i = 0; i < total; ++i) {
        Controls::AddText(*this, i < shown ? "Available" : "Used").SetText(i < shown ? "●" : "○");
    }
}

void SpellListView::Build(ui::Widget& page) {
    classButtons = &page.AddChild("ClassButtons");
    MakeLine(*classButtons);
    ui::Widget& slots = page.AddChild("Slots");
    Controls::Column(slots, 2);
    for (std::size_t level = 0; level < slotLevelViews.size(); ++level) {
        slotLevelViews[level] = &slots.AddChild<SlotLevelView>("Level" + std::to_string(level + 1));
        MakeLine(*slotLevelViews[level]);
    }
    editSpellSlotsButton =
        &Controls::AddButton(page, "EditSpellSlots", "Edit Spell Slots", [this] { EditSpellSlots(); });
    spellList = &page.AddChild("SpellList");
    Controls::Column(*spellList, 2);
}

void SpellListView::Initialize(const Character& caster,
                               const std::vector<std::shared_ptr<Spellcasting>>& features) {
    casterId = caster.id;
    featureCount = features.size();
    ++initializations;
    if (features.empty()) {
        ErrorLogger::Log("SpellListView.Initialize called for character with no spellcasting", true);
        return;
    }
    if (classButtons == nullptr) {
        return;
    }
    RemoveChildren(*classButtons);
    std::vector<SpellListClassButton*> made;
    for (const auto& feature : features) {
        made.push_back(&classButtons->AddChild<SpellListClassButton>("ClassButton", *this, feature));
    }
    made.front()->Select();
    classButtons->SetActive(features.size() > 1);
    const Spellcasting& first = *features.front();
    const Spellcasting::Slots available = first.AvailableSpellSlots();
    const Spellcasting::Slots total = first.TotalSpellSlots();
    for (std::size_t level = 0; level < slotLevelViews.size(); ++level) {
        slotLevelViews[level]->Initialize(available[level], total[level]);
    }
    const bool gm = PlayManager::instance != nullptr && PlayManager::instance->IsGmMode();
    editSpellSlotsButton->SetActive(gm && dynamic_cast<const PlayerCharacter*>(first.character) != nullptr);
}

void SpellListView::EditSpellSlots() {
    auto* character =
        ModelManager::instance ? ModelManager::instance->GetEntity<PlayerCharacter>(casterId) : nullptr;
    if (character == nullptr) {
        ErrorLogger::Log("selected entity isn't a pc.", true);
        return;
    }
    EditSpellSlotsView::Show(*character);
}

void SpellListView::SelectClass(const Spellcasting& feature) {
    if (spellList == nullptr) {
        return;
    }
    RemoveChildren(*spellList);
    const bool mastery =
        feature.character != nullptr && feature.character->HasAbility(WizardAbilities::spellMastery);
    for (const Spell* spell : feature.KnownSpells()) {
        spellList->AddChild<SpellListRow>("SpellListRow", *spell, feature, mastery);
    }
}

} // namespace talemoot
