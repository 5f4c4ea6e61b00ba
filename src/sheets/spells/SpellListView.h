#pragma once

#include "ui/Widget.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {

class Character;
class Spellcasting;
class SpellListView;

namespace ui {
class Button;
} // namespace ui

// One spellcasting class of the caster on the spells page; the buttons that exist form a radio
// group.
class SpellListClassButton : public ui::Widget {
public:
    SpellListClassButton(SpellListView& owner, std::shared_ptr<Spellcasting> feature);
    ~SpellListClassButton() override;
    SpellListClassButton(const SpellListClassButton&) = delete;
    SpellListClassButton& operator=(const SpellListClassButton&) = delete;

    // Marks this button and lists its class's spells; every other button is unselected.
    void Select();
    void Unselect();

    // Every class button that exists, and only those.
    static std::vector<SpellListClassButton*> all;

    ui::Button* button;
    std::shared_ptr<Spellcasting> spellcasting;
    bool selected = false;

private:
    SpellListView& view;
};

// The pips of one spell level: "Available" then "Used" children.
class SlotLevelView : public ui::Widget {
public:
    // A total of 0 hides the level.
    void Initialize(int32_t available, int32_t total);
};

// The spells page of a caster: the class buttons "ClassButtons" (shown with two classes or
// more), the rows "SpellList", the pips "Slots" of levels 1 to 9 and, for the GM, "EditSpellSlots".
class SpellListView {
public:
    // Builds the page's parts under it.
    void Build(ui::Widget& page);
    void Initialize(const Character& caster, const std::vector<std::shared_ptr<Spellcasting>>& features);
    void SelectClass(const Spellcasting& feature);
    // Opens the slot editor for the caster shown.
    void EditSpellSlots();

    std::string casterId;
    std::size_t featureCount = 0;
    int initializations = 0;

    ui::Widget* classButtons = nullptr;
    ui::Widget* spellList = nullptr;
    std::array<SlotLevelView*, 9> slotLevelViews{};
    ui::Button* editSpellSlotsButton = nullptr;
};

} // namespace talemoot
