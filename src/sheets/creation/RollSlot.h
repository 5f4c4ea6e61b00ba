#pragma once

#include "engine/Vector.h"
#include "rules/AbilityType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace talemoot {

namespace ui {
class Button;
class Label;
class Widget;
} // namespace ui

class RollSlot;

// The rolled value a slot holds, dragged by the user from slot to slot. While it is dragged a copy
// of its number follows the pointer in the dragging layer and the value itself lets the pointer
// through, so that the slot under the pointer takes the drop.
class RollDraggable {
public:
    RollDraggable(RollSlot& slot, ui::Widget& area, ui::Widget& draggingSlot);

    void Initialize(int32_t newRoll);
    // The draggable whose button this is, or null.
    static RollDraggable* Of(const ui::Widget& widget);

    int32_t roll = 0;
    ui::Button* text;

private:
    void BeginDrag(engine::Vector2 pointer);
    void Dragged(engine::Vector2 pointer);
    void EndDrag();

    RollSlot& slot;
    ui::Widget& draggingSlot;
    ui::Label* ghost;
    // The slot the drag took it from, until the drag ends.
    RollSlot* oldParent = nullptr;
};

// One ability's row of the ability-score page: the roll it holds, the race's increase, the total
// and its modifier.
class RollSlot {
public:
    RollSlot(AbilityType type, ui::Widget& parent, ui::Widget& draggingSlot);
    ~RollSlot();
    RollSlot(const RollSlot&) = delete;
    RollSlot& operator=(const RollSlot&) = delete;

    void SetRoll(int32_t newRoll);
    void SetIncrease(int32_t increase);
    // The roll plus the increase, never above 20.
    int32_t Total();
    void UpdateTotal();
    // A roll dropped on the slot changes places with the slot's own.
    void Drop(ui::Widget& dragged);
    // The ability's description and the skills that use it, in a dialog a tap outside closes.
    void Info() const;
    static std::string InfoText(AbilityType type);

    AbilityType abilityType;
    int32_t scoreIncrease = 0;
    int32_t roll = 0;
    ui::Widget* row;
    ui::Label* totalText;
    ui::Label* modifierText;
    std::unique_ptr<RollDraggable> draggable;
};

} // namespace talemoot
