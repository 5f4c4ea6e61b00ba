#pragma once

#include "features/MonsterAbility.h"
#include "ui/Widget.h"

#include <memory>
#include <string>

namespace talemoot {

class AbilityDetailRow;
class Monster;

namespace ui {
class Button;
} // namespace ui

// What a row's dialogs act on once they are answered: the monster's id and a copy of the entry,
// found again then, and the row while it lives.
struct AbilityRowTarget {
    std::string monsterId;
    MonsterAbility ability;
    std::weak_ptr<AbilityDetailRow*> row;

    // Button 0 edits, button 1 deletes, anything else does nothing.
    void DetailsAction(int choice) const;
    void Edit() const;
    // Asks first.
    void Delete() const;
    // Sends the monster's entries without this one; the row goes once the record is taken.
    void DoDelete() const;
};

// One stat-block entry on a monster's abilities page: its name ("Details", a tap opens the entry
// with "Edit", "Delete" and "Close") and "Edit".
class AbilityDetailRow : public ui::Widget {
public:
    AbilityDetailRow();

    void Initialize(const Monster& monster, const MonsterAbility& shown);
    void Details();
    void DetailsAction(int choice, const std::string& /*input*/);
    void Edit();
    void Delete();
    void DoDelete();

    ui::Button* label;
    ui::Button* editButton;
    std::string monsterId;
    MonsterAbility ability;

private:
    AbilityRowTarget Target() const;

    std::shared_ptr<AbilityDetailRow*> self = std::make_shared<AbilityDetailRow*>(this);
};

} // namespace talemoot
