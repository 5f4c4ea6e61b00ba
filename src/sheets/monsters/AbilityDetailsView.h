#pragma once

#include <string>

namespace talemoot {

class Monster;

namespace ui {
class Button;
class Widget;
} // namespace ui

// The abilities page of a monster for the GM: "Add" and one row per stat-block entry
// ("AbilitiesList/AbilityDetailRow"). It keeps the monster's id and finds it again at each answer.
class AbilityDetailsView {
public:
    // Builds the page's parts under it.
    void Build(ui::Widget& page);
    // The rows of the monster's entries, in list order.
    void Initialize(const Monster& monster);
    // Offers every editor's kind, then "Cancel".
    void Add();
    void DoAdd(int choice, const std::string& /*input*/);

    std::string monsterId;
    ui::Widget* abilitiesList = nullptr;
    ui::Button* addButton = nullptr;
};

} // namespace talemoot
