/*
 * Shows one ability in a pop-up and lets it be used from there. _Show fills the common texts, then
 * ShowActive and ShowSpell add the range, the buttons and the spell details where they apply. No
 * pointer to the ability is kept, just its character's id, its name and its type text; Use and
 * UnavailableClick look it up again through FindAbility, and close the pop-up when it no longer
 * exists.
 */
#include "sheets/spells/SpecialInfoView.h"

#include "board/ModelManager.h"
#include "engine/Scene.h"
#include "play/Ability.h"
#include "play/Targeting.h"
#include "rules/Character.h"
#include "screens/common/Controls.h"
#include "screens/common/FlashView.h"
#include "sheets/spells/SpellInfoView.h"
#include "sheets/spells/SpellListRow.h"
#include "spells/Spell.h"
#include "spells/SpellAbility.h"
#include "sync/ErrorLogger.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/RichText.h"
#include "util/StringExtensions.h"

namespace talemoot {
namespace {

// A caption and its value side by side; the value is "<name>/Value".
ui::Label& AddField(ui::Widget& parent, std::string_view name, std::string_view caption) {
    // The fixed widths of caption and value line the values up in a column from row to row.
    ui::Widget& row = parent.AddChild(name);
    row.SetLayoutGroup<ui::HorizontalLayoutGroup>().spacing = 8;
    ui::Label& shown = Controls::AddText(row, "Caption");
    shown.SetText(caption);
    shown.sizeHints.preferredWidth = 110;
    ui::Label& value = Controls::AddText(row, "Value");
    value.sizeHints.preferredWidth = 230;
    return value;
}

} // namespace

std::string AbilityRangeText(const TargetOptions& options) {
    return AbilityRangeText(options.range, options.shortRange);
}

SpecialInfoView::SpecialInfoView()
    : ScreenView("SpecialInfoView") {
    SetActive(false);
}

void SpecialInfoView::Start() {
    disconnect.Add([this] { Hide(); });
}

void SpecialInfoView::Show(const Ability& ability) {
    if (engine::FindCached(instance) == nullptr) {
        ErrorLogger::Log("no SpecialInfoViews found", true);
        return;
    }
    instance->_Show(ability);
}

void SpecialInfoView::_Show(const Ability& ability) {
    // An ability may come without a character, so the pointer is tested before its id is read.
    characterId = ability.character != nullptr ? ability.character->id : std::string();
    abilityName = ability.Name();
    abilityType = ability.TypeString();
    SetActive(true);
    if (View() == nullptr) {
        return;
    }
    // Texts from the catalogue and the stat blocks: shown as written.
    infoText->SetText(abilityType);
    nameText->SetText(StringExtensions::TruncateName(abilityName));
    // The description label reads rich text, so the wording goes through LiteralText; otherwise
    // characters that look like markup would be taken as such.
    descriptionText->SetText(ui::LiteralText(StringExtensions::TruncateGeneral(ability.LongDescription())));
    // The same widgets serve one ability after another, so the optional parts are hidden first.
    // Without this, a passive feature opened after a spell would still show the spell's casting
    // time and the Use button.
    useButton->SetActive(false);
    unavailable->SetActive(false);
    spellSection->SetActive(false);
    rangeSection->SetActive(false);
    if (dynamic_cast<const ActiveAbility*>(&ability) != nullptr) {
        ShowActive(ability);
    }
}

// Expects an ActiveAbility: the cast to a reference throws std::bad_cast for anything else, and
// _Show tests the type before calling. Of the two buttons exactly one is shown, depending on
// CanUse.
void SpecialInfoView::ShowActive(const Ability& ability) {
    const auto& activeAbility = dynamic_cast<const ActiveAbility&>(ability);
    rangeSection->SetActive(true);
    const bool usable = activeAbility.CanUse();
    unavailable->SetActive(!usable);
    useButton->SetActive(usable);
    useButton->GetLabel().SetText(activeAbility.Verb());
    rangeText->SetText(AbilityRangeText(activeAbility.TargetingOptions()));
    ShowSpell(ability);
}

// For an ability that is no spell, or has none attached, the section stays hidden and the
// description remains as _Show wrote it.
void SpecialInfoView::ShowSpell(const Ability& ability) {
    const auto* spellAbility = dynamic_cast<const SpellAbility*>(&ability);
    if (spellAbility == nullptr || spellAbility->spell == nullptr) {
        return;
    }
    const Spell& spell = *spellAbility->spell;
    spellSection->SetActive(true);
    castingTimeText->SetText(spell.castingTime_s);
    componentsText->SetText(SpellComponentsText(spell));
    concentration->SetActive(spell.concentration);
    ritual->SetActive(spell.ritual);
    durationText->SetText(spell.duration_s);
    // Replaces the plain description already set by _Show, so this has to run after it.
    descriptionText->SetText(SpellDescriptionText(spell, ability.LongDescription().value_or("")));
}

// Name and type text must both match, so two abilities that share a name but differ in type are
// told apart; the first match wins. The shared pointer keeps the ability alive while the caller
// works with it. Null means that the creature or the ability is gone.
std::shared_ptr<Ability> SpecialInfoView::FindAbility() const {
    const auto* creature = ModelManager::instance != nullptr
                               ? ModelManager::instance->GetEntity<Character>(characterId)
                               : nullptr;
    if (creature == nullptr) {
        return nullptr;
    }
    for (auto& ability : creature->Abilities()) {
        if (ability->Name() == abilityName && ability->TypeString() == abilityType) {
            return ability;
        }
    }
    return nullptr;
}

void SpecialInfoView::Use() {
    const std::shared_ptr<Ability> ability = FindAbility();
    if (ability == nullptr) {
        Hide();
        return;
    }
    // Use is offered for active abilities, but the one found now is a fresh lookup, so its type is
    // tested again.
    auto* activeAbility = dynamic_cast<ActiveAbility*>(ability.get());
    if (activeAbility == nullptr) {
        ErrorLogger::Log("Can't use non active ability", true);
        return;
    }
    activeAbility->Plan();
    Hide();
}

void SpecialInfoView::UnavailableClick() {
    const std::shared_ptr<Ability> ability = FindAbility();
    if (ability == nullptr) {
        Hide();
        return;
    }
    const auto* activeAbility = dynamic_cast<const ActiveAbility*>(ability.get());
    if (activeAbility == nullptr) {
        FlashView::Flash("Non active abilty");
        return;
    }
    // The reason is asked for at the click, so it reflects the ability's present state and not the
    // one when the pop-up opened.
    if (const auto reason = activeAbility->ReasonCantUse()) {
        FlashView::Flash(*reason);
    } else {
        ErrorLogger::Log("should be able to use ability....", true);
    }
}

void SpecialInfoView::Hide() {
    SetActive(false);
}

void SpecialInfoView::BuildView(ui::Widget& root) {
    auto [content, buttons] = Controls::AddModalForm(root);
    infoText = &Controls::AddText(content, "Info", 14);
    nameText = &Controls::AddText(content, "Name", 18);
    rangeSection = &content.AddChild("RangeSection");
    Controls::Column(*rangeSection);
    rangeText = &AddField(*rangeSection, "Range", "Range");
    spellSection = &content.AddChild("Spell");
    Controls::Column(*spellSection);
    castingTimeText = &AddField(*spellSection, "CastingTime", "Casting time");
    componentsText = &AddField(*spellSection, "Components", "Components");
    durationText = &AddField(*spellSection, "Duration", "Duration");
    // The wording of this label and the ritual one is fixed; ShowSpell just shows or hides them.
    concentration = &Controls::AddText(*spellSection, "Concentration");
    concentration->SetText("Concentration");
    ritual = &Controls::AddText(*spellSection, "Ritual");
    ritual->SetText("Ritual");
    descriptionText = &Controls::AddText(content, "Description");
    descriptionText->richText = true;
    // Both buttons are made once and share the row; the label "Use" is a placeholder that
    // ShowActive replaces with the ability's verb.
    useButton = &Controls::AddButton(buttons, "Use", "Use", [this] { Use(); });
    unavailable = &Controls::AddButton(buttons, "Unavailable", "Unavailable", [this] { UnavailableClick(); });
    Controls::AddButton(buttons, "Close", "Close", [this] { Hide(); });
}

} // namespace talemoot
