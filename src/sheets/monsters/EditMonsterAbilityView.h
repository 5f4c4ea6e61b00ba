#pragma once

#include "features/MonsterAbility.h"
#include "screens/common/ScreenView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

class ChangeData;
class Monster;

namespace ui {
class Label;
class TextField;
} // namespace ui

// An editor window of one kind of stat-block entry: it builds the entry from its form and writes
// its text in the wording the monster-ability readers take. It keeps the monster's id and a copy
// of the entry it edits, and finds both again at Save. The window: "Panel/Body/Viewport/Content"
// with "Title" and the editor's form, then "Panel/Buttons/Save" and "Cancel". Starts hidden.
class EditMonsterAbilityView : public ScreenView {
public:
    explicit EditMonsterAbilityView(std::string objectName);

    // Every editor in the scene, hidden ones included, in the order they were made: the order of
    // the add menu and of the search in Edit.
    static std::vector<EditMonsterAbilityView*> All();
    // Opens the first editor that takes the entry; flashes "<Name> cannot be edited." when none does.
    static void Edit(const MonsterAbility& ability, Monster& monster);
    // The integer check of one form field; flashes the first failure.
    static bool ValidateIntField(const ui::TextField& input, std::string_view name, int32_t min, int32_t max,
                                 bool div5);

    // In slot order.
    virtual void InitializeNew(Monster& monster);
    virtual void InitializeEdit(const MonsterAbility& ability, Monster& monster);
    virtual bool Validate() = 0;
    virtual bool CanEdit(const MonsterAbility& ability, Monster& monster) = 0;
    virtual bool CanAdd(Monster& monster);
    virtual std::string EditTypeName() const = 0;
    virtual MonsterAbility GetAbility() = 0;
    // Checks, builds and sends the entry; the window hides once the record is taken, and stays with
    // its form on any refusal.
    virtual void Save();

    void Hide();
    // The monster being edited, found again by its id; null once it is gone.
    Monster* GetMonster() const;

    std::string title;
    std::string monsterId;
    // The entry being edited; none while adding.
    std::optional<MonsterAbility> existingAbility;
    ui::Label* titleText = nullptr;

protected:
    void BuildView(ui::Widget& root) override;
    // Adds the editor's own rows under the form's content.
    virtual void BuildForm(ui::Widget& content) = 0;
    // The editor's own values, after "abilities" in the same record.
    virtual void AddValues(ChangeData& /*record*/, Monster& /*monster*/) {}

private:
    void Open(std::string_view verb);
};

} // namespace talemoot
