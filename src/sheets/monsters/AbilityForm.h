#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

namespace ui {
class Dropdown;
class Label;
class TextField;
class Widget;
} // namespace ui

// The rows the monster ability editors build their forms from.
namespace AbilityForm {

// A row at least a button high under parent, its children side by side; it grows with an open
// drop-down.
ui::Widget& AddLine(ui::Widget& parent, std::string_view name);
// A caption ("<name>Label") and a single-line input ("<name>") in line.
ui::TextField& AddInput(ui::Widget& line, std::string_view name, std::string_view caption);
// A caption ("<name>Label") and a drop-down ("<name>") with those options in line.
ui::Dropdown& AddDropdown(ui::Widget& line, std::string_view name, std::string_view caption,
                          std::vector<std::string> options);
// A short text between inputs ("d", "+").
ui::Label& AddCaption(ui::Widget& line, std::string_view name, std::string_view text);
// Takes the row out of its parent at once; it lives on until the frame ends, so that the button
// whose tap removed it can finish its tap.
void RemoveRow(ui::Widget& row);
// Removes every child of the list, for a list built again.
void ClearRows(ui::Widget& list);

} // namespace AbilityForm
} // namespace talemoot
