#pragma once

#include "sheets/monsters/EditMonsterAbilityView.h"

#include <memory>

namespace talemoot {

class LabeledToggle;

namespace ui {
class Dropdown;
class TextField;
class Widget;
} // namespace ui

// The editor of a plain melee or ranged weapon attack. Its text reads, for example, "Melee Weapon
// Attack: +4 to hit, reach 5 ft., one creature, Hit: 5 (1d6 + 2) Piercing damage.".
class MonsterBasicAttackView : public EditMonsterAbilityView {
public:
    MonsterBasicAttackView();
    ~MonsterBasicAttackView() override;

    void InitializeNew(Monster& monster) override;
    void InitializeEdit(const MonsterAbility& ability, Monster& monster) override;
    bool Validate() override;
    bool CanEdit(const MonsterAbility& ability, Monster& monster) override;
    std::string EditTypeName() const override { return "Basic Attack"; }
    MonsterAbility GetAbility() override;

    // Fills both damage-type drop-downs.
    void Setup();
    // Reach for melee, the two ranges for ranged.
    void AttackTypeChanged();
    void AdditionalDamageToggled();

    ui::TextField* abilityNameInput = nullptr;
    ui::TextField* attackModInput = nullptr;
    ui::TextField* damageDiceCountInput = nullptr;
    ui::TextField* damageDiceSizeInput = nullptr;
    ui::TextField* damageModInput = nullptr;
    ui::TextField* reachInput = nullptr;
    ui::TextField* shortRangeInput = nullptr;
    ui::TextField* longRangeInput = nullptr;
    ui::TextField* additionalDamageDiceCountInput = nullptr;
    ui::TextField* additionalDamageDiceSizeInput = nullptr;
    // 0 melee, 1 ranged.
    ui::Dropdown* attackTypeDropdown = nullptr;
    // The damage types by value.
    ui::Dropdown* damageTypeDropdown = nullptr;
    ui::Dropdown* additionalDamageTypeDropdown = nullptr;
    std::unique_ptr<LabeledToggle> additionalDamageToggle;
    ui::Widget* additionalDamageArea = nullptr;
    ui::Widget* reachRow = nullptr;
    ui::Widget* rangeRow = nullptr;

protected:
    void BuildForm(ui::Widget& content) override;

private:
    bool Ranged() const;
    // Shows the rows and the area the attack type and the toggle call for.
    void ShowRows();
};

} // namespace talemoot
