#pragma once

#include "ui/Widget.h"

#include <string>
#include <string_view>

namespace talemoot {

namespace ui {
class Label;
} // namespace ui

// One spell of a spellbook on the spellbook page: so far its name ("Name").
class SpellbookRow : public ui::Widget {
public:
    explicit SpellbookRow(std::string_view spellName);

    std::string spell;
    ui::Label* name;
};

} // namespace talemoot
