#pragma once

#include "ui/Widget.h"

#include <string>
#include <string_view>

namespace talemoot {

namespace ui {
class Label;
} // namespace ui

// One spell of a spellbook on the spellbook page: its name ("Name") and "Info", which opens the
// spell's pop-up for the catalogue's spell of that name.
class SpellbookRow : public ui::Widget {
public:
    explicit SpellbookRow(std::string_view spellName);
    void Info() const;

    std::string spell;
    ui::Label* name;
};

} // namespace talemoot
