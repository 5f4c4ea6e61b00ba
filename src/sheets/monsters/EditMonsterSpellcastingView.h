#pragma once

#include "engine/Singleton.h"
#include "features/MonsterAbility.h"
#include "rules/AbilityType.h"
#include "sheets/monsters/EditMonsterAbilityView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {

struct CharacterClass;
class LabeledToggle;
class Monster;
class Spell;

namespace ui {
class Dropdown;
class Label;
class TextField;
class Toggle;
} // namespace ui

// One catalogue spell of the editor: a tick box, its name (a tap flips the tick) and "Info".
class EditMonsterSpellcastingRow {
public:
    EditMonsterSpellcastingRow(ui::Widget& parent, const Spell& rowSpell);
    ~EditMonsterSpellcastingRow();

    // Flips the tick.
    void Toggle();
    // The spell's pop-up.
    void Details() const;
    // Ticked and not hidden by the class filter; a hidden section does not count.
    bool CheckedAndVisible() const;

    // The tick box and the name, whose tap flips it.
    std::unique_ptr<LabeledToggle> box;
    ui::Widget* root = nullptr;
    ui::Label* label = nullptr;
    ui::Toggle* toggle = nullptr;
    const Spell* spell = nullptr;
};

// The catalogue's spells of one level under "Cantrips" or "1st Level", "2nd Level" ...
class EditMonsterSpellcastingLevelSection {
public:
    EditMonsterSpellcastingLevelSection(ui::Widget& parent, int32_t spellLevel,
                                        const std::vector<const Spell*>& spells);

    ui::Widget* root = nullptr;
    ui::Label* label = nullptr;
    ui::Widget* rows = nullptr;
    std::vector<std::unique_ptr<EditMonsterSpellcastingRow>> spellRows;
    int32_t level = 0;
};

// The GM's editor of a monster's "Spellcasting" entry: caster level, spellcasting ability and class,
// and the spells it has prepared, written in the wording the monster's spellcasting reads back. One
// of the ability editors, made after the basic-attack and multiattack ones.
// Under "Panel/Body/Viewport/Content": "Title", "Level/Input", "Ability/Dropdown",
// "Class/Dropdown", "ShowAll/Toggle", "Modifiers/AttackModifier", "Modifiers/SaveDc", and
// "Spells/Section<level>" each with "Label" and "Rows/<spell name>" ("Toggle", "Name", "Info");
// "Save" and "Cancel" under "Panel/Buttons".
class EditMonsterSpellcastingView : public EditMonsterAbilityView,
                                    public engine::Singleton<EditMonsterSpellcastingView> {
public:
    EditMonsterSpellcastingView();
    ~EditMonsterSpellcastingView() override;

    // The editor in the scene, hidden or not; reports "no EditMonsterSpellcastingView found".
    static EditMonsterSpellcastingView* Find();
    // Opens the editor on a new entry, or on the given one.
    static void New(Monster& monster);
    static void Edit(const MonsterAbility& ability, Monster& monster);

    void InitializeNew(Monster& monster) override;
    void InitializeEdit(const MonsterAbility& ability, Monster& monster) override;
    bool Validate() override;
    bool CanEdit(const MonsterAbility& ability, Monster& monster) override;
    bool CanAdd(Monster& monster) override;
    std::string EditTypeName() const override { return "Spellcasting"; }
    MonsterAbility GetAbility() override;

    void Setup();
    void UpdateModAndDc();
    void ChangeShownSpells();
    const CharacterClass* GetClass() const;
    int32_t SpellAttackMod() const;
    int32_t SpellDc() const { return SpellAttackMod() + 8; }
    AbilityType GetAbilityType() const;

    ui::TextField* levelInput = nullptr;
    ui::Dropdown* abilityDropdown = nullptr;
    ui::Dropdown* classDropdown = nullptr;
    ui::Toggle* showAllSpellsToggle = nullptr;
    ui::Label* spellAttackModifierText = nullptr;
    ui::Label* spellDcText = nullptr;
    std::vector<std::unique_ptr<EditMonsterSpellcastingLevelSection>> levelSections;

protected:
    void BuildForm(ui::Widget& content) override;

private:
    void FillFrom(const MonsterAbility& ability, Monster& monster);
    // The level input held to 1 to 20; a text that is not a number reads as 1.
    int32_t Level();

    std::unique_ptr<LabeledToggle> showAllRow;
    ui::Widget* spellLevelsList = nullptr;
};

} // namespace talemoot
