#pragma once

#include "sheets/details/DetailRow.h"

#include <vector>

namespace talemoot {

namespace ui {
class Dropdown;
class Toggle;
} // namespace ui

// A row edited by picking an option ("Dropdown"): its value is the option's text with useString,
// else the option's index.
class DropdownDetailRow : public DetailRow {
public:
    DropdownDetailRow();
    std::string Value() const override;
    void Set(std::string_view value) override;

    ui::Dropdown* valueDropdown;
    bool useString = false;

protected:
    // Selects without a change notice and shows the dropdown in GM mode.
    void Select(int32_t index);
    void ShowEditors() override;
};

// The shape of a variable-mesh entity; picking one previews it on the board.
class MeshDetailRow : public DropdownDetailRow {
public:
    void Set(std::string_view value) override;
    void Change() override;
};

// Picks a creature size by name; options and value are the size names.
class SizeDetailRow : public DropdownDetailRow {
public:
    std::string Value() const override;
    void Set(std::string_view value) override;
};

// What the entity blocks; "character" only for creatures or where it is already so.
class ObstructionTypeDetailRow : public DropdownDetailRow {
public:
    std::string Value() const override;
    void Set(std::string_view value) override;
};

// A boolean as "True" or "False" ("Toggle").
class ToggleDetailRow : public DetailRow {
public:
    ToggleDetailRow();
    std::string Value() const override;
    void Set(std::string_view value) override;

    ui::Toggle* valueToggle;

protected:
    void ShowEditors() override;
};

} // namespace talemoot
