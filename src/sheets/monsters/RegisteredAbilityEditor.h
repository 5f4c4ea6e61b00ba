#pragma once

#include "sheets/monsters/EditMonsterAbilityView.h"

#include <functional>
#include <string>

namespace talemoot {

// An editor of the family whose window is made elsewhere: the add menu and Edit reach that window
// through the calls its maker registers, in this object's place among the editors. Its window does
// its own checks and its own save, so nothing is built or saved here.
class RegisteredAbilityEditor final : public EditMonsterAbilityView {
public:
    struct Calls {
        std::string typeName = {};
        std::function<bool(const MonsterAbility&, Monster&)> canEdit = {};
        std::function<void(Monster&)> openNew = {};
        std::function<void(const MonsterAbility&, Monster&)> openEdit = {};
        // Missing: any monster may get one.
        std::function<bool(Monster&)> canAdd = {};
    };

    explicit RegisteredAbilityEditor(Calls registered);

    void InitializeNew(Monster& monster) override;
    void InitializeEdit(const MonsterAbility& ability, Monster& monster) override;
    bool Validate() override { return false; }
    bool CanEdit(const MonsterAbility& ability, Monster& monster) override;
    bool CanAdd(Monster& monster) override;
    std::string EditTypeName() const override { return calls.typeName; }
    // The entry handed to the window, if any.
    MonsterAbility GetAbility() override { return existingAbility.value_or(MonsterAbility{}); }
    void Save() override {}

    Calls calls;

protected:
    void BuildForm(ui::Widget& /*content*/) override {}
};

} // namespace talemoot
