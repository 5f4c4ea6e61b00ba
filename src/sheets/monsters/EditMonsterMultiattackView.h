#pragma once

#include "rules/MultiattackOption.h"
#include "sheets/monsters/EditMonsterAbilityView.h"
#include "ui/Widget.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

namespace ui {
class Button;
class Dropdown;
} // namespace ui

// One attack of a multiattack option: a drop-down of "Any" and the monster's attacks
// ("Attack"), and "Delete".
class EditMonsterMultiattackAttack : public ui::Widget {
public:
    EditMonsterMultiattackAttack();

    // Selects the first choice of that name; "*", none or a name no longer among the choices
    // selects "Any".
    void Initialize(const std::optional<std::string>& selected, bool showDelete);
    void Delete();
    // "*" for "Any", else the chosen name.
    std::string GetAttack() const;

    // "Any", then the names of the attacks the monster makes as an action; shared by every row
    // and rebuilt each time the multiattack editor opens.
    static std::vector<std::string> options;

    ui::Dropdown* dropdown;
    ui::Button* deleteButton;
};

// One way the multiattack may be made up: "Heading", its attack rows ("Attacks"), then
// "Controls/AddAttack" and "Controls/Remove".
class EditMonsterMultiattackOption : public ui::Widget {
public:
    EditMonsterMultiattackOption();

    // One attack row per name; the first two attacks of an option cannot be deleted.
    void Initialize(const std::vector<std::string>& existingAttacks, bool showDelete);
    void Delete();
    // Refused with "Can't add more than 10 attacks." at ten.
    void AddAttack();
    MultiattackOption GetMultiattackOption() const;
    std::vector<EditMonsterMultiattackAttack*> AttackRows() const;

    ui::Widget* attacks = nullptr;
    ui::Button* removeButton = nullptr;
};

// The editor of the "Multiattack" entry and of the monster's multiattack options. Its text
// reads, for example, "The Owlbear makes a Bite attack and 2 Claw attacks or 3 attacks of any
// kind."; the options go to "multiattacks" as "Bite,Claw,Claw;*,*,*".
class EditMonsterMultiattackView : public EditMonsterAbilityView {
public:
    EditMonsterMultiattackView();

    void InitializeNew(Monster& monster) override;
    void InitializeEdit(const MonsterAbility& ability, Monster& monster) override;
    // Refuses two options of the same attacks in any order.
    bool Validate() override;
    bool CanEdit(const MonsterAbility& ability, Monster& monster) override;
    std::string EditTypeName() const override { return "Multiattack"; }
    MonsterAbility GetAbility() override;

    // The attack choices of the monster; no option rows.
    void Setup(const Monster& monster);
    void AddOption(const std::vector<std::string>& attackNames, bool showDelete);
    // The control's option: two attacks, removable.
    void AddOption();
    std::vector<MultiattackOption> GetMultiattacks() const;
    std::vector<EditMonsterMultiattackOption*> OptionRows() const;
    // "a Bite attack", "2 Claw attacks", "an attack of any kind", "3 attacks of any kind".
    static std::string AttackFullText(std::string_view name, std::size_t count);
    // The same names in any order.
    static bool Duplicates(std::vector<std::string> l1, std::vector<std::string> l2);

    static constexpr std::string_view anyString = "Any";

    ui::Widget* options = nullptr;

protected:
    void BuildForm(ui::Widget& content) override;
    // "multiattacks" after "abilities".
    void AddValues(ChangeData& record, Monster& monster) override;
};

} // namespace talemoot
