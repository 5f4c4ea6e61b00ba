/*
 * Paints the editor's controls by state. Each MapToolButton stays in one shared list for its
 * lifetime, and Select walks that list to unselect the others; the background colour itself is the
 * record of what is selected.
 */
#include "screens/editor/MapToolButton.h"

#include "ui/Button.h"

#include <algorithm>

namespace talemoot {

MapToolButton::MapToolButton(ui::Button& shown)
    : background(shown) {
    all.push_back(this);
    background.background = unselectedColor;
}

MapToolButton::~MapToolButton() {
    // The list holds raw pointers, so one left behind would be followed by the next Select.
    std::erase(all, this);
}

void MapToolButton::Select() {
    for (MapToolButton* button : all) {
        if (button != this) {
            button->Unselect();
        }
    }
    background.background = selectedColor;
}

void MapToolButton::Unselect() {
    background.background = unselectedColor;
}

bool MapToolButton::Selected() const {
    return background.background == selectedColor;
}

void MapNonToolButton::SetEnabled(bool on) {
    enabled = on;
    background.background = on ? enabledBGColor : disabledBGColor;
    background.GetLabel().color = on ? enabledFGColor : disabledFGColor;
}

} // namespace talemoot
