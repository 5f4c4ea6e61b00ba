#pragma once

#include "rules/SlainMonster.h"

#include <string_view>

namespace talemoot {

namespace ui {
class Label;
class Widget;
} // namespace ui

// One slain monster the pool counts: its name ("<name>/Name") and its experience ("<name>/XP").
class AwardXPMonsterRow {
public:
    AwardXPMonsterRow(ui::Widget& parent, std::string_view name);

    void Initialize(SlainMonster slain);

    ui::Widget& row;
    ui::Label& nameText;
    ui::Label& xpText;
    SlainMonster monster;
};

} // namespace talemoot
